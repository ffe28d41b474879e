#pragma once
// Application messages: the window and thread messages by which replies and events
// reach windows. One QEvent subtype whose type is the message number itself
// (all numbers lie in Qt's user range), with two integer arguments and an owned
// payload: a parsed reply or a text. Receivers override QObject::event() and hand
// AppEvents to their OnAppMessage switch.
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>

namespace google::protobuf {
class Message;
}

class AppEvent : public QEvent {
public:
    AppEvent(int msg, std::intptr_t wParam = 0, std::intptr_t lParam = 0);
    ~AppEvent() override;

    int msg() const { return static_cast<int>(type()); }
    std::intptr_t wParam() const { return wParam_; }
    std::intptr_t lParam() const { return lParam_; }

    // The reply carried by the event; the receiver may take it over.
    google::protobuf::Message* reply() const { return reply_.get(); }
    std::unique_ptr<google::protobuf::Message> takeReply() { return std::move(reply_); }
    template <class T> T* replyAs() const { return dynamic_cast<T*>(reply_.get()); }
    void setReply(std::unique_ptr<google::protobuf::Message> m) { reply_ = std::move(m); }

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }

    // True when `e` is an application message (its type lies in the message range).
    static bool Is(const QEvent* e);
    static constexpr int kFirst = 1025;
    static constexpr int kLast = 1800;

private:
    std::intptr_t wParam_;
    std::intptr_t lParam_;
    std::unique_ptr<google::protobuf::Message> reply_;
    std::string text_;
};

// Queues the message for `receiver` (thread-safe). A receiver that is gone by then
// drops the message and its payload. Returns false when receiver is null.
bool PostAppMessage(QObject* receiver, int msg, std::intptr_t wParam = 0, std::intptr_t lParam = 0,
    std::unique_ptr<google::protobuf::Message> reply = nullptr, std::string text = {});
// Posts an already built event.
bool PostAppEvent(QObject* receiver, std::unique_ptr<AppEvent> event);

// Delivers the message at once; UI thread only. Returns whether the receiver accepted it.
bool SendAppMessage(QObject* receiver, int msg, std::intptr_t wParam = 0, std::intptr_t lParam = 0,
    google::protobuf::Message* reply = nullptr);
// Delivers an already built event at once; UI thread only.
bool SendAppEvent(QObject* receiver, AppEvent& event);
