#pragma once
// "选择银行" (template 5021): the banks the platform supports, ten to a page, filtered by
// name. A double click on a row picks its bank (by BANKID in the kept page) and closes
// the picker with the picked flag set; a row whose bank is not in the kept page keeps it
// open. Each opening asks for the first page (13732); the reply comes back through
// FillBankList.
#include "ui/CPager.h"

#include "MyTradeInfo.pb.h"

#include <QDialog>

class CMyListCtrl;
class QLabel;
class QLineEdit;
class QPushButton;

class CSelectBankDlg : public QDialog {
    Q_OBJECT
public:
    using BankList = com::quorvel::tc::common::buff::ChinaUnionPaySupportBankMsg_Response;
    using BankInfo = com::quorvel::tc::common::buff::BankInfoBean;
    static constexpr int kPageSize = 10;

    explicit CSelectBankDlg(QWidget* parent = nullptr);

    // The dialog's start: the list's columns, then the first page.
    void OnInitDialog();
    // Page index 0, then QueryPage ("查询").
    void QueryFirstPage();
    // ChinaUnionPaySupportBankMsg {SHOWCOUNT 10, CURRENTPAGE, BANKNAME when given,
    // SELECTTYPE "1"} as 13732.
    bool QueryPage();
    // The reply of 13732 (its result code is not examined).
    void FillBankList(const BankList& reply);
    void UpdatePager(long long total);

    // Paging buttons and the page jump.
    void OnFirstPage();
    void OnPreviousPage();
    void OnNextPage();
    void OnLastPage();
    void OnJumpPage();
    // Picks the bank of the kept page whose BANKID has the value `bankId`.
    bool PickBank(qint64 bankId);

    int Picked() const { return m_picked; }
    const BankInfo& PickedBank() const { return m_pickedBank; }
    const CPager& Pager() const { return m_pager; }

    QLineEdit* NameEdit() const { return m_name; } // 1011
    CMyListCtrl* List() const { return m_list; } // 1025
    QLineEdit* PageEdit() const { return m_pageEdit; } // 1237
    QLabel* PageText() const { return m_pageText; } // 1238
    QPushButton* NextButton() const { return m_next; } // 1235

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetupList();
    void OnDoubleClick();

    CPager m_pager { kPageSize, CPager::Format::Wide };
    BankList m_kept;
    BankInfo m_pickedBank;
    int m_picked = 0;
    QLineEdit* m_name = nullptr;
    QPushButton* m_query = nullptr;
    CMyListCtrl* m_list = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_last = nullptr;
    QLineEdit* m_pageEdit = nullptr;
    QPushButton* m_jump = nullptr;
    QLabel* m_pageText = nullptr;
};
