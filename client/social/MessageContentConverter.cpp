#include "social/MessageContentConverter.h"

#include "platform/module/ProgramModule.h"
#include "platform/text/TextCodec.h"
#include "social/JsonEngineApi.h"

namespace {

const std::string kHead = "!@#$";
const std::string kTail = "$#@!";

const std::string& RedPacketText()
{
    static const std::string text = Utf8ToGbk("债权红包，请登录手机QuorvelAPP查看");
    return text;
}

const std::string& TransferText()
{
    static const std::string text = Utf8ToGbk("债权转让，请登录手机QuorvelAPP查看");
    return text;
}

const std::string& PublishText()
{
    static const std::string text = Utf8ToGbk("债权发布，请登录手机QuorvelAPP查看");
    return text;
}

} // namespace

std::string MessageContentConverter(const std::string& gbk)
{
    if (gbk.size() < kHead.size() || gbk.compare(0, kHead.size(), kHead) != 0)
        return gbk;
    if (gbk.size() < kTail.size() || gbk.compare(gbk.size() - kTail.size(), kTail.size(), kTail) != 0)
        return gbk;
    const std::string payload
        = gbk.size() > kHead.size() + kTail.size() ? gbk.substr(kHead.size(), gbk.size() - 8) : std::string();

    // "TYPE" selects the sentence; a wrapped text whose inside is not JSON is shown as it
    // came.
    // The JSON library is loaded with the first wrapped text; without it (one warning) the
    // text is shown as it came.
    static const auto read = ProgramModuleEntry<decltype(&QvWrappedMessageType)>(
        QStringLiteral("libqvjson_engine.so"), "QvWrappedMessageType", "Wrapped message texts cannot be read");
    std::string type;
    const int found = read && !payload.empty() ? read(payload.data(), payload.size(), &type) : -1;
    if (found < 0)
        return gbk;
    if (found == 0)
        return RedPacketText();
    if (type == "2")
        return TransferText();
    if (type == "3")
        return PublishText();
    return RedPacketText();
}
