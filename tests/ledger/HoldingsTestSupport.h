#pragma once
// Shared set-up of the holdings and change-details tests: an application object with a
// session, a frame with the two views, their reply cases with the core's file replies
// and the transfer-password verdicts, and the loopback peer on the business connection
// (1) and the file connection (100). Helpers to act on a modal dialog while it runs, to
// read the requests the peer received, and to save screenshots.
#include "TestPeer.h"
#include "app/AppPaths.h"
#include "app/CSDIFrame.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "files/CoreReplies.h"
#include "files/FileWorker.h"
#include "ledger/HoldingsReplies.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "net/NetSession.h"
#include "platform/text/TextCodec.h"
#include "security/SecurityReplies.h"
#include "support/EventPump.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace holdingstest {

using namespace std::chrono_literals;
using qvtest::Pump;
using qvtest::PumpUntil;

struct Env {
    QTemporaryDir data;
    std::unique_ptr<CclaimdeskApp> app;
    CSDIFrame* frame = nullptr;
    TestPeer business;
    TestPeer files;
    std::vector<std::pair<QString, QString>> htmlShown; // (title, html)
};

inline Env*& TheEnv()
{
    static Env* env = nullptr;
    return env;
}

inline bool Connect(int id, TestPeer& peer)
{
    if (!ConnectServer(id, "127.0.0.1", peer.port()))
        return false;
    return PumpUntil([id] { return Net().ConnectState(id) == 1; });
}

// Creates the environment once per test program.
inline Env& StartEnv()
{
    Env*& env = TheEnv();
    if (env)
        return *env;
    env = new Env;
    AppPaths::SetOverride(env->data.path(), env->data.path());
    MessageBoxHook::Enable(true);
    env->app = std::make_unique<CclaimdeskApp>();
    env->app->m_nAppLook = 215;
    auto& s = env->app->m_loginResponse;
    s.set_custid("1042");
    s.set_custno("C20190001");
    s.set_custname(Utf8ToGbk("上海星河贸易有限公司"));
    s.set_logindate("2024-03-15 09:05:07");
    env->app->Ui().showHtmlDocument
        = [e = env](const QString& html, const QString& title) { e->htmlShown.emplace_back(title, html); };
    RegisterCoreReplies();
    RegisterSecurityReplies();
    RegisterHoldingsReplies();
    RegisterHoldingsViews();
    env->app->AddDocTemplate(2805, QStringLiteral("CViewIamInvestor"));
    env->app->AddDocTemplate(2816, QStringLiteral("CViewAccountDetail"));
    env->frame = new CSDIFrame(env->app.get());
    env->frame->resize(1180, 700);
    EXPECT_TRUE(env->frame->OnCreateClient());
    env->app->m_pMainWnd = env->frame;
    Net().Run();
    EXPECT_TRUE(env->business.start());
    EXPECT_TRUE(env->files.start());
    EXPECT_TRUE(Connect(kConnBusiness, env->business));
    EXPECT_TRUE(Connect(kConnFile, env->files));
    EXPECT_TRUE(env->business.waitForClient());
    EXPECT_TRUE(env->files.waitForClient());
    return *env;
}

// Runs `body` on the modal dialog of class D once it shows (from a timer inside its
// modal loop). The body must end the dialog or leave it to end itself.
template <class D> void WhenModal(std::function<void(D&)> body)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, body] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        QPointer<D> guard(d);
        body(*d);
        // A body that failed half-way must not leave the test inside the dialog's loop.
        QTimer::singleShot(10000, d, [guard] {
            if (guard && guard->isVisible())
                guard->reject();
        });
    });
    timer->start();
}

// The request of the `count`-th frame of `code` the peer received, parsed as R.
template <class R> std::optional<R> LastRequest(TestPeer& peer, std::uint32_t code, std::size_t count = 1)
{
    auto frame = peer.waitForFrame(code, 5s, count);
    if (!frame)
        return std::nullopt;
    R request;
    if (!request.ParseFromString(frame->payload))
        return std::nullopt;
    return request;
}

inline bool HasBox(const QString& text)
{
    for (const auto& r : MessageBoxHook::Records())
        if (r.text == text)
            return true;
    return false;
}

inline bool BoxShown(const QString& text)
{
    return PumpUntil([&] { return HasBox(text); });
}

// Where a screenshot named `name` goes (<build>/tests/<name>.png).
inline QString ShotPath(const QString& name)
{
    const QString dir = qEnvironmentVariable("QV_TEST_BINARY_DIR", QDir::currentPath());
    return dir + (dir.endsWith(QLatin1String("/tests")) ? "" : "/tests") + "/" + name + ".png";
}

} // namespace holdingstest
