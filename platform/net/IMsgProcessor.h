#pragma once
// Callback through which the network client hands over what it receives.
#include <cstddef>

class IMsgProcessor {
public:
    virtual ~IMsgProcessor() = default;

    // One received buffer (a whole message, a fragment or a connection event) in the
    // 20/24-byte received layout, on the network client's I/O thread. The buffer belongs
    // to the client: copy what you keep before returning. The result carries no meaning.
    virtual int OnMessage(int connection, const char* data, std::size_t length) = 0;

    // The link of `connection` has just been (re)established, on the I/O thread, before
    // any buffer of the new link. Lets a receiver drop state left over from the old link.
    virtual void OnConnected(int connection) { }
};
