#pragma once
// What the ledger's reply cases share: the view of a class (null while it has not been
// made), a case registered from a plain function of the parsed reply, and a reply posted
// to its view as an application message, whose own event then handles it (dialogs and
// boxes never run inside a dispatcher case).
#include <cstdint>
#include <memory>

#include "app/CclaimdeskApp.h"
#include "net/AppMessage.h"
#include "net/Dispatcher.h"

namespace ledgerreplies {

template <class V> V* ViewOf()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? app->GetViewOfClass<V>() : nullptr;
}

template <class T> void On(std::uint32_t code, void (*fn)(std::unique_ptr<T>))
{
    Dispatcher::Instance().RegisterReply<T>(code, [fn](std::unique_ptr<T> r, std::uint32_t) { fn(std::move(r)); });
}

// The reply goes to view V as message Msg; dropped when V does not exist.
template <class V, int Msg, class T> void PostToView(std::unique_ptr<T> reply)
{
    if (V* view = ViewOf<V>())
        PostAppMessage(view, Msg, 0, 0, std::move(reply));
}

} // namespace ledgerreplies
