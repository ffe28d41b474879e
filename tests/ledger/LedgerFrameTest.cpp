// The ledger's views in the real main frame: the page commands switch to them with their
// caption-bar texts and run their queries.
#include "frame/FrameTestSupport.h"

#include "ledger/LedgerArea.h"
#include "ledger/declarations/CPayApplyView.h"
#include "ledger/declarations/ViewCrdRecord.h"
#include "ui/CPagerBar.h"

#include <gtest/gtest.h>

namespace ledgerframetest {

using namespace frametest;

TEST(LedgerFrame, PageCommandsShowTheDeclarationViews)
{
    CMainFrame::SetTimings(QuietTimings());
    FrameApp env(false, {}, [](CclaimdeskApp&) { RegisterLedgerArea(); });
    ASSERT_TRUE(env.Start());
    CMainFrame* frame = env.Frame();
    frame->OnSwitchView(2839);
    auto* records = env.app->GetViewOfClass<ViewCrdRecord>();
    ASSERT_TRUE(records);
    EXPECT_EQ(frame->GetActiveView(), records);
    EXPECT_EQ(frame->CaptionText(), QStringLiteral("抵销 |  债权登记 "));
    frame->OnSwitchView(2840);
    auto* payables = env.app->GetViewOfClass<CPayApplyView>();
    ASSERT_TRUE(payables);
    EXPECT_EQ(frame->CaptionText(), QStringLiteral("抵销 |  债务登记 "));
    EXPECT_EQ(payables->PageText(), QStringLiteral("第 0 页  总页数:0  总条数:0"));
}

} // namespace ledgerframetest
