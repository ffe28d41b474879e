/*
 * Keeps at most one waiting window per reply code. Take removes the entry even when its window is
 * gone, since the QPointer then reads as null.
 */
#include "app/ReplyWaiter.h"

#include <QPointer>
#include <map>

namespace {
std::map<std::uint32_t, QPointer<QObject>>& Waiters()
{
    static std::map<std::uint32_t, QPointer<QObject>> waiters;
    return waiters;
}
}

namespace ReplyWaiter {

void Set(std::uint32_t code, QObject* window)
{
    Waiters()[code] = window;
}

QObject* Take(std::uint32_t code)
{
    auto& waiters = Waiters();
    const auto it = waiters.find(code);
    if (it == waiters.end())
        return nullptr;
    QObject* window = it->second.data();
    waiters.erase(it);
    return window;
}

} // namespace ReplyWaiter
