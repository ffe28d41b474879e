#pragma once

#include "CRecvData.h"

#include <QByteArray>

#include <cstdint>
#include <map>

// The receiver of the update-server connection: delivers whole messages and
// joins fragmented ones (fragments may arrive in any order) by sequence number.
// The pieces kept for a type are one message's: a piece of another total, or a
// sequence number already kept, starts a new message (the old one is abandoned),
// and a message is delivered only when its pieces add up to its total with no
// sequence number missing from the first (0 or 1) to the last.
class CSocketRecvData : public CRecvData {
public:
    // Largest message that is joined from fragments; bigger totals are refused
    // so a hostile server cannot make the updater hoard memory.
    static constexpr uint32_t kMaxMessageBytes = 64u * 1024u * 1024u;

    void OnData(const char* frame, int length) override;

    // Bytes kept so far for `type`.
    int64_t FragmentBytes(uint32_t type) const;

    // Forgets every partial message (the connection they came on is gone).
    void ClearFragments();

    // Frames refused as malformed or unroutable, and partial messages abandoned for
    // a new one (diagnostics and tests).
    int DroppedFrames() const { return m_dropped; }
    int AbandonedMessages() const { return m_abandoned; }

private:
    struct Partial {
        uint32_t total = 0;
        int64_t bytes = 0;
        std::map<uint16_t, QByteArray> parts; // ordered by sequence number
    };

    static bool Contiguous(const Partial& partial);
    QByteArray JoinFragments(uint32_t type);
    void Deliver(SocketBase* handler, const char* data, int length, uint32_t type);

    std::map<uint32_t, Partial> m_fragments;
    int m_dropped = 0;
    int m_abandoned = 0;
};
