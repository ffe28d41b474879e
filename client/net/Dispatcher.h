#pragma once
// The dispatcher: receives every whole reply, push and connection event and routes it
// by its type code to the case registered for that code, on the UI thread.
//
// - The network I/O thread only queues messages (Post, thread-safe); the dispatcher
//   runs them one at a time from its own FIFO on the thread it lives on (the UI
//   thread), in arrival order.
// - Dispatch is never re-entered: a message arriving while a case runs (for instance
//   inside a modal dialog's event loop) waits in the FIFO until the case returns.
// - A case that must hold back later messages beyond its own return (a modal dialog
//   opened with open(), a timed wait) pauses the FIFO (Pause/Resume or PauseGuard).
// - The queue is bounded: the bytes waiting (in the FIFO and on their way to it) are
//   counted, and past the limit (QueueLimit, 256 MiB unless set) HasRoom() says no; the
//   receive path then stops reading its connection, holding the server back through
//   TCP. Nothing queued is dropped. Once the FIFO has drained to half the limit, the
//   room hook (the network client's ResumeReading) is called on the UI thread.
// - A case may replace or remove its own registration (or any other) while it runs:
//   the case being run is kept alive until dispatch returns.
// - Every subsystem registers its cases from its own files (e.g. a
//   RegisterLedgerReplies() called by the application at start-up): the dispatcher
//   knows no feature class. Registration happens on the UI thread.
//
// DispatchResponse, per message:
//  1. Net-state prologue: when a net-state target (the main window) is set, its
//     online-probe says the network is shown as down, and the code is neither 33028 nor
//     33029, post WM_APP_NET_STATE (1, 0) to it: any received message proves the link up.
//  2. An empty payload is dropped.
//  3. An unknown code (no case registered) is dropped.
//  4. The case runs.
#include "net/MsgTypes.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Dispatcher : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(std::uint32_t code, int connection, const std::string& payload)>;

    // The one dispatcher, created on first use; it lives on the application's main
    // thread. Create it there (the application object does so at start-up).
    static Dispatcher& Instance();

    // Registers the one case of `code`. UI thread. A code that already has a case is a
    // programming error (two areas would take each other's replies): it is logged and
    // the first case stays; with QV_FATAL_DUPLICATE_CASE=1 in the environment (tests)
    // the process stops. An area that needs more of a code extends its case instead.
    void Register(std::uint32_t code, Handler handler);
    // Puts `handler` in place of the case of `code` on purpose (a case that changes
    // its own handling, tests). An empty handler removes the case.
    void Replace(std::uint32_t code, Handler handler);
    void Unregister(std::uint32_t code);
    bool HasHandler(std::uint32_t code) const;
    // Removes every case (tests).
    void ClearHandlers();
    // Registrations refused because the code already had a case.
    std::uint64_t DuplicateRegistrations() const { return duplicates_; }

    // A case that parses the payload into TResponse first. A payload that fails to parse
    // (wire-format error) is dropped and counted; the handler owns the parsed reply.
    // `fn` is called as fn(std::unique_ptr<TResponse>, std::uint32_t code); it is kept as
    // it is given (no second std::function around it).
    template <class TResponse, class Fn> void RegisterReply(std::uint32_t code, Fn fn)
    {
        Register(code, [this, fn = std::move(fn)](std::uint32_t c, int, const std::string& payload) mutable {
            auto reply = std::make_unique<TResponse>();
            if (!reply->ParsePartialFromString(payload)) {
                CountParseDrop(c);
                return;
            }
            fn(std::move(reply), c);
        });
    }

    // The same with the connection the reply came on.
    // fn(std::unique_ptr<TResponse>, std::uint32_t code, int connection).
    template <class TResponse, class Fn> void RegisterReplyOn(std::uint32_t code, Fn fn)
    {
        Register(code, [this, fn = std::move(fn)](std::uint32_t c, int connection, const std::string& payload) mutable {
            auto reply = std::make_unique<TResponse>();
            if (!reply->ParsePartialFromString(payload)) {
                CountParseDrop(c);
                return;
            }
            fn(std::move(reply), c, connection);
        });
    }

    // Parses `payload` into `out`; false (and counted as a drop) on a wire-format error.
    // For cases registered with Register that parse themselves.
    template <class TResponse> bool Parse(std::uint32_t code, const std::string& payload, TResponse& out)
    {
        if (out.ParsePartialFromString(payload))
            return true;
        CountParseDrop(code);
        return false;
    }

    // Queues a whole message for dispatch. Any thread; order of calls is kept.
    void Post(int connection, std::uint32_t code, std::string payload);

    // Runs the dispatch of one message at once (UI thread). Post is the normal way in;
    // this is for tests and for messages produced on the UI thread itself.
    void DispatchResponse(std::uint32_t code, int connection, const std::string& payload);

    // Holds back the FIFO until the matching Resume (counted, may nest). UI thread.
    void Pause();
    void Resume();
    bool IsPaused() const { return pauseCount_ > 0; }

    class PauseGuard {
    public:
        PauseGuard() { Dispatcher::Instance().Pause(); }
        ~PauseGuard() { Dispatcher::Instance().Resume(); }
        PauseGuard(const PauseGuard&) = delete;
        PauseGuard& operator=(const PauseGuard&) = delete;
    };

    // The window that receives WM_APP_NET_STATE from the prologue (the main frame) and
    // the probe that says whether it shows the link as up (its m_bOnline). Pass null to
    // clear (the frame does so when it goes away; the pointer is also guarded).
    void SetNetStateTarget(QObject* target, std::function<bool()> isShownOnline);

    // Messages waiting in the FIFO.
    std::size_t Pending() const { return fifo_.size(); }

    // The bound on the bytes waiting for dispatch. Any thread.
    static constexpr std::size_t kDefaultQueueLimit = std::size_t(256) << 20;
    void SetQueueLimit(std::size_t bytes);
    std::size_t QueueLimit() const { return limit_.load(); }
    // Bytes waiting: every payload posted and not yet taken for dispatch, plus a small
    // charge per message. Any thread.
    std::size_t QueuedBytes() const { return queued_.load(); }
    // False while the waiting bytes are at or over the limit. Asked by the receive path
    // on the I/O thread; a "no" arms the room hook.
    bool HasRoom();
    // Called on the UI thread once the waiting bytes fell to half the limit after
    // HasRoom said no. Set on the UI thread; returns the hook it replaces.
    std::function<void()> SetRoomHook(std::function<void()> hook);

    // Diagnostics: messages dropped for an empty payload, an unknown code, a payload that
    // failed to parse, or a case that threw.
    struct Counters {
        std::uint64_t dispatched = 0;
        std::uint64_t emptyDropped = 0;
        std::uint64_t unknownDropped = 0;
        std::uint64_t parseDropped = 0;
        std::uint64_t handlerErrors = 0;
    };
    Counters counters() const { return counters_; }
    void CountParseDrop(std::uint32_t code);

private:
    explicit Dispatcher(QObject* parent = nullptr);
    struct Queued {
        int connection;
        std::uint32_t code;
        std::string payload;
    };
    void Accept(Queued message);
    void Drain();
    void ScheduleDrain();

    void Retire(std::unique_ptr<Handler> handler);
    void Taken(std::size_t bytes);
    Handler* Lookup(std::uint32_t code) const;
    void Index(std::uint32_t code, Handler* handler);

    // Each case in a node of its own: dispatch calls it in place, and a case replaced
    // while dispatch runs waits in `retired_` until dispatch has returned.
    std::unordered_map<std::uint32_t, std::unique_ptr<Handler>> handlers_;
    // The business codes 13000-13999 looked up by index (the map owns the cases).
    static constexpr std::uint32_t kIndexFirst = 13000;
    static constexpr std::uint32_t kIndexSize = 1000;
    std::vector<Handler*> index_ = std::vector<Handler*>(kIndexSize, nullptr);
    std::vector<std::unique_ptr<Handler>> retired_;
    int dispatchDepth_ = 0;
    std::deque<Queued> fifo_;
    std::atomic<std::size_t> queued_ { 0 };
    std::atomic<std::size_t> limit_ { kDefaultQueueLimit };
    std::atomic<bool> full_ { false };
    std::function<void()> roomHook_;
    int pauseCount_ = 0;
    bool draining_ = false;
    bool drainScheduled_ = false;
    QPointer<QObject> netStateTarget_;
    std::function<bool()> isShownOnline_;
    Counters counters_;
    std::uint64_t duplicates_ = 0;
};
