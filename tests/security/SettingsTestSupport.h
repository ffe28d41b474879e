#pragma once
// Shared set-up of the account-settings tests: an application with a session, a frame
// with the settings views, the reply cases, and loopback peers on the business and the
// file connection (made once for the whole program). Helpers drive modal dialogs and
// answer message boxes.
#include "TestPeer.h"
#include "app/MessageBox.h"
#include "support/BoxRecorder.h"
#include "support/EventPump.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>
#include <memory>

class CclaimdeskApp;
class CSDIFrame;
class QTemporaryDir;

namespace settingstest {

using qvtest::Pump;
using qvtest::PumpUntil;

struct Env {
    QTemporaryDir* data = nullptr;
    CclaimdeskApp* app = nullptr;
    CSDIFrame* frame = nullptr;
    TestPeer* business = nullptr;
    TestPeer* files = nullptr;
};
// The one environment (made by the global test environment before the first test).
Env& E();

// Resets the session to the test customer (CUSTID 1042, CUSTNO C20190001, name
// "张三", mobile 13812345678, ORGID 77) with the given overrides applied after.
void ResetSession();

// Answers and records message boxes while it lives.
using qvtest::BoxRecorder;

// Runs `fn` once on the first modal widget of type T that shows up (polled every 10 ms
// for at most `timeoutMs`).
template <class T> void WhenModal(std::function<void(T*)> fn, int timeoutMs = 5000)
{
    auto* timer = new QTimer(qApp);
    auto left = std::make_shared<int>(timeoutMs / 10);
    QObject::connect(timer, &QTimer::timeout, [timer, fn, left] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            fn(w);
        } else if (--*left <= 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

// Pushes a reply on the business connection.
void Push(std::uint32_t code, const google::protobuf::Message& m);
// Pushes a reply on the business connection and returns once the client has dispatched it.
void PushAndWait(std::uint32_t code, const google::protobuf::Message& m);
// Saves `w`'s picture as tests/<name>.png under the build folder; returns the path.
using qvtest::SaveShot;

} // namespace settingstest
