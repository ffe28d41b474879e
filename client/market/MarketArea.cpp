#include "market/MarketArea.h"

#include "app/CclaimdeskApp.h"
#include "app/ViewRegistry.h"
#include "market/CCViewQrCodeTransferRee.h"
#include "market/CDistributeFinancingDlg.h"
#include "market/FeePaymentSteps.h"
#include "market/OrderInfoOwner.h"
#include "market/calculators/CCalculatorTabDlg.h"
#include "market/financing/CFinancingFormView.h"
#include "market/financing/FinancingReplies.h"
#include "market/incoming/CCViewConfirmTransfer.h"
#include "market/incoming/IncomingTransferReplies.h"
#include "market/invest/CCreditBaseInfoDlg.h"
#include "market/invest/CInvestmentDownFormView.h"
#include "market/invest/CInvestmentFormView.h"
#include "market/invest/InvestReplies.h"
#include "market/records/RecordReplies.h"
#include "market/sellside/CFinancingDownFormView.h"
#include "market/sellside/CMyProfitTab.h"
#include "market/sellside/COpenSrvDlg.h"
#include "market/sellside/CViewTransferHoldCrdEle.h"
#include "market/sellside/FinancingOrderReplies.h"
#include "market/transfer/TransferReplies.h"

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
