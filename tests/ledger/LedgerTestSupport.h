#pragma once
// Shared set-up of the ledger flow tests: an application object with a session, a frame
// with the ledger's views, the ledger's reply cases, and the loopback peer on the
// business connection (1) and the file connection (100). Helpers to act on a modal
// dialog while it runs and to read the requests the peer received.
#include "TestPeer.h"
#include "app/AppPaths.h"
#include "app/CSDIFrame.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "app/ViewRegistry.h"
#include "files/FileWorker.h"
#include "files/UploadAttachThread.h"
#include "ledger/LedgerArea.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "net/NetSession.h"
#include "platform/text/TextCodec.h"
#include "support/EventPump.h"
#include "support/FlowSetUp.h"

#include "Common.pb.h"
#include "MyRecvAndPay.pb.h"
#include "MyTradeInfo.pb.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace ledgertest {

namespace pb = com::quorvel::tc::common::buff;
using namespace std::chrono_literals;
using qvtest::Pump;
using qvtest::PumpUntil;

struct Env {
    QTemporaryDir data;
    std::unique_ptr<CclaimdeskApp> app;
    CSDIFrame* frame = nullptr;
    TestPeer business;
    TestPeer files;
};

inline Env*& TheEnv()
{
    static Env* env = nullptr;
    return env;
}

inline void FillSession(CclaimdeskApp& app)
{
    auto& s = app.m_loginResponse;
    s.set_custid("1042");
    s.set_custno("C20190001");
    s.set_custname(Utf8ToGbk("上海示范贸易有限公司"));
    s.set_orgid("7");
    s.set_orgname(Utf8ToGbk("示范平台"));
    s.set_iscorp("1");
    s.set_mobile("13800000000");
    s.set_logindate("2024-03-15 09:05:07");
    s.set_offsetservintrourl("https://www.example.com/offset/intro.html");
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
    FillSession(*env->app);
    RegisterLedgerReplies();
    RegisterLedgerArea();
    env->app->AddDocTemplate(2839, QStringLiteral("ViewCrdRecord"));
    env->app->AddDocTemplate(2840, QStringLiteral("CPayApplyView"));
    env->frame = new CSDIFrame(env->app.get());
    env->frame->resize(1280, 760);
    EXPECT_TRUE(env->frame->OnCreateClient());
    env->app->m_pMainWnd = env->frame;
    EXPECT_TRUE(qvtest::ConnectToPeer(env->business, kConnBusiness));
    EXPECT_TRUE(qvtest::ConnectToPeer(env->files, kConnFile));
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

// The request of the last frame of `code` the business peer received, parsed as R.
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

inline bool BoxShown(const QString& text)
{
    return PumpUntil([&] {
        for (const auto& r : MessageBoxHook::Records())
            if (r.text == text)
                return true;
        return false;
    });
}

inline bool HasBox(const QString& text)
{
    for (const auto& r : MessageBoxHook::Records())
        if (r.text == text)
            return true;
    return false;
}

inline std::string Gbk(const char* utf8)
{
    return Utf8ToGbk(utf8);
}

} // namespace ledgertest
