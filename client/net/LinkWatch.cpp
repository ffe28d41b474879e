/*
 * One object both emits and receives its own signal, so callbacks run on its thread.
 */
#include "net/LinkWatch.h"

#include <QCoreApplication>

LinkWatch& LinkWatch::Instance()
{
    // Never destroyed: the I/O thread may still report while statics are torn down.
    static LinkWatch* instance = [] {
        auto* w = new LinkWatch;
        // With no application object yet, the watch stays on its creator's thread.
        if (auto* app = QCoreApplication::instance(); app && w->thread() != app->thread())
            w->moveToThread(app->thread());
        return w;
    }();
    return *instance;
}

void LinkWatch::OnEveryLinkUp(int connection, std::function<void()> action)
{
    LinkWatch& watch = Instance();
    // Nothing disconnects this, so registering twice runs both actions.
    QObject::connect(&watch, &LinkWatch::LinkUp, &watch, [connection, action = std::move(action)](int up) {
        if (up == connection)
            action();
    });
}

#include "moc_LinkWatch.cpp"
