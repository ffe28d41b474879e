#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// Frames of the update-server protocol. All integers are little-endian.
//
// Request (updater -> server), 20-byte header then the payload:
//   0 rest length (payload + 16) | 4 marker 0x2F9C | 8 type | 12 checksum 0 | 16 payload length
// Reply (server -> updater): a length word N, then N bytes:
//   0 type | 4, 8 unused | 12 total message length | 16 sequence (u16) | 18 unused (u16)
//   | 20 fragment data length | 24 fragment data
namespace UpdFrame {

constexpr uint32_t kMarker = 0x2F9C;
constexpr uint32_t kFileListType = 21816;
constexpr uint32_t kFileChunkType = 21817;
constexpr int kRequestHeaderBytes = 20;
constexpr int kRequestBufferBytes = 2048;
constexpr int kMaxRequestPayload = kRequestBufferBytes - kRequestHeaderBytes;
constexpr int kReplyHeaderBytes = 24;
constexpr uint32_t kMaxReplyFrame = 102424;

struct ReplyHeader {
    uint32_t type = 0;
    uint32_t total = 0;
    uint16_t sequence = 0;
    uint32_t fragmentLength = 0;
};

// nullopt when the payload does not fit the request buffer.
std::optional<QByteArray> BuildRequestFrame(uint32_t type, const QByteArray& payload);

// Reads the header of one reply frame (the N bytes after the length word).
// False when the frame is shorter than its header or announces more fragment
// data than it carries; `data` then points at the fragment data.
bool ParseReplyFrame(const char* frame, int length, ReplyHeader& header, const char*& data);

uint32_t ReadU32(const char* p);
uint16_t ReadU16(const char* p);
void AppendU32(QByteArray& out, uint32_t value);
void AppendU16(QByteArray& out, uint16_t value);

} // namespace UpdFrame
