#pragma once
// Shared set-up of the account-security flow tests: a session, the application's
// settings in a private folder, the reply cases and the business connection to the
// loopback peer, message boxes and PIN questions answered by the test.
#include "TestPeer.h"
#include "support/EventPump.h"
#include "support/FlowSetUp.h"
#include "support/Screenshots.h"

#include "app/AppPaths.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "net/Dispatcher.h"
#include "net/NetSession.h"
#include "platform/text/TextCodec.h"
#include "security/CfcaToolClient.h"
#include "security/SecurityReplies.h"
#include "security/TradePasswordCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace sectest {

using qvtest::Pump;
using qvtest::PumpUntil;

struct Env {
    QTemporaryDir dir;
    std::unique_ptr<CclaimdeskApp> app;
    std::unique_ptr<TestPeer> peer;
};
inline Env* g_env = nullptr;

inline void SetUpEnv()
{
    g_env = new Env;
    AppPaths::SetOverride(g_env->dir.path(), g_env->dir.path());
    // Application settings (QSettings) in the private folder, never the user's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, g_env->dir.filePath(QStringLiteral("config")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, g_env->dir.filePath(QStringLiteral("config")));
    g_env->app = std::make_unique<CclaimdeskApp>();
    auto& s = g_env->app->m_loginResponse;
    s.set_custid("1042");
    s.set_custno("C20190001");
    s.set_custname(Utf8ToGbk("张三"));
    s.set_mobile("13800138000");
    s.set_orgid("7");
    s.set_orgname(Utf8ToGbk("平台机构"));
    s.set_tradeneedcaamount("-1");
    RegisterSecurityReplies();
    g_env->peer = std::make_unique<TestPeer>();
    ASSERT_TRUE(qvtest::ConnectToPeer(*g_env->peer, kConnBusiness));
}

inline void TearDownEnv()
{
    Net().DisConnect(kConnBusiness);
    g_env->peer.reset();
    g_env->app.reset();
    AppPaths::SetOverride(QString());
    delete g_env;
    g_env = nullptr;
}

inline TestPeer& Peer()
{
    return *g_env->peer;
}
inline CclaimdeskApp& App()
{
    return *g_env->app;
}

// Replaces the Cfca/* settings.
inline void SetCfcaSettings(const std::map<QString, QString>& values)
{
    QSettings s(QStringLiteral("Quorvel"), QStringLiteral("qvledger"));
    s.remove(QStringLiteral("Cfca"));
    for (const auto& [key, value] : values)
        s.setValue(QStringLiteral("Cfca/") + key, value);
    s.sync();
}

// Records message boxes and PIN questions for one test.
class Answers {
public:
    Answers()
    {
        MessageBoxHook::Enable(true);
        MessageBoxHook::Clear();
        CfcaToolClient::SetPinPromptHook([this](const QString& q) {
            questions.push_back(q);
            return answer;
        });
    }
    ~Answers()
    {
        CfcaToolClient::SetPinPromptHook(nullptr);
        MessageBoxHook::Clear();
    }
    std::vector<QString> Boxes() const
    {
        std::vector<QString> out;
        for (const auto& r : MessageBoxHook::Records())
            out.push_back(r.text);
        return out;
    }
    bool Shown(const QString& text) const
    {
        return PumpUntil([&] {
            for (const auto& r : MessageBoxHook::Records())
                if (r.text == text)
                    return true;
            return false;
        });
    }
    std::optional<QString> answer;
    std::vector<QString> questions;
};

} // namespace sectest
