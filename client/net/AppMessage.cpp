/*
 * Builds application events and delivers them through Qt's queue or directly. Posting needs a heap
 * event, because Qt deletes it after delivery; sending borrows an event that stays the caller's.
 */
#include "net/AppMessage.h"

#include <QCoreApplication>
#include <google/protobuf/message.h>

AppEvent::AppEvent(int msg, std::intptr_t wParam, std::intptr_t lParam)
    : QEvent(static_cast<QEvent::Type>(msg))
    , wParam_(wParam)
    , lParam_(lParam)
{
}

AppEvent::~AppEvent() = default;

bool AppEvent::Is(const QEvent* e)
{
    // The range alone is not proof, since another QEvent class may use the same user-range number;
    // the cast settles it. Type 1801 fails before the cast.
    return e && e->type() >= kFirst && e->type() <= kLast && dynamic_cast<const AppEvent*>(e);
}

bool PostAppEvent(QObject* receiver, std::unique_ptr<AppEvent> event)
{
    if (!receiver || !event)
        return false;
    // Qt takes ownership and deletes the event when the receiver is destroyed first.
    QCoreApplication::postEvent(receiver, event.release());
    // True means queued, not yet handled.
    return true;
}

bool PostAppMessage(QObject* receiver, int msg, std::intptr_t wParam, std::intptr_t lParam,
    std::unique_ptr<google::protobuf::Message> reply, std::string text)
{
    auto e = std::make_unique<AppEvent>(msg, wParam, lParam);
    e->setReply(std::move(reply));
    e->setText(std::move(text));
    return PostAppEvent(receiver, std::move(e));
}

bool SendAppEvent(QObject* receiver, AppEvent& event)
{
    if (!receiver)
        return false;
    return QCoreApplication::sendEvent(receiver, &event);
}

bool SendAppMessage(QObject* receiver, int msg, std::intptr_t wParam, std::intptr_t lParam,
    google::protobuf::Message* reply)
{
    AppEvent e(msg, wParam, lParam);
    if (reply) {
        // The receiver sees a copy valid for the call, as with a synchronous message.
        std::unique_ptr<google::protobuf::Message> copy(reply->New());
        // New() creates the same concrete type as the source, which CopyFrom requires and which
        // lets replyAs work on the copy.
        copy->CopyFrom(*reply);
        e.setReply(std::move(copy));
    }
    return SendAppEvent(receiver, e);
}
