#pragma once
// Helpers shared by the wire tests: an event recorder and an event-pumping wait.
#include "net/AppMessage.h"
#include "support/EventPump.h"

#include <google/protobuf/message.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <vector>

// Records every application message it receives.
class AppEventRecorder : public QObject {
public:
    struct Seen {
        int msg;
        std::intptr_t wParam;
        std::intptr_t lParam;
    };
    std::vector<Seen> seen;

    bool event(QEvent* e) override
    {
        if (AppEvent::Is(e)) {
            auto* a = static_cast<AppEvent*>(e);
            seen.push_back({ a->msg(), a->wParam(), a->lParam() });
            return true;
        }
        return QObject::event(e);
    }
};

using qvtest::PumpUntil;

// Lets every event already queued run.
inline void Flush()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
