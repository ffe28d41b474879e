#pragma once
// "转让  |  债权转让" (page 2812): the held claims that can be transferred point to point,
// a page at a time (13815). 转让 (or a double-click) runs the transfer dialog for the
// selected claim with the transferee of the last accepted transfer preset; 价值计算器
// runs the value calculator on it. After an accepted transfer (13805) the view lists its
// first page again and shows "债权转让成功！", or, when a service fee is due (STATE "5"),
// the transfer-success dialog that leads to the fee's payment page.
//
// - Rows a page asks for: the list's client height / 33 - 3, at least 1, from the next
//   request on.
// - Every fill forgets the selected claim; the first row is then selected. A transfer or
//   a calculation opens only for a claim of the current list.
// - The page jump speaks this view's texts: "跳转页数输入有误，请重新输入！" for 0 and
//   for what is not a number, "转到的页面已经超出最大页数！" beyond the last page (a
//   negative number counts as beyond).
#include "market/sellside/CDlgTransferSuccess.h"
#include "market/transfer/TransferDialogRunner.h"
#include "ui/CPagedListView.h"

#include "MyHoldCredit.pb.h"
#include "MyTransferInfo.pb.h"

#include <QPointer>

class CDlgTransferSuccess;
class QLabel;
class QPushButton;

class CViewTransferHoldCrdEle : public CPagedListView, public TransferHoldHost {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::MyHoldCreditTransfer_Response;
    using Holding = com::quorvel::tc::common::buff::MyHoldCreditTransfer_HoldCreditBean;
    using Transferred = com::quorvel::tc::common::buff::MyOutTransfer_Response;

    explicit CViewTransferHoldCrdEle(QWidget* parent = nullptr);
    ~CViewTransferHoldCrdEle() override;

    // 13815 {SHOWCOUNT page size, CURRENTPAGE, CUSTNO}, busy.
    void QueryPage() override;
    // 13815: the rows, the first one selected.
    void FillList(const Reply& reply);
    // The selection moved: the selected claim follows the last selected row.
    void OnSelectionChanged();
    // 转让 and the double-click.
    void OnTransfer();
    // 价值计算器.
    void OnValueCalculator();
    // 跳转 with the page edit's text.
    void OnJump();
    // WM_APP_TRANSFER_DONE: the message or the transfer-success dialog.
    void OnTransferDone(const Transferred& reply);

    // TransferHoldHost
    void SetLastTransferee(const QString& custNo, const QString& custName) override;
    void QueryFirstPage() override { CPagedListView::QueryFirstPage(); }

    int PageSize() const { return m_nPageSize; }
    bool HasSelection() const { return m_bHasSelection; }
    const Holding& SelectedClaim() const { return m_selected; }
    QString LastTransfereeNo() const { return m_strLastNo; }
    QString LastTransfereeName() const { return m_strLastName; }
    CDlgTransferSuccess* SuccessDialog() const { return m_pSuccessDlg.data(); }

    QPushButton* RefreshButton() const { return m_btnRefresh; }
    QPushButton* TransferButton() const { return m_btnTransfer; }
    QPushButton* CalculatorButton() const { return m_btnCalc; }

signals:
    // The success dialog has been built and is about to run (tests drive it from here).
    void successDialogOpened(CDlgTransferSuccess* dialog);

protected:
    void OnAppMessage(AppEvent& e) override;
    void OnListDoubleClicked() override { OnTransfer(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The claim of the kept reply that the list's `row` shows, or null.
    const Holding* KeptHolding(int row) const;

    QLabel* m_title = nullptr; // 1339
    QPushButton* m_btnRefresh = nullptr; // 1047
    QPushButton* m_btnTransfer = nullptr; // 1598
    QPushButton* m_btnCalc = nullptr; // 1423
    int m_nPageSize = 20;
    bool m_bHasSelection = false;
    Holding m_selected;
    QString m_strLastNo;
    QString m_strLastName;
    QPointer<CDlgTransferSuccess> m_pSuccessDlg;
};
