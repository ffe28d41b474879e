#include "net/Dispatcher.h"

#include "net/AppMessage.h"
#include "net/AppMessageIds.h"

#include <google/protobuf/message.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QtGlobal>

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

void Dispatcher::Register(std::uint32_t code, Handler handler)
{
    if (!handler)
        return;
    auto [it, inserted] = handlers_.try_emplace(code, std::move(handler));
    if (inserted)
        return;
    ++duplicates_;
    static const bool fatal = qEnvironmentVariableIntValue("QV_FATAL_DUPLICATE_CASE") == 1;
    if (fatal)
        qFatal("Dispatcher: code %u already has a case", static_cast<unsigned>(code));
    qCritical("Dispatcher: code %u already has a case; the second registration is ignored",
        static_cast<unsigned>(code));
}

void Dispatcher::Replace(std::uint32_t code, Handler handler)
{
    if (handler)
        handlers_[code] = std::move(handler);
    else
        handlers_.erase(code);
}

void Dispatcher::Unregister(std::uint32_t code)
{
    handlers_.erase(code);
}

bool Dispatcher::HasHandler(std::uint32_t code) const
{
    return handlers_.count(code) != 0;
}

void Dispatcher::ClearHandlers()
{
    handlers_.clear();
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
    // Queued even on the UI thread, so a message produced inside a case runs after it.
    QMetaObject::invokeMethod(
        this, [this, m = Queued { connection, code, std::move(payload) }]() mutable { Accept(std::move(m)); },
        Qt::QueuedConnection);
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
    auto it = handlers_.find(code);
    if (it == handlers_.end()) {
        ++counters_.unknownDropped;
        return;
    }
    // A copy: the case may replace or remove its own registration while it runs.
    Handler handler = it->second;
    ++counters_.dispatched;
    try {
        handler(code, connection, payload);
    } catch (const std::exception& e) {
        ++counters_.handlerErrors;
        qWarning("dispatcher: case %u failed: %s", code, e.what());
    }
}
