#pragma once

#include <cstdint>
#include <map>

class SocketBase;

// Routes received messages to the handler that sent the matching request.
class CRecvData {
public:
    virtual ~CRecvData() = default;

    // One frame (the bytes after its length word).
    virtual void OnData(const char* frame, int length) = 0;

    // Enters `handler` for replies of `type` (replacing an earlier one). The
    // sender calls this before the request goes out, so a fast reply finds it.
    void SetHandler(uint32_t type, SocketBase* handler);
    SocketBase* HandlerFor(uint32_t type) const;

    // The handler that received the latest message, or else the one that sent
    // the latest request; told when the connection comes back.
    SocketBase* CurrentHandler() const { return m_current; }

protected:
    std::map<uint32_t, SocketBase*> m_handlers;
    SocketBase* m_current = nullptr;
};
