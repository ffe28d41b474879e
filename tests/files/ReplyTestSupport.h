#pragma once
// Shared helpers of the reply tests: waiting on the event loop, counting the thread
// messages that reach the application object, and a view that records what it receives.
#include "app/MessageBox.h"
#include "net/AppMessage.h"
#include "support/BoxRecorder.h"
#include "support/EventPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <google/protobuf/message.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace replytest {

using qvtest::PumpUntil;

using qvtest::Pump;

// What a receiver got: the message number, its arguments, whether it carried a reply,
// and its text.
struct Received {
    int msg = 0;
    std::intptr_t wParam = 0;
    std::intptr_t lParam = 0;
    bool hadReply = false;
    std::string replyType;
    std::string text;
};

// A widget that records every application message it receives.
class RecordingWidget : public QWidget {
public:
    using QWidget::QWidget;
    std::vector<Received> received;
    std::function<void(AppEvent&)> onMessage;

protected:
    bool event(QEvent* e) override
    {
        if (AppEvent::Is(e)) {
            auto* a = static_cast<AppEvent*>(e);
            Received r { a->msg(), a->wParam(), a->lParam(), a->reply() != nullptr, {}, a->text() };
            if (a->reply())
                r.replyType = a->reply()->GetTypeName();
            received.push_back(r);
            if (onMessage)
                onMessage(*a);
            return true;
        }
        return QWidget::event(e);
    }
};

// Answers and records message boxes for the lifetime of the object.
using qvtest::BoxRecorder;

} // namespace replytest
