/*
 * Builds the one application, main frame and pair of loopback peers that the bank-card tests
 * share, and takes them down at the end. A googletest environment fills the Env returned by E()
 * before the first test; the helpers and the SettlementPageTest fixture then work on that same
 * state. Because it is shared, each test has to reset the session and clear the peers' replies and
 * frames before relying on them.
 */
#include "BankingTestSupport.h"

#include "app/AppPaths.h"
#include "app/CSDIFrame.h"
#include "app/CclaimdeskApp.h"
#include "banking/BankingArea.h"
#include "banking/cards/CMyBankCardFormView.h"
#include "files/CoreReplies.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "net/NetSession.h"
#include "platform/text/TextCodec.h"
#include "support/FlowSetUp.h"
#include "support/PushAndWait.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace bankingtest {

Env& E()
{
    // Created on first use, so the order of static initialisation between source files does not
    // matter. The pointers stay null until the environment's SetUp has run.
    static Env env;
    return env;
}

void ResetSession()
{
    qvtest::ResetTestCustomer(*E().app);
}

CMyBankCardFormView* BankCardView()
{
    // Null means that the page could not be opened, so callers assert the result before using it.
    if (!E().frame->SwitchViewById(2885))
        return nullptr;
    return E().app->GetViewOfClass<CMyBankCardFormView>();
}

void Push(std::uint32_t code, const google::protobuf::Message& m)
{
    // A failed ASSERT leaves only this helper; the calling test records the failure and goes on.
    ASSERT_TRUE(qvtest::PushAndWait(*E().business, code, m.SerializeAsString()));
    Pump(10); // posted replies reach their dialogs
}

void PushFile(std::uint32_t code, const google::protobuf::Message& m)
{
    ASSERT_TRUE(qvtest::PushAndWait(*E().files, code, m.SerializeAsString()));
    Pump(10);
}

void SettlementPageTest::SetUp()
{
    ResetSession();
    E().business->clearReplies();
    E().business->clearFrames();
    // The recorder is in place before the view is opened, so a box raised by opening it is
    // recorded too.
    boxes = std::make_unique<BoxRecorder>();
    view = BankCardView();
    ASSERT_TRUE(view);
    page = view->SettlementPage();
}

void SettlementPageTest::TearDown()
{
    // Pending events run while the recorder still lives, so a late message box is answered instead
    // of waiting for a user.
    E().business->clearReplies();
    Pump(20);
    boxes.reset();
}

namespace {

    class BankingEnvironment : public ::testing::Environment {
    public:
        void SetUp() override
        {
            Env& e = E();
            data_ = new QTemporaryDir();
            // The paths point to the temporary directory before the application object is
            // constructed, so its constructor already sees them.
            AppPaths::SetOverride(data_->path(), data_->path());
            e.app = new CclaimdeskApp();
            e.app->m_nAppLook = 215;
            // Needs E().app, so it comes after the application has been stored there.
            ResetSession();
            RegisterBankingReplies();
            // The core's cases as well: the letter document the binding window asks for
            // (13080) is answered there.
            RegisterCoreReplies();
            RegisterBankingArea();
            e.app->AddDocTemplate(2885, QStringLiteral("CMyBankCardFormView"));
            // The view's page is registered by now, and the peers connect after the frame exists.
            ASSERT_TRUE(qvtest::OpenMainFrame(*e.app, e.frame, 1100, 700));
            ASSERT_TRUE(qvtest::ConnectToNewPeer(e.business, kConnBusiness));
            ASSERT_TRUE(qvtest::ConnectToNewPeer(e.files, kConnFile));
        }
        void TearDown() override
        {
            Env& e = E();
            qvtest::ClosePeer(e.files, kConnFile);
            qvtest::CloseFrameAndPeer(*e.app, e.frame, e.business, kConnBusiness);
            // Deleting the QTemporaryDir removes the directory, so it waits until the frame and
            // the peers are closed.
            delete data_;
        }

    private:
        QTemporaryDir* data_ = nullptr;
    };

    // Runs during static initialisation, before the tests start. Googletest takes ownership of the
    // environment; the variable exists just to make the call happen.
    [[maybe_unused]] const auto* g_env = ::testing::AddGlobalTestEnvironment(new BankingEnvironment);

} // namespace
} // namespace bankingtest
