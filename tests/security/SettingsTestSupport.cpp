/*
 * Builds one application, one main frame and two loopback peers, and shares them among the
 * account-settings tests through a single struct returned by reference from E(). Reply cases,
 * views and document templates are registered before the frame opens and the peers connect. Pushed
 * messages then travel from the business peer into the client. Teardown closes the file peer
 * first, then the frame together with the business peer.
 */
#include "SettingsTestSupport.h"
#include "support/FlowSetUp.h"
#include "support/PushAndWait.h"

#include "app/AppPaths.h"
#include "app/CSDIFrame.h"
#include "app/CclaimdeskApp.h"
#include "files/CoreReplies.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "net/NetSession.h"
#include "platform/qr/QrImage.h"
#include "platform/text/TextCodec.h"
#include "security/AvatarUpload.h"
#include "security/SecurityReplies.h"
#include "security/SettingsReplies.h"
#include "ui/CImgCtrl.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace settingstest {

Env& E()
{
    // Built on the first call, so callers get the same object whatever the order of static
    // initialisation.
    static Env env;
    return env;
}

void ResetSession()
{
    qvtest::ResetTestCustomer(*E().app);
    auto& s = E().app->m_loginResponse;
    s.set_mobile("13812345678");
    s.set_orgid("77");
    s.set_custtel("021-5550000");
    s.set_custlogo("1042.jpg");
    s.set_tradepwd("1");
    E().app->m_strLoginToken = "TOKEN-XYZ";
}

void Push(std::uint32_t code, const google::protobuf::Message& m)
{
    // A failed ASSERT leaves only this helper; the calling test runs on unless it checks
    // HasFatalFailure().
    ASSERT_TRUE(E().business->push(code, m.SerializeAsString()));
}

void PushAndWait(std::uint32_t code, const google::protobuf::Message& m)
{
    ASSERT_TRUE(qvtest::PushAndWait(*E().business, code, m.SerializeAsString()));
}

namespace {

    class SettingsEnvironment : public ::testing::Environment {
    public:
        void SetUp() override
        {
            Env& e = E();
            e.data = new QTemporaryDir();
            AppPaths::SetOverride(e.data->path(), e.data->path());
            e.app = new CclaimdeskApp();
            e.app->m_nAppLook = 215;
            ResetSession();
            CImgCtrl::SetQrGenerator([](const QString& text) { return MakeQrImageFromText(text); });
            RegisterSecurityReplies();
            RegisterCoreReplies();
            CoreReplyHooks::SetLogoUploadOutcome(AvatarUpload::OnOutcome);
            RegisterSecurityViews();
            e.app->AddDocTemplate(2809, QStringLiteral("CViewPassManager"));
            e.app->AddDocTemplate(2827, QStringLiteral("CCustInfoQueryView"));
            e.app->AddDocTemplate(2861, QStringLiteral("CSecuritySettingView"));
            ASSERT_TRUE(qvtest::OpenMainFrame(*e.app, e.frame, 1100, 700));
            ASSERT_TRUE(qvtest::ConnectToNewPeer(e.business, kConnBusiness));
            ASSERT_TRUE(qvtest::ConnectToNewPeer(e.files, kConnFile));
        }
        void TearDown() override
        {
            Env& e = E();
            qvtest::ClosePeer(e.files, kConnFile);
            qvtest::CloseFrameAndPeer(*e.app, e.frame, e.business, kConnBusiness);
            AvatarUpload::Reset();
        }
    };

    // The variable exists for its initialiser, which registers the environment before
    // RUN_ALL_TESTS; googletest then owns and deletes the object.
    [[maybe_unused]] const auto* g_env = ::testing::AddGlobalTestEnvironment(new SettingsEnvironment);

} // namespace
} // namespace settingstest
