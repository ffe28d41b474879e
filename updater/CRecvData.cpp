/*
 * Keeps one handler per message type; the first one set also serves as the initial current
 * handler.
 */
#include "CRecvData.h"

void CRecvData::SetHandler(uint32_t type, SocketBase* handler)
{
    m_handlers[type] = handler;
    if (!m_current)
        m_current = handler;
}

SocketBase* CRecvData::HandlerFor(uint32_t type) const
{
    const auto it = m_handlers.find(type);
    return it == m_handlers.end() ? nullptr : it->second;
}
