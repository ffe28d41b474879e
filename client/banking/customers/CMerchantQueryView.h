#pragma once
// "特约商户" (template 2817, command 2825): the platform's special merchants searched by
// name, twelve to a page; a double click opens the merchant's details. The industry list
// (13031) is asked for once, on the first visit; the merchant list (13032) on every visit.
#include "ui/CPagedListView.h"

#include <QPointer>

#include "CustQuery.pb.h"

#include "banking/customers/CMerchantDetailDlg.h"
class QComboBox;
class QLineEdit;
class QPushButton;

class CMerchantQueryView : public CPagedListView {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::MerchantInfoMsg_Response;
    using DetailReply = com::quorvel::tc::common::buff::MerchantDetailInfoMsg_Response;

    explicit CMerchantQueryView(QWidget* parent = nullptr);

    void OnViewQuery(int commandId) override;
    // 13031 {CUSTTYPE "ddd"} while the industry list is empty; otherwise the merchants.
    void QueryIndustryList();
    // 13031: the industry list (only while it is empty), then the merchants.
    void FillIndustryCombo(const Reply& reply);
    // 13032 for the current page, with the audit record of the search.
    void QueryMerchants();
    void QueryPage() override { QueryMerchants(); }
    // 13032: the rows as they come, then the pager.
    void FillMerchantList(const Reply& reply);
    // 13033: the details into the open details dialog; dropped when none is open.
    void ShowMerchantDetail(const DetailReply& reply);

    // "查询": the first page.
    void OnQuery();
    // "跳转": 0 (or no number) and beyond the last page are refused with their texts.
    void OnJumpPage();

    QLineEdit* NameEdit() const { return m_name; }
    QComboBox* IndustryCombo() const { return m_industry; }
    QPushButton* QueryButton() const { return m_btnQuery; }
    CMerchantDetailDlg* DetailDialog() const { return m_detail; }

    static inline const QString kJumpInvalid = QStringLiteral("跳转页数输入有误，请重新输入！");
    static inline const QString kJumpTooLarge = QStringLiteral("转到的页面已经超出最大页数！");

protected:
    void OnListDoubleClicked() override;

private:
    QLineEdit* m_name = nullptr; // 1331
    QComboBox* m_industry = nullptr; // 1002
    QPushButton* m_btnQuery = nullptr; // 7466
    Reply m_industries; // the reply that filled the industry combo
    QPointer<CMerchantDetailDlg> m_detail;
};
