#pragma once
// Shared helpers of the market's widget tests: pumping the event loop, answering boxes,
// replies that carry only a result, clicking, and saving a screenshot under the build's
// tests folder.
#include "platform/text/TextCodec.h"
#include "support/BoxRecorder.h"
#include "support/EventPump.h"
#include "support/Screenshots.h"

#include <QAbstractButton>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <string>

namespace markettest {

using qvtest::BoxRecorder;
using qvtest::Pump;
using qvtest::PumpUntil;

// A reply of type R carrying only its result: RESCODE `rescode` and RESMSG `message`.
template <class R> std::string Answer(int rescode, const char* message)
{
    R r;
    r.mutable_responsemsg()->set_rescode(rescode);
    r.mutable_responsemsg()->set_resmsg(Utf8ToGbk(message));
    return r.SerializeAsString();
}

inline void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Shows `w`, lets it paint, saves its picture as <build>/tests/<name>.png and returns the
// saved picture.
inline QImage Screenshot(QWidget* w, const QString& name)
{
    w->show();
    Pump(80);
    return QImage(qvtest::SaveShot(w, name));
}

} // namespace markettest
