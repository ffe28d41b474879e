// Framing: the CRC, the sent frame, and reassembly of received buffers.
#include "net/PacketFramer.h"
#include "peer/TestPeer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace framertest {

namespace {

// 131 is odd, so the bytes run through all 256 values before the sequence repeats; n = 3 with seed
// 0 gives 0, 131 and 6, the last from 262 & 0xFF. Another seed shifts every byte by the same
// amount, so patterns with seeds 1 and 2 differ at every position.
std::string Pattern(std::size_t n, unsigned seed = 0)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 131 + seed) & 0xFF);
    return s;
}

// The header fields are passed separately from the payload, so a test can announce a length or
// fragment number that the payload contradicts.
std::string Buf(std::uint32_t type, std::uint32_t messageLength, std::uint16_t fragment, std::uint16_t last,
    const std::string& payload)
{
    return TestPeer::encodeBuffer(type, messageLength, fragment, last, payload);
}

} // namespace

TEST(Crc32, MatchesThePublishedCheckValues)
{
    EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(Crc32("", 0), 0u);
    EXPECT_EQ(Crc32(std::string_view("abc")), 0x352441C2u);
    // Without the explicit length 4 the string would end at the embedded zero byte.
    const std::string high("\xff\x80\x00\x7f", 4); // bytes taken as unsigned
    EXPECT_EQ(Crc32(high), 0xDECEAEC0u);
}

// zlib's crc32 with start value 0 is the reference. Eight start offsets move the data pointer over
// each position within an 8-byte word. The lengths go up one by one to 8 and then in growing steps
// (10, 12, 14, 16, 19), and the loop condition keeps offset + len within the 300 bytes.
TEST(Crc32, AgreesWithZlibForEveryLengthAndAlignment)
{
    const std::string data = Pattern(300, 11);
    for (std::size_t offset = 0; offset < 8; ++offset)
        for (std::size_t len = 0; len + offset <= data.size(); len += 1 + len / 8) {
            const auto* p = reinterpret_cast<const Bytef*>(data.data() + offset);
            ASSERT_EQ(
                Crc32(data.data() + offset, len), static_cast<std::uint32_t>(crc32(0L, p, static_cast<uInt>(len))))
                << offset << " " << len;
        }
}

TEST(BuildFrame, WritesTheHeaderAndCopiesThePayload)
{
    const std::string frame = PacketFramer::BuildFrame("abc", 13004);
    // Five little-endian 32-bit words precede the payload. The first counts the bytes after
    // itself: 23 in all give 19, or 0x13. The third is the type, 13004 = 0x32CC, the fourth the
    // CRC of the payload alone, and the fifth its length. The literal is split before abc because
    // \x00abc would be read as one hex escape, and 23 is passed because the text holds zero bytes.
    const std::string expected("\x13\x00\x00\x00"
                               "\x00\x30\x00\x00"
                               "\xcc\x32\x00\x00"
                               "\xc2\x41\x24\x35"
                               "\x03\x00\x00\x00"
                               "abc",
        23);
    EXPECT_EQ(frame, expected);

    // With no payload only the header remains, so the first word is 20 - 4 = 16, and the CRC and
    // payload length words are both 0.
    const std::string empty = PacketFramer::BuildFrame("", 13002);
    ASSERT_EQ(empty.size(), 20u);
    EXPECT_EQ(empty.substr(0, 4), std::string("\x10\x00\x00\x00", 4));
    EXPECT_EQ(empty.substr(12, 8), std::string(8, '\0'));
}

TEST(BuildReceived, AgreesWithThePeersEncoder)
{
    // The message length is an argument of its own, so 2500 can stand beside three bytes of
    // payload, as it does in a fragment of a longer message.
    for (std::uint32_t type : { 13001u, 13014u, 33028u })
        EXPECT_EQ(PacketFramer::BuildReceived(type, 2500, 2, 0, "xyz"), Buf(type, 2500, 2, 0, "xyz")) << type;
}

// Buffers that are not whole messages and never touch the store.
TEST(ParseReceived, DropsBuffersThatDisagreeWithTheirHeader)
{
    struct Case {
        const char* name;
        std::string buffer;
    };
    std::string wrongLength = Buf(13002, 1, 1, 1, "");
    wrongLength[20] = 1; // payload length word says 1, buffer holds none
    std::string loginTooLong = Buf(13001, 3, 1, 1, "abc") + "x";
    // Replacing the low type byte 0xC9 with 0xCE turns 13001 into 13006, so a buffer built with
    // the login header is judged as another type.
    const std::vector<Case> cases = {
        { "15 bytes", std::string(15, '\0') },
        { "24-byte 13002 claiming 1 payload byte", wrongLength },
        { "20-byte header of a non-login type", Buf(13001, 0, 1, 1, "").replace(0, 1, "\xce") },
        { "13001 with a trailing byte", loginTooLong },
        { "empty", std::string() },
    };
    for (const auto& c : cases) {
        PacketFramer f;
        EXPECT_FALSE(f.ParseReceived(c.buffer)) << c.name;
        EXPECT_EQ(f.StoredFragments(), 0u) << c.name;
        EXPECT_EQ(f.DroppedBuffers(), 1u) << c.name;
    }
}

TEST(ParseReceived, ReturnsWholeMessages)
{
    struct Case {
        const char* name;
        std::string buffer;
        std::uint32_t type;
        std::size_t length;
    };
    // A message counts as whole if its length is at most 1024, whatever its fragment fields say,
    // or if it is fragment 1 with the last flag. The second rule lets 1500 bytes through in one
    // buffer; the first lets fragment 3 without a last flag pass at exactly 1024.
    const std::vector<Case> cases = {
        { "13001, 300 bytes, fragment fields ignored", Buf(13001, 300, 7, 0, Pattern(300)), 13001, 300 },
        { "1500 bytes as fragment 1 with last flag", Buf(13014, 1500, 1, 1, Pattern(1500)), 13014, 1500 },
        { "empty payload, message length 0", Buf(13004, 0, 0, 0, ""), 13004, 0 },
        { "exactly 1024 bytes", Buf(13004, 1024, 3, 0, Pattern(1024)), 13004, 1024 },
        { "connection event", Buf(33028, 4, 1, 1, std::string("\x01\0\0\0", 4)), 33028, 4 },
    };
    for (const auto& c : cases) {
        PacketFramer f;
        auto m = f.ParseReceived(c.buffer);
        ASSERT_TRUE(m) << c.name;
        EXPECT_EQ(m->type, c.type) << c.name;
        EXPECT_EQ(m->payload.size(), c.length) << c.name;
        // The payload is compared with the tail of the buffer, which works without knowing the
        // header size for that type. For length 0 the substr starts at the very end and gives an
        // empty string.
        EXPECT_EQ(m->payload, c.buffer.substr(c.buffer.size() - c.length)) << c.name;
    }
}

TEST(ParseReceived, JoinsFragmentsInFragmentNumberOrder)
{
    const std::string whole = Pattern(2500, 7);
    const std::string f1 = Buf(13014, 2500, 1, 0, whole.substr(0, 1024));
    const std::string f2 = Buf(13014, 2500, 2, 0, whole.substr(1024, 1024));
    const std::string f3 = Buf(13014, 2500, 3, 1, whole.substr(2048));
    // The 2500 bytes split into 1024, 1024 and 452. The fragment with the last flag comes third in
    // both orders because its arrival triggers the join; the ones before it may change places.
    for (const auto& order : std::vector<std::vector<std::string>> { { f1, f2, f3 }, { f2, f1, f3 } }) {
        PacketFramer f;
        EXPECT_FALSE(f.ParseReceived(order[0]));
        EXPECT_FALSE(f.ParseReceived(order[1]));
        auto m = f.ParseReceived(order[2]);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->type, 13014u);
        EXPECT_EQ(m->payload, whole);
        EXPECT_EQ(f.StoredFragments(), 0u);
    }
}

TEST(ParseReceived, LastFragmentBeforeAnotherDropsThatMessageButNotTheNext)
{
    const std::string whole = Pattern(2500);
    PacketFramer f;
    EXPECT_FALSE(f.ParseReceived(Buf(13014, 2500, 1, 0, whole.substr(0, 1024))));
    EXPECT_FALSE(f.ParseReceived(Buf(13014, 2500, 3, 1, whole.substr(2048)))); // sum 1476 != 2500
    EXPECT_EQ(f.StoredFragments(), 0u);
    EXPECT_FALSE(f.ParseReceived(Buf(13014, 2500, 2, 0, whole.substr(1024, 1024))));
    EXPECT_EQ(f.StoredFragments(), 1u); // the straggler stays until the next message

    // The next fragmented message (another length) clears it out and passes.
    const std::string next = Pattern(1500, 3);
    // Cut to 3 bytes, this buffer is too short for a header. It yields nothing, and the message is
    // still completed by the two intact buffers that follow.
    EXPECT_FALSE(f.ParseReceived(Buf(13004, 1500, 2, 1, next.substr(1024)).substr(0, 3)));
    EXPECT_FALSE(f.ParseReceived(Buf(13004, 1500, 1, 0, next.substr(0, 1024))));
    auto m = f.ParseReceived(Buf(13004, 1500, 2, 1, next.substr(1024)));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->payload, next);

    // Same for a next message of the same type and another length: never spliced.
    EXPECT_FALSE(f.ParseReceived(Buf(13014, 2500, 2, 0, whole.substr(1024, 1024))));
    const std::string third = Pattern(3000, 9);
    EXPECT_FALSE(f.ParseReceived(Buf(13014, 3000, 1, 0, third.substr(0, 1024))));
    EXPECT_FALSE(f.ParseReceived(Buf(13014, 3000, 2, 0, third.substr(1024, 1024))));
    m = f.ParseReceived(Buf(13014, 3000, 3, 1, third.substr(2048)));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->payload, third);
}

// A message that never got its last fragment is abandoned by the next one, even when
// that one has the same type and length: the joined bytes are exactly one message's.
TEST(ParseReceived, AnAbandonedMessageIsNeverSplicedIntoTheNext)
{
    struct Case {
        const char* name;
        std::vector<std::uint16_t> abandoned; // fragments of A that arrive
    };
    const std::vector<Case> cases = {
        { "A's fragments 1-2", { 1, 2 } },
        { "A's fragment 1", { 1 } },
        { "A's fragments 2, 1", { 2, 1 } },
    };
    const std::string a = Pattern(2148, 1);
    const std::string b = Pattern(2148, 2);
    auto piece = [](const std::string& m, std::uint16_t k) {
        // Fragment numbers start at 1, so piece k begins at (k - 1) * 1024. For k = 3 that is
        // 2048, and substr stops at the end of the 2148 bytes, leaving 100 bytes and the only last
        // flag.
        return Buf(13014, 2148, k, k == 3 ? 1 : 0, m.substr((k - 1) * 1024u, 1024));
    };
    for (const auto& c : cases) {
        PacketFramer f;
        for (std::uint16_t k : c.abandoned)
            EXPECT_FALSE(f.ParseReceived(piece(a, k))) << c.name;
        // In each case fragment 1 of A is already stored, so B's fragment 1 repeats a number, and
        // that is the sign of a new message when type and length agree. A's fragments go before
        // B's first is kept, so B's fragment 2 meets no repeat and the count stays at 1.
        EXPECT_FALSE(f.ParseReceived(piece(b, 1))) << c.name;
        EXPECT_FALSE(f.ParseReceived(piece(b, 2))) << c.name;
        auto m = f.ParseReceived(piece(b, 3));
        ASSERT_TRUE(m) << c.name;
        EXPECT_EQ(m->payload.size(), 2148u) << c.name;
        EXPECT_TRUE(m->payload == b) << c.name;
        EXPECT_EQ(f.StoredFragments(), 0u) << c.name;
        EXPECT_EQ(f.AbandonedMessages(), 1u) << c.name;
    }
}

// A fragment number already in the store starts the message afresh: the repeated
// fragment belongs to a new message, never to the old one.
TEST(ParseReceived, ARepeatedFragmentNumberStartsTheMessageAfresh)
{
    const std::string whole = Pattern(2048);
    const std::string other(1024, 'x');
    PacketFramer f;
    EXPECT_FALSE(f.ParseReceived(Buf(13004, 2048, 1, 0, whole.substr(0, 1024))));
    EXPECT_FALSE(f.ParseReceived(Buf(13004, 2048, 1, 0, other)));
    // One fragment, not two: the first version of fragment 1 was discarded when the second
    // arrived. The joined message therefore starts with the 1024 x bytes and ends with the second
    // half of the pattern.
    EXPECT_EQ(f.StoredFragments(), 1u);
    auto m = f.ParseReceived(Buf(13004, 2048, 2, 1, whole.substr(1024)));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->payload == other + whole.substr(1024));
    EXPECT_EQ(f.AbandonedMessages(), 1u);
}

// A buffer that is a whole message by its header (fragment 1 of 1, or a message length
// of at most 1024) must carry exactly that many bytes: a shortened one is dropped.
TEST(ParseReceived, AWholeMessageBufferMustCarryItsAnnouncedLength)
{
    struct Case {
        const char* name;
        std::string buffer;
    };
    // The last case carries a full 1024 bytes, which would be a proper first fragment of 1500. Its
    // last flag on fragment 1 makes it a whole message instead, so it is dropped and not stored to
    // wait for more.
    const std::vector<Case> cases = {
        { "fragment 1 of 1 announcing 5000, carrying 10", Buf(13014, 5000, 1, 1, Pattern(10)) },
        { "announcing 300, carrying 10", Buf(13004, 300, 3, 0, Pattern(10)) },
        { "login announcing 20, carrying 3", Buf(13001, 20, 1, 1, "abc") },
        { "announcing 2, carrying 3", Buf(13004, 2, 1, 1, "abc") },
        { "announcing 1500 in one buffer, carrying 1024", Buf(13004, 1500, 1, 1, Pattern(1024)) },
    };
    for (const auto& c : cases) {
        PacketFramer f;
        EXPECT_FALSE(f.ParseReceived(c.buffer)) << c.name;
        EXPECT_EQ(f.DroppedBuffers(), 1u) << c.name;
        EXPECT_EQ(f.StoredFragments(), 0u) << c.name;
    }
}

// Fragments whose size or place contradicts the message they name are dropped; the
// message in progress is kept.
TEST(ParseReceived, AFragmentThatDoesNotFitItsMessageIsDropped)
{
    const std::string whole = Pattern(2500);
    struct Case {
        const char* name;
        std::string buffer;
    };
    // A message of 2500 bytes has three fragments of 1024, 1024 and 452 bytes, and only the third
    // may carry the last flag; the first five cases each break this layout. In the last case,
    // 0xFFFFFFF0 is so near the 32-bit limit that adding 1023 to round up to whole fragments would
    // wrap to 1007.
    const std::vector<Case> cases = {
        { "short middle fragment", Buf(13014, 2500, 2, 0, whole.substr(1024, 1000)) },
        { "fragment beyond the last", Buf(13014, 2500, 4, 0, whole.substr(0, 100)) },
        { "fragment number 0", Buf(13014, 2500, 0, 0, whole.substr(0, 1024)) },
        { "last flag on a middle fragment", Buf(13014, 2500, 2, 1, whole.substr(1024, 1024)) },
        { "last fragment of the wrong size", Buf(13014, 2500, 3, 1, whole.substr(2048, 400)) },
        { "length beyond any message", Buf(13014, 0xFFFFFFF0u, 2, 0, whole.substr(0, 1024)) },
    };
    for (const auto& c : cases) {
        PacketFramer f;
        EXPECT_FALSE(f.ParseReceived(Buf(13014, 2500, 1, 0, whole.substr(0, 1024)))) << c.name;
        EXPECT_FALSE(f.ParseReceived(c.buffer)) << c.name;
        EXPECT_EQ(f.DroppedBuffers(), 1u) << c.name;
        // Fragment 1 was stored before the bad buffer. These two fragments complete the message
        // only if the bad one neither entered the store nor cleared it.
        EXPECT_FALSE(f.ParseReceived(Buf(13014, 2500, 2, 0, whole.substr(1024, 1024)))) << c.name;
        auto m = f.ParseReceived(Buf(13014, 2500, 3, 1, whole.substr(2048)));
        ASSERT_TRUE(m) << c.name;
        EXPECT_TRUE(m->payload == whole) << c.name;
    }
}

TEST(ParseReceived, DropsAFragmentLongerThan1024Bytes)
{
    PacketFramer f;
    EXPECT_FALSE(f.ParseReceived(Buf(13004, 3000, 1, 0, Pattern(1025))));
    EXPECT_EQ(f.StoredFragments(), 0u);
    // A last fragment that is too long is dropped too and leaves the store as it was.
    EXPECT_FALSE(f.ParseReceived(Buf(13004, 3000, 1, 0, Pattern(1024))));
    // 1024 + 1976 is exactly 3000, so the byte sum alone would accept this message. The size limit
    // on the single fragment has to reject it before any join.
    EXPECT_FALSE(f.ParseReceived(Buf(13004, 3000, 2, 1, Pattern(1976))));
    EXPECT_EQ(f.StoredFragments(), 1u);
}

TEST(ParseReceived, MissingFragmentDropsTheMessage)
{
    const std::string whole = Pattern(3000);
    PacketFramer f;
    EXPECT_FALSE(f.ParseReceived(Buf(13004, 3000, 1, 0, whole.substr(0, 1024))));
    // Fragment 3 has the right size, 952 bytes, so it is accepted and its last flag starts the
    // join, which finds 1976 of 3000 bytes. That counts as a failed join and empties the store,
    // whereas a fragment that does not fit counts as a dropped buffer and leaves the store alone.
    EXPECT_FALSE(f.ParseReceived(Buf(13004, 3000, 3, 1, whole.substr(2048))));
    EXPECT_EQ(f.StoredFragments(), 0u);
    EXPECT_EQ(f.FailedJoins(), 1u);
}

TEST(JoinFragments, TakesOnlyAWholeMessageAndEmptiesTheStoreEitherWay)
{
    PacketFramer f;
    EXPECT_FALSE(f.ParseReceived(Buf(13004, 2000, 1, 0, Pattern(1024))));
    EXPECT_FALSE(f.JoinFragments(2000)); // fragment 2 is missing
    EXPECT_EQ(f.StoredFragments(), 0u);
    // The bytes kept so far are never handed on as a message of another length.
    EXPECT_FALSE(f.ParseReceived(Buf(13004, 2000, 1, 0, Pattern(1024))));
    // Exactly 1024 bytes are stored, so a check of the byte sum alone would succeed here. The
    // fragment was announced as part of 2000 bytes, and that must match too.
    EXPECT_FALSE(f.JoinFragments(1024));
    EXPECT_EQ(f.StoredFragments(), 0u);
}

TEST(PeerEncoder, FragmentsLongRepliesIn1024BytePieces)
{
    TestPeer peer;
    const std::string whole = Pattern(2500);
    auto pieces = peer.encode(13014, whole);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], Buf(13014, 2500, 1, 0, whole.substr(0, 1024)));
    EXPECT_EQ(pieces[2], Buf(13014, 2500, 3, 1, whole.substr(2048)));
    // 1024 bytes is the largest message tested here that still goes out as a single piece.
    EXPECT_EQ(peer.encode(13004, Pattern(1024)).size(), 1u);

    peer.setShuffle(true, 5);
    pieces = peer.encode(13014, Pattern(10 * 1024));
    ASSERT_EQ(pieces.size(), 10u);
    // Shuffling leaves the piece with the last flag at the end. If it came earlier, the framer
    // would try to join an incomplete store and lose the message.
    EXPECT_EQ(pieces.back(), Buf(13014, 10240, 10, 1, Pattern(10 * 1024).substr(9 * 1024)));
    PacketFramer f;
    std::optional<PacketFramer::Message> m;
    // Each call overwrites m, so the check below passes only if the very last piece completes the
    // message.
    for (const auto& p : pieces)
        m = f.ParseReceived(p);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->payload, Pattern(10 * 1024));
}

} // namespace framertest
