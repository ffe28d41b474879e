#include "net/Dispatcher.h"

#include "net/AppMessage.h"
#include "net/AppMessageIds.h"

#include <google/protobuf/message.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <exception>

Dispatcher& Dispatcher::Instance()
{
    // Never destroyed: the I/O thread may still post while statics are torn down.
    static Dispatcher* instance = [] {
        auto* d = new Dispatcher;
        if (auto* app = QCoreApplication::instance(); app && d->thread() != app->thread())
            d->moveToThread(app->thread());
        return d;
    }();
    return *instance;
}

Dispatcher::Dispatcher(QObject* parent)
    : QObject(parent)
{
}

namespace {
// What a queued message costs beyond its payload (its FIFO entry and event), so a flood
// of tiny messages is bounded too.
constexpr std::size_t kMessageCharge = 64;
} // namespace

void Dispatcher::Register(std::uint32_t code, Handler handler)
{
    if (!handler)
        return;
    auto [it, inserted] = handlers_.try_emplace(code, nullptr);
    if (inserted) {
        it->second = std::make_unique<Handler>(std::move(handler));
        Index(code, it->second.get());
        return;
    }
    ++duplicates_;
    static const bool fatal = qEnvironmentVariableIntValue("QV_FATAL_DUPLICATE_CASE") == 1;
    if (fatal)
        qFatal("Dispatcher: code %u already has a case", static_cast<unsigned>(code));
    qCritical("Dispatcher: code %u already has a case; the second registration is ignored",
        static_cast<unsigned>(code));
}

Dispatcher::Handler* Dispatcher::Lookup(std::uint32_t code) const
{
    if (code - kIndexFirst < kIndexSize)
        return index_[code - kIndexFirst];
    auto it = handlers_.find(code);
    return it == handlers_.end() ? nullptr : it->second.get();
}

void Dispatcher::Index(std::uint32_t code, Handler* handler)
{
    if (code - kIndexFirst < kIndexSize)
        index_[code - kIndexFirst] = handler;
}

void Dispatcher::Retire(std::unique_ptr<Handler> handler)
{
    // A case may be running (it may be the one replacing itself): keep it until
    // dispatch has returned.
    if (handler && dispatchDepth_ > 0)
        retired_.push_back(std::move(handler));
}

void Dispatcher::Replace(std::uint32_t code, Handler handler)
{
    auto it = handlers_.find(code);
    if (it != handlers_.end()) {
        Retire(std::move(it->second));
        if (handler) {
            it->second = std::make_unique<Handler>(std::move(handler));
            Index(code, it->second.get());
        } else {
            handlers_.erase(it);
            Index(code, nullptr);
        }
    } else if (handler) {
        auto added = std::make_unique<Handler>(std::move(handler));
        Index(code, added.get());
        handlers_.emplace(code, std::move(added));
    }
}

void Dispatcher::Unregister(std::uint32_t code)
{
    Replace(code, {});
}

bool Dispatcher::HasHandler(std::uint32_t code) const
{
    return handlers_.count(code) != 0;
}

void Dispatcher::ClearHandlers()
{
    for (auto& [code, handler] : handlers_)
        Retire(std::move(handler));
    handlers_.clear();
    std::fill(index_.begin(), index_.end(), nullptr);
}

void Dispatcher::CountParseDrop(std::uint32_t code)
{
    ++counters_.parseDropped;
    qWarning("dispatcher: reply %u dropped, its payload does not parse", code);
}

void Dispatcher::SetNetStateTarget(QObject* target, std::function<bool()> isShownOnline)
{
    netStateTarget_ = target;
    isShownOnline_ = target ? std::move(isShownOnline) : std::function<bool()> {};
}

void Dispatcher::Post(int connection, std::uint32_t code, std::string payload)
{
    queued_ += payload.size() + kMessageCharge;
    // Queued even on the UI thread, so a message produced inside a case runs after it.
    QMetaObject::invokeMethod(
        this, [this, m = Queued { connection, code, std::move(payload) }]() mutable { Accept(std::move(m)); },
        Qt::QueuedConnection);
}

void Dispatcher::SetQueueLimit(std::size_t bytes)
{
    limit_ = bytes;
}

bool Dispatcher::HasRoom()
{
    if (queued_.load() < limit_.load())
        return true;
    // Armed before the second look: a drain between the two looks either sees the flag
    // (and calls the hook) or has already made room (and the answer is yes).
    full_ = true;
    return queued_.load() < limit_.load();
}

std::function<void()> Dispatcher::SetRoomHook(std::function<void()> hook)
{
    std::swap(roomHook_, hook);
    return hook;
}

void Dispatcher::Taken(std::size_t bytes)
{
    const std::size_t left = queued_ -= bytes + kMessageCharge;
    if (left <= limit_.load() / 2 && full_.exchange(false) && roomHook_)
        roomHook_();
}

void Dispatcher::Accept(Queued message)
{
    fifo_.push_back(std::move(message));
    Drain();
}

void Dispatcher::Drain()
{
    // Never re-entered: a message that arrives inside a running case (a nested event
    // loop) stays in the FIFO until the case returns.
    if (draining_)
        return;
    draining_ = true;
    while (!fifo_.empty() && pauseCount_ == 0) {
        Queued m = std::move(fifo_.front());
        fifo_.pop_front();
        Taken(m.payload.size());
        DispatchResponse(m.code, m.connection, m.payload);
    }
    draining_ = false;
}

void Dispatcher::ScheduleDrain()
{
    if (drainScheduled_)
        return;
    drainScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            drainScheduled_ = false;
            Drain();
        },
        Qt::QueuedConnection);
}

void Dispatcher::Pause()
{
    ++pauseCount_;
}

void Dispatcher::Resume()
{
    if (pauseCount_ == 0)
        return;
    if (--pauseCount_ == 0 && !fifo_.empty())
        ScheduleDrain();
}

void Dispatcher::DispatchResponse(std::uint32_t code, int connection, const std::string& payload)
{
    if (netStateTarget_ && code != NETEVT_OFFLINE && code != NETEVT_ONLINE && isShownOnline_ && !isShownOnline_())
        PostAppMessage(netStateTarget_, WM_APP_NET_STATE, 1, 0);

    if (payload.empty()) {
        ++counters_.emptyDropped;
        return;
    }
    Handler* found = Lookup(code);
    if (!found) {
        ++counters_.unknownDropped;
        return;
    }
    // Called in place: a case that replaces or removes itself is retired, not destroyed,
    // until the outermost dispatch returns.
    Handler& handler = *found;
    ++counters_.dispatched;
    ++dispatchDepth_;
    try {
        handler(code, connection, payload);
    } catch (const std::exception& e) {
        ++counters_.handlerErrors;
        qWarning("dispatcher: case %u failed: %s", code, e.what());
    }
    if (--dispatchDepth_ == 0)
        retired_.clear();
}

#include "moc_Dispatcher.cpp"
