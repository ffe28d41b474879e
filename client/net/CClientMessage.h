#pragma once
// The receive path: the IMsgProcessor of every connection. Runs on the network I/O
// thread; it only hides the busy window (through a queued call), reassembles fragments
// (one store per connection) and queues whole messages to the Dispatcher. It has room
// for more while the Dispatcher's queue is under its bound.
#include "net/PacketFramer.h"
#include "platform/net/IMsgProcessor.h"

#include <map>

class CClientMessage : public IMsgProcessor {
public:
    int OnMessage(int connection, const char* data, std::size_t length) override;
    void OnConnected(int connection) override;
    bool CanReceive(int connection) override;

    // The receive path without the network (tests, fuzzing): one buffer of `connection`.
    void OnNetData(int connection, const char* data, std::size_t length);

private:
    std::map<int, PacketFramer> framers_;
};
