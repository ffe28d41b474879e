#include "net/SendPacket.h"

#include "net/NetSession.h"
#include "net/PacketFramer.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <chrono>
#include <mutex>

namespace {

std::mutex g_hookMutex;
std::function<void(bool)> g_busyHook;
std::atomic<bool> g_busyShown { false };

std::mutex g_clockMutex;
std::function<std::int64_t()> g_clock;
std::atomic<std::int64_t> g_lastSend { 0 };
std::atomic<bool> g_lastSendSet { false };

std::int64_t SteadyNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Runs the busy hook on the UI thread: at once when called there, queued otherwise.
void CallBusyHook(bool show)
{
    std::function<void(bool)> hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_busyHook;
    }
    if (!hook)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() == app->thread())
        hook(show);
    else
        QMetaObject::invokeMethod(
            app, [hook, show] { hook(show); }, Qt::QueuedConnection);
}

} // namespace

std::int64_t SendClockNowMs()
{
    std::function<std::int64_t()> clock;
    {
        std::lock_guard lock(g_clockMutex);
        clock = g_clock;
    }
    return clock ? clock() : SteadyNowMs();
}

void SetSendClock(std::function<std::int64_t()> clock)
{
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(clock);
}

void ResetLastSendTime()
{
    g_lastSend.store(SendClockNowMs());
    g_lastSendSet.store(true);
}

std::int64_t LastSendTimeMs()
{
    if (!g_lastSendSet.load()) {
        bool expected = false;
        const std::int64_t now = SendClockNowMs();
        if (g_lastSendSet.compare_exchange_strong(expected, true))
            g_lastSend.store(now);
    }
    return g_lastSend.load();
}

void SetBusyHook(std::function<void(bool show)> hook)
{
    std::lock_guard lock(g_hookMutex);
    g_busyHook = std::move(hook);
}

void NotifyBufferReceived()
{
    if (g_busyShown.exchange(false))
        CallBusyHook(false);
}

bool SendPacket(const std::string& bytes, std::uint32_t type, int connection, bool busy)
{
    if (bytes.empty())
        return false;
    if (Net().ConnectState(connection) == 0)
        return false;
    // The frame limit counts the 20-byte header; an oversized request is reported as not
    // sent (and is not counted as activity).
    if (!FrameSizeAllowed(bytes.size()))
        return false;
    const std::string frame = PacketFramer::BuildFrame(bytes, type);
    if (busy) {
        g_busyShown.store(true);
        CallBusyHook(true);
    }
    if (Net().Send(connection, frame.data(), frame.size()) != 0) {
        // The link went down between the state check and the send.
        if (busy && g_busyShown.exchange(false))
            CallBusyHook(false);
        return false;
    }
    if (type != kHeartBeat && type != kNoticePoll) {
        LastSendTimeMs(); // make sure the start value is set before moving it
        g_lastSend.store(SendClockNowMs());
    }
    return true;
}

bool SendFilePacket(const std::string& bytes, std::uint32_t type)
{
    return SendPacket(bytes, type, kConnFile, false);
}
