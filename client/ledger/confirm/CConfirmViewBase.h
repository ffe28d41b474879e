#pragma once
// The two declaration confirmation views: the counterparty's declarations waiting for
// this customer's confirmation, twelve to a page, filtered by status ("待确认" first).
// A double click asks for the record (13519) and opens the confirmation window at once,
// empty; the record reply (WM_APP_REPLY_RECORD) fills it. 确定 in the window asks whether
// the offset service is open; the answer (WM_APP_REPLY_DETAIL) lets the window submit.
// After a successful decision the dispatcher closes the window and the page is asked
// again with the same filter.
//
// CAccountConfirmView (the debtor's side, page 2842) and CReceivableConfirmView (the
// creditor's side, page 2841) differ in the party field of the list request, two column
// widths and how the double-clicked row's record id is found.
#include <QPointer>

#include "ui/CPagedListView.h"

#include "MyRecvAndPay.pb.h"

class CDlgCommonConfirm;
class CHyperLink2;
class QComboBox;
class QPushButton;

class CConfirmViewBase : public CPagedListView {
    Q_OBJECT
public:
    using ListReply = com::quorvel::tc::common::buff::MyRecvAndPayMsg_Response;
    using ListRequest = com::quorvel::tc::common::buff::MyRecvAndPayMsg_Request;

    // The list columns after "序号" with the two widths that differ between the views.
    static QList<Column> ConfirmColumns(double amountFraction, double createTimeFraction);

    int Side() const { return m_nSide; }

    // The frame's switch to the view: the current page with the current filter.
    void OnViewQuery(int commandId) override;
    // 13518 {SHOWCOUNT 12, CURRENTPAGE, BIZSTATE of the filter when it is 0 or more, the
    // party field = the session's CUSTID}, busy.
    void QueryPage() override;
    // 查询: the current page again; page 1 when the filter changed since the last query.
    void OnQuery();
    // The list reply (13518).
    void FillList(const ListReply& reply);

    // The confirmation window while it is open, else null.
    CDlgCommonConfirm* ConfirmDialog() const;
    // Closes the open confirmation window from the event loop (after a successful decision).
    void CloseConfirmDialog();
    // The double click: asks for the last selected row's record and runs the window.
    void OpenSelected();

    QComboBox* StatusFilter() const { return m_filter; }
    QPushButton* QueryButton() const { return m_btnQuery; }
    CHyperLink2* IntroLink() const { return m_linkIntro; }
    CHyperLink2* AgreementLink() const { return m_linkAgreement; }
    // The filter's status as sent (-1: every status, BIZSTATE not sent).
    int FilterState() const;

protected:
    CConfirmViewBase(QWidget* parent, int side, double amountFraction, double createTimeFraction);

    // Puts the session's customer in the view's party field of the list request.
    virtual void SetPartyField(ListRequest& req, const std::string& custId) const = 0;
    // The record id to ask for, for list row `row`; empty: nothing is opened.
    virtual QString RecordIdOfRow(int row) const = 0;

    void OnAppMessage(AppEvent& e) override;
    void OnListDoubleClicked() override;

private:
    int m_nSide;
    int m_nQueriedFilter = 3;
    QComboBox* m_filter = nullptr;
    QPushButton* m_btnQuery = nullptr;
    CHyperLink2* m_linkIntro = nullptr; // 13645 "查看业务说明"
    CHyperLink2* m_linkAgreement = nullptr; // 13646 "查看服务协议", hidden
    QPointer<CDlgCommonConfirm> m_pConfirmDlg;
};
