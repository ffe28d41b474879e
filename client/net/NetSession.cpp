#include "net/NetSession.h"

#include "net/CClientMessage.h"
#include "net/Dispatcher.h"

NetClient& Net()
{
    static NetClient client;
    return client;
}

IMsgProcessor& MsgProcessor()
{
    // Never destroyed: the I/O thread may still deliver while statics are torn down.
    static auto* processor = [] {
        // A connection held for a full dispatcher queue is read again once it drained.
        Dispatcher::Instance().SetRoomHook([] { Net().ResumeReading(); });
        return new CClientMessage;
    }();
    return *processor;
}

bool ConnectServer(int id, const std::string& host, int port)
{
    Net().DisConnect(id);
    return Net().Connect(id, host, port, &MsgProcessor()) == 0;
}

void ConnectLogoServer(const std::string& host, int port)
{
    if (host.empty() || port == 0)
        return;
    ConnectServer(kConnFile, host, port);
}
