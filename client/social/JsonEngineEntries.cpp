// The JSON library's entry (JsonEngineApi.h).
#include "social/JsonEngineApi.h"

#include <json/json.h>

#include <exception>
#include <memory>

namespace {

std::string TypeText(const Json::Value& type)
{
    if (type.isString())
        return type.asString();
    if (type.isInt64())
        return std::to_string(type.asInt64());
    // Reached by whole numbers above the signed 64-bit range, such as 9223372036854775808.
    if (type.isUInt64())
        return std::to_string(type.asUInt64());
    if (type.isDouble() && type.isIntegral() && type.isInt64())
        return std::to_string(type.asInt64());
    return {};
}

} // namespace

int QvWrappedMessageType(const char* data, std::size_t size, std::string* type)
{
    if (!data || size == 0 || !type)
        return -1;
    Json::Value root;
    try {
        Json::CharReaderBuilder builder; // the library's default reader features
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        if (!reader->parse(data, data + size, &root, &errors))
            return -1;
    } catch (const std::exception&) {
        return -1; // too deeply nested and the like
    }
    // isObject has to come first: jsoncpp's isMember raises an error on an array or a number, and
    // this line is outside the try block.
    if (!root.isObject() || !root.isMember("TYPE") || root["TYPE"].isNull())
        return 0;
    *type = TypeText(root["TYPE"]);
    return 1;
}
