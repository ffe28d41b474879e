#pragma once
// A main frame with a filled session, talking to the loopback peer: the frame's own
// replies and views plus those an area test adds. Tests switch pages with the frame's
// commands and read what the peer received.
#include "MarketTestSupport.h"
#include "TestPeer.h"
#include "frame/CDlgWait.h"
#include "frame/FrameTestSupport.h"
#include "net/NetSession.h"
#include "support/FlowSetUp.h"

#include <functional>
#include <gtest/gtest.h>

namespace peerframe {

using frametest::Pump;
using frametest::PumpUntil;

struct Env {
    using Setup = std::function<void(CclaimdeskApp&)>;

    // `replies` and `views` register the area's cases and views; `session` adds to the
    // filled session before the frame starts.
    bool Start(Setup replies, Setup views, Setup session = {})
    {
        if (!qvtest::ConnectToPeer(peer, kConnBusiness))
            return false;
        env = std::make_unique<frametest::FrameApp>(false, session, views);
        env->app->Hooks().registerReplies = [replies](CclaimdeskApp& a) {
            RegisterFrameReplies();
            replies(a);
        };
        CMainFrame::SetTimings(frametest::QuietTimings());
        if (!env->Start() || !env->Frame())
            return false;
        env->Frame()->resize(1200, 720);
        // The frame's first requests (message counts, cash rates) stay unanswered here:
        // their busy window, which holds back mouse input, goes.
        PumpUntil([this] { return peer.frameCount(13132) > 0; });
        env->Frame()->HideBusyIndicator();
        peer.clearFrames();
        return true;
    }
    ~Env()
    {
        env.reset();
        Net().DisConnect(kConnBusiness);
        Dispatcher::Instance().ClearHandlers();
    }
    CMainFrame* Frame() const { return env->Frame(); }
    // Waits until the busy window of the last busy request has gone (its reply came).
    bool WaitIdle() const
    {
        return PumpUntil([this] { return !Frame()->BusyWindow() || !Frame()->BusyWindow()->isVisible(); });
    }
    // The whole frame at a roomy size, saved as <name>.png.
    void Shot(const QString& name) const
    {
        Frame()->resize(1280, 800);
        Pump(50);
        markettest::Screenshot(Frame(), name);
    }
    CclaimdeskApp& App() const { return *env->app; }
    // Serialises a reply for the peer.
    template <class M> static std::string Bytes(const M& m) { return m.SerializeAsString(); }

    TestPeer peer;
    std::unique_ptr<frametest::FrameApp> env;
};

} // namespace peerframe
