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
    virtual void OnConnected(int /*connection*/) { }

    // Asked on the I/O thread after each read of `connection`: false when the receiver
    // holds as much as it may. The client then stops reading that connection until its
    // ResumeReading() is called.
    virtual bool CanReceive(int /*connection*/) { return true; }
};
