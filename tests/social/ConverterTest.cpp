// The chat text converter: wrapped JSON notices of the mobile application become a fixed
// sentence chosen by TYPE; everything else comes back as it was.
#include "social/MessageContentConverter.h"

#include "platform/text/TextCodec.h"

#include <gtest/gtest.h>

namespace convertertest {

namespace {
const std::string kRedPacket = "债权红包，请登录手机QuorvelAPP查看";
const std::string kTransfer = "债权转让，请登录手机QuorvelAPP查看";
const std::string kPublish = "债权发布，请登录手机QuorvelAPP查看";
const std::string kUnchanged = "<unchanged>";
} // namespace

TEST(MessageContentConverter, TableOfTexts)
{
    struct Case {
        std::string in; // UTF-8, converted to GBK for the call
        std::string expected; // kUnchanged: the input itself
    };
    const Case cases[] = {
        { "!@#${\"TYPE\":\"1\"}$#@!", kRedPacket }, { "!@#${\"TYPE\":\"2\"}$#@!", kTransfer },
        { "!@#${\"TYPE\":\"3\",\"CRDCODE\":\"A1\"}$#@!", kPublish },
        { "!@#${\"TYPE\":\"9\"}$#@!", kRedPacket }, // another text
        { "!@#${}$#@!", kRedPacket }, // empty object
        { "!@#$[1,2]$#@!", kRedPacket }, // an array
        { "!@#${\"TYPE\":null}$#@!", kRedPacket }, { "!@#${\"TYPE\":true}$#@!", kRedPacket }, // "true"
        { "!@#${\"TYPE\":2}$#@!", kTransfer }, // a whole number by its decimal text
        { "!@#${\"TYPE\":3.0}$#@!", kPublish }, { "!@#${\"TYPE\":2.5}$#@!", kRedPacket },
        { "!@#${\"TYPE\":[2]}$#@!", kRedPacket }, { "!@#${\"TYPE\":{\"a\":2}}$#@!", kRedPacket },
        { "!@#${\"TYPE\":\"2\",\"NAME\":\"张三\"}$#@!", kTransfer }, // GBK bytes inside the object
        { "!@#$not json$#@!", kUnchanged }, { "!@#$$#@!", kUnchanged }, // nothing between the markers
        { "!@#$#@!", kUnchanged }, // the markers overlap
        { "!@#${\"TYPE\":\"2\"}", kUnchanged }, // only the leading marker
        { "{\"TYPE\":\"2\"}$#@!", kUnchanged }, // only the trailing marker
        { "你好", kUnchanged }, { "", kUnchanged },
        { "!@#$" + std::string(5000, '[') + "$#@!", kUnchanged }, // too deep: no failure
    };
    for (const Case& c : cases) {
        const std::string gbk = Utf8ToGbk(c.in);
        const std::string out = MessageContentConverter(gbk);
        const std::string expected = c.expected == kUnchanged ? gbk : Utf8ToGbk(c.expected);
        EXPECT_EQ(out, expected) << c.in.substr(0, 60);
    }
}

} // namespace convertertest
