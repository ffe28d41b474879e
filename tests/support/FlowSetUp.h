#pragma once
// The set-up most flow tests share: an application with its data in a temporary folder and
// the test customer logged in, a main frame, and the client connected to a loopback peer
// (and taken down again in reverse).
#include "TestPeer.h"
#include "app/AppPaths.h"
#include "app/CSDIFrame.h"
#include "app/CclaimdeskApp.h"
#include "net/NetSession.h"
#include "platform/text/TextCodec.h"
#include "support/EventPump.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qvtest {

// A new application keeping its data in `data` (a new temporary folder), its session the
// test customer (CUSTID 1042, CUSTNO C20190001).
inline CclaimdeskApp* NewTestApp(QTemporaryDir*& data)
{
    data = new QTemporaryDir();
    AppPaths::SetOverride(data->path(), data->path());
    auto* app = new CclaimdeskApp();
    auto& s = app->m_loginResponse;
    s.set_custid("1042");
    s.set_custno("C20190001");
    return app;
}

// Clears the session and logs the test customer in again: CUSTID 1042, CUSTNO C20190001,
// name "张三".
inline void ResetTestCustomer(CclaimdeskApp& app)
{
    auto& s = app.m_loginResponse;
    s.Clear();
    s.set_custid("1042");
    s.set_custno("C20190001");
    s.set_custname(Utf8ToGbk("张三"));
}

// A new frame of `app` with its client area, `width` x `height`, made the main window.
inline ::testing::AssertionResult OpenMainFrame(CclaimdeskApp& app, CSDIFrame*& frame, int width, int height)
{
    frame = new CSDIFrame(&app);
    if (!frame->OnCreateClient())
        return ::testing::AssertionFailure() << "the frame made no client area";
    frame->resize(width, height);
    app.m_pMainWnd = frame;
    return ::testing::AssertionSuccess();
}

// Runs the network client, starts `peer` and connects the client's `connection` to it;
// succeeds once the link is up and the peer has the client.
inline ::testing::AssertionResult ConnectToPeer(TestPeer& peer, int connection)
{
    Net().Run();
    if (!peer.start())
        return ::testing::AssertionFailure() << "the loopback peer did not start";
    if (!ConnectServer(connection, "127.0.0.1", peer.port()))
        return ::testing::AssertionFailure() << "connection " << connection << " was refused";
    if (!PumpUntil([connection] { return Net().ConnectState(connection) == 1; }))
        return ::testing::AssertionFailure() << "connection " << connection << " did not come up";
    if (!peer.waitForClient())
        return ::testing::AssertionFailure() << "the peer did not see the client";
    return ::testing::AssertionSuccess();
}

// ConnectToPeer with a new peer, kept in `peer` whether or not the link comes up (so that
// CloseFrameAndPeer deletes it either way).
inline ::testing::AssertionResult ConnectToNewPeer(TestPeer*& peer, int connection)
{
    peer = new TestPeer();
    return ConnectToPeer(*peer, connection);
}

// Undoes ConnectToNewPeer: the connection closed, the peer deleted (its pointer cleared).
inline void ClosePeer(TestPeer*& peer, int connection)
{
    Net().DisConnect(connection);
    delete peer;
    peer = nullptr;
}

// Undoes ConnectToNewPeer and OpenMainFrame: the connection closed, the peer and the frame
// deleted (and their pointers cleared), the application left without a main window.
inline void CloseFrameAndPeer(CclaimdeskApp& app, CSDIFrame*& frame, TestPeer*& peer, int connection)
{
    ClosePeer(peer, connection);
    app.m_pMainWnd = nullptr;
    delete frame;
    frame = nullptr;
}

} // namespace qvtest
