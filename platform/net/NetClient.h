#pragma once
// The network client: connections keyed by an id of the caller's choosing (the client
// uses 1 for the business server and 100 for the file server), all served by one Asio
// io_context on one I/O thread of its own.
//
// - Received bytes are cut into buffers by their own header (StreamCutter) and handed to
//   the connection's IMsgProcessor on the I/O thread.
// - A link that was up and is lost (peer closed, read/write error, protocol error) is
//   restored by the client itself: it retries with back-off until it is up again or
//   DisConnect/Close is called. A connect attempt that fails before the link was ever
//   up is retried the same way. For connection 1 the loss and the restoration are
//   reported as the connection events 33028 (lost) and 33029 (restored): buffers in the
//   24-byte layout with a 4-byte payload (the connection id).
// - Only the client raises 33028 and 33029: a received buffer of either type is dropped
//   (and counted), so the server cannot fake a lost or restored link.
// - After each read the processor is asked whether it can take more (CanReceive); when
//   it cannot, that connection is no longer read until ResumeReading(), so the server
//   is held back by TCP itself and nothing is dropped.
// - Sends are copied, queued and written in call order; a connection that is not up
//   fails the send.
//
// Thread safety: every public call may be made from any thread except the I/O thread's
// own callbacks calling Close().
#include "IMsgProcessor.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class NetClient {
public:
    NetClient();
    ~NetClient(); // closes
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    // Starts the I/O thread. The argument is kept for the caller's signature and not
    // used. Returns 0; calling it again while running does nothing. Run after Close
    // starts afresh.
    int Run(bool unused = false);

    // Starts connecting `id` to host:port (host: an address or a name). Returns 0 when
    // the attempt started, -1 when the client is not running, the id is already known
    // (DisConnect first), the port is out of range or the processor is null. The link
    // comes up later: poll ConnectState.
    int Connect(int id, const std::string& host, int port, IMsgProcessor* processor);

    // Ends and forgets connection `id` (no reconnect, no event). Harmless on an unknown
    // id. Waits until the I/O thread no longer uses the id's processor.
    int DisConnect(int id);

    // 1 while the link of `id` is up, 0 otherwise.
    int ConnectState(int id) const;

    // Copies the bytes and queues them for `id`. Returns 0 when queued, -1 when the
    // connection is not up (or unknown, or the client is not running).
    int Send(int id, const char* data, std::size_t length);

    // Ends every connection and stops the I/O thread. Returns 0.
    int Close();

    bool IsRunning() const;

    // Back-off of the reconnect: first delay, doubled after each failure up to `max`.
    void SetReconnectDelay(std::chrono::milliseconds first, std::chrono::milliseconds max);
    // Largest payload a received buffer may announce (protocol error above).
    void SetMaxPayload(std::uint32_t bytes);

    // Reads again every connection that was held because its processor had no room.
    // Any thread; harmless when none is held.
    void ResumeReading();

    // Diagnostics: buffers handed over, links dropped for a protocol error, received
    // buffers of a link-event type dropped, and times a connection was held.
    std::uint64_t BuffersReceived() const;
    std::uint64_t ProtocolErrors() const;
    std::uint64_t ForgedEvents() const;
    std::uint64_t ReadHolds() const;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};
