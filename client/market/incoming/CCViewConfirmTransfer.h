#pragma once
// "转受让确认" (page 2814): the point-to-point transfers in which the customer takes part,
// as transferor or transferee, a page at a time. The transferee confirms (accepts or
// refuses) a transfer offered to them, either party withdraws one, and the transferor
// pays the service fee of an accepted transfer on the payment page in the browser.
//
// - The list request (13808) asks for the view's page size: 20 until the list gets its
//   size, then the list's client height / 33 - 3 (at least 1), taking effect at the next
//   request. The filter "仅显示待我确认受让和支付服务费的" asks STATE "6", else "7".
// - After each list reply row 0 is selected and the three actions follow the selected
//   transfer (IncomingTransferRules::ActionsFor); an empty page disables them, and so
//   does a row whose id is not a number (it cannot be acted on).
// - 取消 / 确认 run the confirmation dialog in mode "1" / "2"; while it runs it is
//   ConfirmDialog(), through which the dispatcher hands it its replies. A successful
//   acceptance, refusal or withdrawal asks for page 1 again and closes the dialog.
// - 支付 runs the service-fee payment steps (13804 -> 13803 -> the payment page).
#include "market/FeePaymentSteps.h"
#include "market/incoming/CDlgInTransferConfirm.h"
#include "ui/CPagedListView.h"

#include "Bean.pb.h"
#include "MyHoldCredit.pb.h"

#include <QPointer>

class QCheckBox;
class QPushButton;

class CCViewConfirmTransfer : public CPagedListView {
    Q_OBJECT
public:
    using ListReply = com::quorvel::tc::common::buff::MyHoldTransferSign_Response;
    using Transfer = com::quorvel::tc::common::buff::HoldTransferSignBean;

    explicit CCViewConfirmTransfer(QWidget* parent = nullptr);
    ~CCViewConfirmTransfer() override;

    // 13808 {SHOWCOUNT, CURRENTPAGE, CUSTNO, STATE "6"/"7", CUSTID}, busy.
    void QueryPage() override;
    // The list reply (13808).
    void FillList(const ListReply& reply);

    // The selection moved: the kept transfer and the actions follow the last selected row.
    void OnSelChanged();
    void OnCancelClicked();
    void OnConfirmClicked();
    void OnPayFee();

    // The confirmation dialog while it runs, else null.
    CDlgInTransferConfirm* ConfirmDialog() const { return m_pConfirmDlg.data(); }
    // Rows the next request asks for.
    int PageSize() const { return m_nPageSize; }
    const Transfer& Current() const { return m_current; }

    QPushButton* RefreshButton() const { return m_btnRefresh; }
    QPushButton* CancelButton() const { return m_btnCancel; }
    QPushButton* ConfirmButton() const { return m_btnConfirm; }
    QPushButton* PayButton() const { return m_btnPay; }
    QCheckBox* FilterCheck() const { return m_checkFilter; }

signals:
    // The confirmation dialog has been built and is about to run (tests drive it from here).
    void confirmDialogOpened(CDlgInTransferConfirm* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RunConfirmDialog(const QString& mode);
    void SetActions(bool cancel, bool confirm, bool pay);

    QPushButton* m_btnRefresh = nullptr; // 1047
    QCheckBox* m_checkFilter = nullptr; // 1388
    QPushButton* m_btnCancel = nullptr; // 1606
    QPushButton* m_btnConfirm = nullptr; // 1026
    QPushButton* m_btnPay = nullptr; // 1325
    int m_nPageSize = 20;
    Transfer m_current;
    QPointer<CDlgInTransferConfirm> m_pConfirmDlg;
    QPointer<FeePaymentSteps> m_payment;
};
