#pragma once

#include <cstdint>

// A handler of update-server replies: it receives the complete messages of
// the types it last sent, and hears when the connection came back.
class SocketBase {
public:
    virtual ~SocketBase() = default;
    virtual void OnRecv(const char* data, int length, uint32_t type) = 0;
    virtual void OnReconnect() = 0;
};
