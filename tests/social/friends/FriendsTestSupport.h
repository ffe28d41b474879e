/*
 * Builds the surroundings a friends test runs in and the messages it works with. FriendsEnv brings
 * up the application object, the reply handlers, the connection and the view in that order, and
 * its destructor takes them down again. Groups and Friends turn short literal lists into replies,
 * Bytes serializes a message for the peer to send, and ParseFrame reads back what the client sent.
 * Traffic moves while the event loop runs, so a check on it waits first, for example with
 * WaitSent.
 */
#pragma once
// Set-up of the friends tests: an application object with a session, the business link
// to the loopback peer, the friends reply cases and a friends view the cases reach.
#include "TestPeer.h"
#include "app/AppPaths.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "net/Dispatcher.h"
#include "net/NetSession.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "social/friends/CqvMyFriendView.h"
#include "social/friends/SocialReplies.h"
#include "support/EventPump.h"
#include "support/FlowSetUp.h"

#include "MessageInfo.pb.h"
#include "MyGoodFriend.pb.h"
#include "MySellOrder.pb.h"
#include "support/BoxRecorder.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace friendstest {

namespace pb = com::quorvel::tc::common::buff;
using namespace std::chrono_literals;
using qvtest::Pump;
using qvtest::PumpUntil;

// Test sources hold UTF-8 while the text fields of the messages hold GBK bytes, so a literal
// passes through here before it is stored in a message or compared with one.
inline std::string G(const char* utf8)
{
    return Utf8ToGbk(utf8);
}

// A missing frame, such as after a wait that timed out, gives a default message instead of an
// access to an empty optional; the caller's checks for set values then fail.
template <class R> R ParseFrame(const std::optional<TestPeer::Frame>& f)
{
    R r;
    if (f)
        r.ParseFromString(f->payload);
    return r;
}

template <class R> std::string Bytes(const R& r)
{
    return r.SerializeAsString();
}

inline pb::CustFriendGroupMsg_Response Groups(std::initializer_list<std::pair<unsigned, const char*>> groups)
{
    pb::CustFriendGroupMsg_Response r;
    for (const auto& [id, name] : groups) {
        auto* g = r.add_configlist();
        g->set_id(id);
        g->set_name(G(name));
    }
    return r;
}

struct FriendSpec {
    unsigned id;
    unsigned group;
    const char* name;
    const char* custNo = "C1001";
    // 0 means not given: Friends then uses id + 1000, so friend 7 gets customer id 1007.
    unsigned custId = 0;
    unsigned passed = 1;
    const char* logo = "";
};

inline pb::QueryCustFriendMsg_Response Friends(std::initializer_list<FriendSpec> friends)
{
    pb::QueryCustFriendMsg_Response r;
    for (const FriendSpec& s : friends) {
        auto* f = r.add_custfriendlist();
        f->set_id(s.id);
        f->set_groupid(s.group);
        f->set_friendname(G(s.name));
        f->set_friendcustno(s.custNo);
        f->set_friendcustid(s.custId ? s.custId : s.id + 1000);
        f->set_ispassed(s.passed);
        f->set_custlogo(s.logo);
    }
    return r;
}

// Runs `fn` once a modal window of class `cls` is active (a dialog opened by exec()).
inline void WhenModal(const char* cls, std::function<void(QWidget*)> fn)
{
    // The timer polls because exec() blocks its caller, so WhenModal has to be called before the
    // dialog is opened.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, cls, fn] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || qstrcmp(w->metaObject()->className(), cls) != 0)
            return;
        // Stopped before fn runs, as fn may pump events and a second tick would run it again. It
        // is deleted later because this code runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        fn(w);
    });
    timer->start();
}

struct FriendsEnv {
    FriendsEnv()
    {
        // Set before the application object exists, so that paths it looks up lead to the
        // temporary directory.
        AppPaths::SetOverride(dir.path());
        MessageBoxHook::Enable();
        MessageBoxHook::Clear();
        app = std::make_unique<CclaimdeskApp>();
        auto& s = app->m_loginResponse;
        s.set_custid("1042");
        s.set_custno("C20190001");
        s.set_custname(G("张三"));
        s.set_mobile("13800000000");
        s.set_custlogo("1042.png");
        app->m_bLoggedIn = true;
        Dispatcher::Instance().ClearHandlers();
        RegisterSocialReplies();
        // Looks the view up at call time: the result is null until the view is made below. The
        // lambda holds this, so the destructor has to take it out.
        SocialReplyHooks::SetFriendsViewLookup([this] { return view.get(); });
        Net().SetReconnectDelay(10ms, 40ms);
        // Kept as a flag because ASSERT macros cannot be used in a constructor; tests that need
        // the peer assert it themselves.
        peerOk = static_cast<bool>(qvtest::ConnectToPeer(peer, kConnBusiness));
        view = std::make_unique<CqvMyFriendView>();
        view->resize(1200, 720);
    }
    ~FriendsEnv()
    {
        SetBusyHook({});
        SocialReplyHooks::SetFriendsViewLookup({});
        SocialReplyHooks::SetPushDelay(500);
        // The view goes first, while the connection and the application object it was built on
        // still exist.
        view.reset();
        Net().DisConnect(kConnBusiness);
        Dispatcher::Instance().ClearHandlers();
        app.reset();
        MessageBoxHook::Clear();
        MessageBoxHook::Enable(false);
        AppPaths::SetOverride(QString());
    }
    // Codes of the frames the client sent since the last clear, among `codes`.
    std::vector<std::uint32_t> Sent(std::initializer_list<std::uint32_t> codes) const
    {
        // Keeps the order of arrival and repeats, so two frames of one code give two entries.
        std::vector<std::uint32_t> out;
        for (const auto& f : peer.frames())
            for (std::uint32_t c : codes)
                if (f.type == c)
                    out.push_back(c);
        return out;
    }
    bool WaitSent(std::uint32_t code, std::size_t count = 1)
    {
        return PumpUntil([&] { return peer.frameCount(code) >= count; });
    }
    // Texts of the boxes shown so far.
    static QStringList Boxes() { return qvtest::BoxRecorder::texts(); }

    QTemporaryDir dir;
    std::unique_ptr<CclaimdeskApp> app;
    TestPeer peer;
    bool peerOk = false;
    std::unique_ptr<CqvMyFriendView> view;
};

} // namespace friendstest
