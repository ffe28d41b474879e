#pragma once
// Access to the one network client and its receive path.
//
// The receive path (CClientMessage, the IMsgProcessor of every connection) runs on the
// network I/O thread: it hides the busy window (NotifyBufferReceived), reassembles
// fragments with one PacketFramer per connection, and queues every whole message to the
// Dispatcher on the UI thread.
#include "net/MsgTypes.h"
#include "platform/net/NetClient.h"

#include <string>

// The one network client, created on first use. Call Net().Run() at start-up and
// Net().Close() at shutdown.
NetClient& Net();

// The one processor handed to every Connect.
IMsgProcessor& MsgProcessor();

// DisConnect then Connect `id` to host:port with the one processor. True when the
// attempt started (the link comes up later: poll Net().ConnectState(id)).
bool ConnectServer(int id, const std::string& host, int port);

// Connects the file connection (100) to the file server of the login reply; does
// nothing when the host is empty or the port is 0.
void ConnectLogoServer(const std::string& host, int port);
