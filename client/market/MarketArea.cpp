#include "market/MarketArea.h"

#include "app/CclaimdeskApp.h"
#include "app/ViewRegistry.h"
#include "market/CCViewConfirmTransfer.h"
#include "market/CCViewQrCodeTransferRee.h"
#include "market/CCalculatorTabDlg.h"
#include "market/CCreditBaseInfoDlg.h"
#include "market/CDistributeFinancingDlg.h"
#include "market/CFinancingDownFormView.h"
#include "market/CFinancingFormView.h"
#include "market/CInvestmentDownFormView.h"
#include "market/CInvestmentFormView.h"
#include "market/CMyProfitTab.h"
#include "market/COpenSrvDlg.h"
#include "market/CViewTransferHoldCrdEle.h"
#include "market/FeePaymentSteps.h"
#include "market/FinancingOrderReplies.h"
#include "market/FinancingReplies.h"
#include "market/IncomingTransferReplies.h"
#include "market/InvestReplies.h"
#include "market/OrderInfoOwner.h"
#include "market/RecordReplies.h"
#include "market/TransferReplies.h"

void RegisterMarketArea(CclaimdeskApp& app)
{
    if (!RegisterArea(QStringLiteral("market")))
        return;
    RegisterView<CInvestmentFormView>();
    RegisterView<CInvestmentDownFormView>();
    // An order-details dialog still waiting for its data goes with it too.
    QObject::connect(&app, &QObject::destroyed, [] { OrderInfoOwner::Clear(); });
    RegisterView<CCViewConfirmTransfer>();
    RegisterView<CCViewQrCodeTransferRee>();
    RegisterRecordViews();
    RegisterFinancingViews();
    RegisterView<CFinancingDownFormView>();
    RegisterView<CViewTransferHoldCrdEle>();
    CFinancingFormView::SetYieldCalculatorRunner(&CMyProfitTab::Run);
    // The financing view shows its own claims' details without the seller's contact.
    CFinancingFormView::SetClaimDetailRunner(
        [](QWidget*, const CFinancingFormView::Detail& detail, const ClaimRecord& claim, int mode) {
            if (CCreditBaseInfoDlg* info = CCreditBaseInfoDlg::EnsureInstance()) {
                info->m_claim = claim;
                info->ShowDetail(detail, mode);
            }
        });
    // The financing view's publish pane.
    PublishPane::SetFactory([](QWidget* parent) { return new CDistributeFinancingDlg(parent); });
}

void RegisterMarketReplies()
{
    // The dialogs the application keeps for the market, which replies run or fill, are
    // in place with the cases: made when first asked for.
    if (CclaimdeskApp* app = theAppPtr()) {
        app->m_dlgCalculator.SetFactory([] { return new CCalculatorTabDlg(); });
        app->m_dlgOpenService.SetFactory([] { return new COpenSrvDlg(); });
        // The claim-information dialog the market views share.
        CCreditBaseInfoDlg::KeepInApplication(*app);
    }
    FeePaymentSteps::RegisterReplies();
    RegisterIncomingTransferReplies();
    RegisterTransferReplies();
    RegisterInvestReplies();
    RegisterRecordReplies();
    RegisterFinancingReplies();
    RegisterFinancingOrderReplies();
}
