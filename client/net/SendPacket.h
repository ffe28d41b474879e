#pragma once
// The one send function of the client, and the last-send time the idle check reads.
#include "net/MsgTypes.h"

#include <cstdint>
#include <functional>
#include <string>

// Frames the serialised nested Request `bytes` under `type` and queues it on
// `connection`. Returns false, sending nothing, when `bytes` is empty, when the
// connection is not up, or when the frame would be 104,857,600 bytes or more. With
// `busy` set the busy hook is asked to show the busy window before the frame goes out.
// Every send that returns true moves the last-send time, except the heartbeat (13002)
// and the notice poll (13783). Any thread.
bool SendPacket(const std::string& bytes, std::uint32_t type, int connection = kConnBusiness, bool busy = false);

// SendPacket on the file connection with the busy flag off.
bool SendFilePacket(const std::string& bytes, std::uint32_t type);

// Frames of this size or more are never sent.
inline constexpr std::uint64_t kMaxFrameBytes = 100ull * 1024 * 1024;
// Whether the frame of a payload of this size (header included) may be sent.
constexpr bool FrameSizeAllowed(std::uint64_t payloadBytes)
{
    return payloadBytes + 20 < kMaxFrameBytes;
}

// The busy window: the main frame sets the hook; show(true) is called (on the UI thread)
// before a busy send goes out, show(false) when the next buffer of any kind arrives
// after it. Pass an empty function to remove the hook.
void SetBusyHook(std::function<void(bool show)> hook);
// Called by the receive path for every received buffer: hides the busy window when a
// busy send showed it. Any thread.
void NotifyBufferReceived();

// Last counted send, in milliseconds of the send clock. Starts at the clock's value
// when first read or reset.
std::int64_t LastSendTimeMs();
// Sets the last-send time to now (the application's start).
void ResetLastSendTime();
// The send clock: steady time in ms by default; tests inject their own.
std::int64_t SendClockNowMs();
void SetSendClock(std::function<std::int64_t()> clock);
