#include "net/CClientMessage.h"

#include "net/Dispatcher.h"
#include "net/LinkWatch.h"
#include "net/SendPacket.h"

int CClientMessage::OnMessage(int connection, const char* data, std::size_t length)
{
    OnNetData(connection, data, length);
    return 0;
}

void CClientMessage::OnConnected(int connection)
{
    // Fragments of a message cut short by the lost link would spoil the first
    // fragmented message of the new one.
    framers_[connection].ClearFragments();
    emit LinkWatch::Instance().LinkUp(connection);
}

bool CClientMessage::CanReceive(int)
{
    return Dispatcher::Instance().HasRoom();
}

void CClientMessage::OnNetData(int connection, const char* data, std::size_t length)
{
    NotifyBufferReceived();
    auto message = framers_[connection].ParseReceived(data, length);
    if (message)
        Dispatcher::Instance().Post(connection, message->type, std::move(message->payload));
}
