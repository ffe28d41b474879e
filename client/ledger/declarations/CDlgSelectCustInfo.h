#pragma once
// "选择客户": the registered-customer picker of the claim and debt forms. The customer
// searches other registered customers by name, twelve to a page (13526), and takes one
// by double-clicking its row; the dialog then ends with IDOK and the eight result texts
// hold the customer. It ends with IDOK only when a row was really taken.
//
// Caller protocol: create it, store it in CclaimdeskApp::m_pSelectCustDlg for the modal
// run (RunPicker does this and clears the pointer on every path), read the results on
// IDOK, release it. The dispatcher's case 13526 reaches it only through that pointer;
// a reply while no picker runs is dropped.
#include <QDialog>
#include <QString>
#include <memory>

#include "MyRecvAndPay.pb.h"

class CMyListCtrl;
class CPagerBar;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgSelectCustInfo : public QDialog {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::SelectCustInfoMsg_Response;
    static constexpr int kPageSize = 12;
    static constexpr int IDOK = QDialog::Accepted;

    explicit CDlgSelectCustInfo(QWidget* parent = nullptr);
    ~CDlgSelectCustInfo() override;

    // Runs a new picker over `parent` as the caller protocol says; true with the picked
    // customer in `out` (its result texts copied) when one was taken.
    struct Result {
        QString orgId, orgName, custNo, custName, mobile, custId, isCorp, isCorpName;
    };
    static bool RunPicker(QWidget* parent, Result& out);

    // Search for the current page (a blank name: "请输入客户名称", nothing sent).
    void QueryPage();
    void FillList(const Reply& reply);
    void SetTotal(int total) { m_nTotal = total; }
    void UpdatePager();
    // Double-click on the list.
    void OnListDblClk();
    // Copies the kept reply's row(s) of that CUSTID into the results; false when none.
    bool TakeCustomer(const QString& custId);

    int PageIndex() const;
    int PageCount() const;
    int Total() const { return m_nTotal; }
    QString PageText() const;
    const Reply& KeptReply() const { return m_reply; }

    QLineEdit* NameEdit() const { return m_name; } // 1019
    QPushButton* QueryButton() const { return m_query; } // 7466
    QPushButton* ClearButton() const { return m_clear; } // 1265
    CMyListCtrl* List() const { return m_list; } // 1312
    CPagerBar* PagerBar() const { return m_bar; }
    QLabel* HintLabel() const { return m_hint; }

    // The hint under the search row: the site name (setting Ledger/SiteName) and the
    // platform's web address (the login dialog's WebHost).
    static QString HintText();

    // Results (empty until a row is taken).
    QString m_strOrgId, m_strOrgName, m_strCustNo, m_strCustName, m_strMobile, m_strCustId, m_strIsCorp,
        m_strIsCorpName;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void OnQuery();
    void OnClear();
    void Warn(const QString& text);

    int m_nTotal = 0;
    Reply m_reply;
    QLineEdit* m_name = nullptr;
    QPushButton* m_query = nullptr;
    QPushButton* m_clear = nullptr;
    QLabel* m_hint = nullptr;
    CMyListCtrl* m_list = nullptr;
    CPagerBar* m_bar = nullptr;
};
