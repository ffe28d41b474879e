// Password digest (MD5) and Base64.
#include "security/Base64.h"
#include "security/Md5Context.h"
#include "platform/text/TextCodec.h"

#include <gtest/gtest.h>

namespace cryptotest {

namespace {
// Feeds fixed texts to the MD5 context and to both forms of Base64Encode and compares the results
// with published or independently known values. A context is used in one order: any number of
// Update calls, then HexDigest for 32 lower-case hex digits, while UpperHexOf does the whole run
// in one call and gives upper case. This helper starts a fresh context per text, so no state
// passes from one case to the next.
std::string Md5Hex(const std::string& text)
{
    Md5Context ctx;
    ctx.Update(text);
    return ctx.HexDigest();
}
} // namespace

TEST(Md5Context, GivesTheRfc1321SampleDigests)
{
    const std::pair<std::string, std::string> cases[] = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "a", "0cc175b9c0f1b6a831c399e269772661" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f" },
        { "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
            "57edf4a22be3c955ac49da2e2107b67a" },
    };
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(Md5Hex(text), digest) << text;
}

// MD5 appends one marker byte and an 8-byte length, then fills up to 64 bytes. 55 letters fit
// exactly (55 + 1 + 8 = 64), 56 and 63 push the length into a second block, 64 needs a block of
// padding alone, and 65 starts a second block with one letter of text.
TEST(Md5Context, TextsAroundThePaddingBoundariesGiveStandardDigests)
{
    // Digests of n letters 'a' (independently known values).
    const std::pair<int, std::string> cases[] = {
        { 55, "ef1772b6dff9a122358552954ad0df65" },
        { 56, "3b0c8ac703f828b04c6c197006d17218" },
        { 63, "b06521f39153d618550606be297466d5" },
        { 64, "014842d480b571495a4a0363793f7367" },
        { 65, "c743a45e0d2e6a95cb859adae0248435" },
    };
    for (const auto& [n, digest] : cases)
        EXPECT_EQ(Md5Hex(std::string(n, 'a')), digest) << n;
}

TEST(Md5Context, UpdatesInPiecesEqualOneUpdate)
{
    const std::string text(200, 'x');
    Md5Context ctx;
    // The cuts avoid block ends: 13 bytes stay buffered, 113 make one block plus 49, and 200 make
    // three blocks plus 8.
    ctx.Update(text.substr(0, 13));
    ctx.Update(text.substr(13, 100));
    ctx.Update(text.substr(113));
    EXPECT_EQ(ctx.HexDigest(), Md5Hex(text));
}

TEST(Md5Context, SecondHexDigestReturnsTheSameText)
{
    Md5Context ctx;
    ctx.Update(std::string("password"));
    const std::string first = ctx.HexDigest();
    // Finishing pads the data, so padding again on the second call would change the text.
    EXPECT_EQ(ctx.HexDigest(), first);
    EXPECT_EQ(first.size(), 32u);
}

TEST(Md5Context, UpperHexOfHashesGbkBytesOfChineseText)
{
    // The digest depends on the bytes hashed, so the conversion must come first; the same two
    // characters take six bytes in UTF-8.
    const std::string gbk = Utf8ToGbk("密码");
    ASSERT_EQ(gbk.size(), 4u); // two bytes per character
    const std::string digest = Md5Context::UpperHexOf(gbk);
    EXPECT_EQ(digest, "D2293E30F0C964C5F6242486AA8A483C");
    EXPECT_NE(digest, Md5Context::UpperHexOf("密码")); // UTF-8 bytes differ
    EXPECT_EQ(Md5Context::UpperHexOf(""), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST(Base64, GivesTheRfc4648Samples)
{
    const std::pair<std::string, std::string> cases[] = {
        { "", "" },
        { "f", "Zg==" },
        { "fo", "Zm8=" },
        { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" },
        { "fooba", "Zm9vYmE=" },
        { "foobar", "Zm9vYmFy" },
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(Base64Encode(in), out) << in;
        // The longest result is 8 characters plus the closing zero. For the empty text the length
        // passed is 0, which makes the function measure the source itself and still find nothing.
        char buffer[16];
        const std::size_t n = Base64Encode(reinterpret_cast<const unsigned char*>(in.c_str()), buffer, in.size());
        EXPECT_EQ(n, out.size());
        EXPECT_EQ(std::string(buffer), out);
    }
}

TEST(Base64, LengthZeroTakesTheSourceAsText)
{
    char buffer[16] = { 'x' };
    EXPECT_EQ(Base64Encode(reinterpret_cast<const unsigned char*>("foo"), buffer, 0), 4u);
    EXPECT_STREQ(buffer, "Zm9v");
    // The buffer still holds "Zm9v" here, so the zero in its first place must come from this call.
    EXPECT_EQ(Base64Encode(reinterpret_cast<const unsigned char*>(""), buffer, 0), 0u);
    EXPECT_EQ(buffer[0], '\0');
}

TEST(Base64, ExplicitLengthKeepsZeroBytes)
{
    // Measured as text this source would be empty. Three zero bytes give "AAAA", and the single
    // 0xff gives "/w" and two padding signs.
    const unsigned char bytes[] = { 0, 0, 0, 0xff };
    char buffer[16];
    EXPECT_EQ(Base64Encode(bytes, buffer, 4), 8u);
    EXPECT_STREQ(buffer, "AAAA/w==");
}

} // namespace cryptotest
