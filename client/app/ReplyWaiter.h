#pragma once
// A window that asked for a reply whose case would otherwise hand it to the active view
// (the case serves several windows): while that window exists and has not had its reply,
// the case hands the reply to it, whichever view is active. UI thread only.
#include <QObject>
#include <cstdint>

namespace ReplyWaiter {

// `window` waits for the next reply of `code` (it replaces an earlier waiter).
void Set(std::uint32_t code, QObject* window);
// The window waiting for `code`, or null when none waits or it has gone; it no longer waits.
QObject* Take(std::uint32_t code);

} // namespace ReplyWaiter
