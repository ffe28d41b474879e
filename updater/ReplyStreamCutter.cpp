/*
 * Collects stream bytes into one frame at a time, first the 4-byte length word and then the body.
 * The state decides what Wanted() asks for, and Append() clamps its input to that. After a
 * complete frame nothing more is taken until TakeFrame(); after a bad length, until Reset().
 */
#include "ReplyStreamCutter.h"

#include "UpdFrame.h"

#include <algorithm>

int ReplyStreamCutter::Wanted() const
{
    if (m_state != State::NeedMore)
        return 0;
    if (!m_haveLength)
        return 4 - static_cast<int>(m_lengthBytes.size());
    return static_cast<int>(m_length) - static_cast<int>(m_body.size());
}

ReplyStreamCutter::State ReplyStreamCutter::Append(const char* data, int size)
{
    // The clamp keeps one call within the length word or the body. Given 9 bytes for a new frame,
    // it takes 4, and the caller must offer the other 5 again.
    size = std::min(size, Wanted());
    if (size <= 0)
        return m_state;
    if (!m_haveLength) {
        m_lengthBytes.append(data, size);
        if (m_lengthBytes.size() == 4) {
            m_length = UpdFrame::ReadU32(m_lengthBytes.constData());
            m_haveLength = true;
            // A length of 0 would leave Wanted() at 0 with no frame ever ready. The upper limit
            // bounds the reserve() below and keeps the int casts in Wanted() in range.
            if (m_length < 1 || m_length > UpdFrame::kMaxReplyFrame) {
                // The rest of the stream can no longer be aligned on frames.
                m_state = State::BadLength;
                return m_state;
            }
            m_body.reserve(m_length);
        }
        return m_state;
    }
    m_body.append(data, size);
    if (m_body.size() == static_cast<qsizetype>(m_length))
        m_state = State::FrameReady;
    return m_state;
}

QByteArray ReplyStreamCutter::TakeFrame()
{
    if (m_state != State::FrameReady)
        return {};
    // The body is moved out before Reset() clears it. Reset() also zeroes the length, so
    // BadLengthWord() has to be read before it.
    QByteArray frame = std::move(m_body);
    Reset();
    return frame;
}

void ReplyStreamCutter::Reset()
{
    m_lengthBytes.clear();
    m_body = QByteArray();
    m_length = 0;
    m_haveLength = false;
    m_state = State::NeedMore;
}
