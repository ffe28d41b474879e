#pragma once

#include <QEvent>
#include <QString>

// Messages from the download worker to the progress window. The numbers are
// the window messages WM_USER+1 .. WM_USER+5; they double as QEvent types
// (Qt's user range starts at 1000).
enum UpdMessage : int {
    WM_UPD_STATUS = 1025, // First: text for the `filename` label
    WM_UPD_FILE = 1026, // First: name of the file whose download begins
    WM_UPD_PROGRESS = 1027, // First: bytes written so far, Second: file size (decimal texts)
    WM_UPD_DONE = 1028, // Flag: 1 when the update was installed, 0 when the run failed
    WM_UPD_RELAUNCH = 1029,
};

// One message, posted with QCoreApplication::postEvent (the receiver owns it).
class UpdEvent : public QEvent {
public:
    explicit UpdEvent(int message, QString first = {}, QString second = {}, int flag = 0)
        : QEvent(static_cast<QEvent::Type>(message))
        , First(std::move(first))
        , Second(std::move(second))
        , Flag(flag)
    {
    }

    int Message() const { return static_cast<int>(type()); }

    static bool IsUpdMessage(int type) { return type >= WM_UPD_STATUS && type <= WM_UPD_RELAUNCH; }

    QString First;
    QString Second;
    int Flag;
};
