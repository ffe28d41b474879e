#pragma once
// Small helpers shared by the control tests.
#include "net/AppMessage.h"

#include <QImage>
#include <QWidget>
#include <google/protobuf/message.h>
#include <vector>

// A parent window that records the application messages it receives.
class MessageSink : public QWidget {
public:
    struct Record {
        int msg;
        std::intptr_t wParam;
        std::intptr_t lParam;
    };
    std::vector<Record> records;
    // Copy of the image a 1442 message pointed to.
    std::vector<QImage> images;

protected:
    bool event(QEvent* e) override
    {
        if (AppEvent::Is(e)) {
            auto* ae = static_cast<AppEvent*>(e);
            records.push_back({ ae->msg(), ae->wParam(), ae->lParam() });
            if (ae->msg() == 1442 && ae->wParam())
                images.push_back(*reinterpret_cast<const QImage*>(ae->wParam()));
            return true;
        }
        return QWidget::event(e);
    }
};

inline bool SameColor(QRgb a, const QColor& b, int tolerance = 2)
{
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
        && qAbs(qBlue(a) - b.blue()) <= tolerance;
}
