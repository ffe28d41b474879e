#include "net/LinkWatch.h"

#include <QCoreApplication>

LinkWatch& LinkWatch::Instance()
{
    // Never destroyed: the I/O thread may still report while statics are torn down.
    static LinkWatch* instance = [] {
        auto* w = new LinkWatch;
        if (auto* app = QCoreApplication::instance(); app && w->thread() != app->thread())
            w->moveToThread(app->thread());
        return w;
    }();
    return *instance;
}

#include "moc_LinkWatch.cpp"
