#include "social/MessageContentConverter.h"

#include "platform/text/TextCodec.h"

#include <json/json.h>

#include <memory>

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

// "TYPE" as the text that selects the sentence: a text as it is, a whole number by its
// decimal text; anything else (booleans, fractions, arrays, objects) selects nothing.
std::string TypeText(const Json::Value& type)
{
    if (type.isString())
        return type.asString();
    if (type.isInt64())
        return std::to_string(type.asInt64());
    if (type.isUInt64())
        return std::to_string(type.asUInt64());
    if (type.isDouble() && type.isIntegral() && type.isInt64())
        return std::to_string(type.asInt64());
    return {};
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

    Json::Value root;
    try {
        Json::CharReaderBuilder builder; // the library's default reader features
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        if (payload.empty() || !reader->parse(payload.data(), payload.data() + payload.size(), &root, &errors))
            return gbk;
    } catch (const std::exception&) {
        return gbk; // too deeply nested and the like: not a wrapped object after all
    }

    if (!root.isObject() || !root.isMember("TYPE") || root["TYPE"].isNull())
        return RedPacketText();
    const std::string type = TypeText(root["TYPE"]);
    if (type == "2")
        return TransferText();
    if (type == "3")
        return PublishText();
    return RedPacketText();
}
