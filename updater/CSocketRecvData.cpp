#include "CSocketRecvData.h"

#include "SocketBase.h"
#include "UpdFrame.h"

#include <QDebug>

void CSocketRecvData::OnData(const char* frame, int length)
{
    UpdFrame::ReplyHeader header;
    const char* data = nullptr;
    if (!UpdFrame::ParseReplyFrame(frame, length, header, data)) {
        ++m_dropped;
        return;
    }
    SocketBase* handler = HandlerFor(header.type);

    if (header.fragmentLength == header.total) {
        m_fragments.erase(header.type);
        if (!handler) {
            ++m_dropped;
            return;
        }
        Deliver(handler, data, static_cast<int>(header.fragmentLength), header.type);
        return;
    }
    if (header.fragmentLength > header.total || !handler || header.total > kMaxMessageBytes) {
        // Too long for its total, nobody asked for it, or too big to keep.
        m_fragments.erase(header.type);
        ++m_dropped;
        return;
    }

    Partial& partial = m_fragments[header.type];
    if (partial.total != header.total || partial.parts.count(header.sequence)) {
        // Another message of the type: what was kept belongs to one that never got all
        // its pieces, and must never be joined into this one.
        if (!partial.parts.empty())
            ++m_abandoned;
        partial = Partial();
        partial.total = header.total;
    }
    partial.parts.emplace(header.sequence, QByteArray(data, static_cast<qsizetype>(header.fragmentLength)));
    partial.bytes += header.fragmentLength;

    if (partial.bytes == static_cast<int64_t>(partial.total)) {
        if (!Contiguous(partial)) {
            // The right number of bytes with a gap in the sequence: pieces of two messages.
            qDebug() << "fragments with a gap in their sequence, dropped; type" << header.type;
            m_fragments.erase(header.type);
            ++m_dropped;
            return;
        }
        const QByteArray joined = JoinFragments(header.type);
        Deliver(handler, joined.constData(), static_cast<int>(joined.size()), header.type);
    } else if (partial.bytes > static_cast<int64_t>(partial.total)) {
        // The fragments cannot add up to the message any more.
        qDebug() << "fragments exceed their total, dropped; type" << header.type;
        m_fragments.erase(header.type);
        ++m_dropped;
    }
}

bool CSocketRecvData::Contiguous(const Partial& partial)
{
    // Servers number the pieces from 0 or from 1; every number from there to the last
    // one kept must be present.
    const uint32_t first = partial.parts.begin()->first;
    const uint32_t last = partial.parts.rbegin()->first;
    return first <= 1 && last - first + 1 == partial.parts.size();
}

int64_t CSocketRecvData::FragmentBytes(uint32_t type) const
{
    const auto it = m_fragments.find(type);
    return it == m_fragments.end() ? 0 : it->second.bytes;
}

void CSocketRecvData::ClearFragments()
{
    m_fragments.clear();
}

QByteArray CSocketRecvData::JoinFragments(uint32_t type)
{
    auto it = m_fragments.find(type);
    QByteArray joined;
    joined.reserve(static_cast<qsizetype>(it->second.total));
    for (const auto& [sequence, part] : it->second.parts)
        joined.append(part);
    m_fragments.erase(it);
    return joined;
}

void CSocketRecvData::Deliver(SocketBase* handler, const char* data, int length, uint32_t type)
{
    m_current = handler;
    handler->OnRecv(data, length, type);
}
