#include "market/MarketArea.h"

#include "app/CclaimdeskApp.h"
#include "market/CCalculatorTabDlg.h"
#include "market/FeePaymentSteps.h"
#include "market/FinancingReplies.h"
#include "market/OrderInfoOwner.h"
#include "market/RecordReplies.h"

void RegisterMarketArea(CclaimdeskApp& app)
{
    if (!app.m_dlgCalculator) {
        auto* calculator = new CCalculatorTabDlg();
        app.m_dlgCalculator = calculator;
        // A window without a parent: it goes with the application object.
        QObject::connect(&app, &QObject::destroyed, calculator, [calculator] { delete calculator; });
    }
    // An order-details dialog still waiting for its data goes with it too.
    QObject::connect(&app, &QObject::destroyed, [] { OrderInfoOwner::Clear(); });
    RegisterRecordViews();
    RegisterFinancingViews();
}

void RegisterMarketReplies()
{
    FeePaymentSteps::RegisterReplies();
    RegisterRecordReplies();
    RegisterFinancingReplies();
}
