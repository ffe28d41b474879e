#pragma once

#include <QByteArray>

#include <cstdint>

// Cuts the reply stream into frames (a length word N, then N bytes). The
// reader asks Wanted() and appends at most that many bytes, so it never reads
// into the following frame and the socket keeps what is not needed yet.
class ReplyStreamCutter {
public:
    enum class State { NeedMore, FrameReady, BadLength };

    // Bytes still missing for the length word or the current frame body.
    int Wanted() const;

    // Appends at most Wanted() bytes (extra bytes are an error of the caller
    // and are ignored) and returns the new state.
    State Append(const char* data, int size);
    State Append(const QByteArray& bytes) { return Append(bytes.constData(), static_cast<int>(bytes.size())); }

    State Current() const { return m_state; }

    // The completed frame body; the cutter then waits for the next length word.
    QByteArray TakeFrame();

    // The offending length word after BadLength.
    uint32_t BadLengthWord() const { return m_length; }

    void Reset();

private:
    QByteArray m_lengthBytes;
    QByteArray m_body;
    uint32_t m_length = 0;
    bool m_haveLength = false;
    State m_state = State::NeedMore;
};
