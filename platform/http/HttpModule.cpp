/*
 * Looks up the web library's entry on the first call and keeps the result, even null, so later
 * calls never retry.
 */
#include "platform/http/HttpModule.h"

#include "platform/http/HttpEngineApi.h"
#include "platform/module/ProgramModule.h"

std::unique_ptr<HttpGet> StartHttpGet(const HttpGetRequest& request)
{
    static const auto start = ProgramModuleEntry<decltype(&QvStartHttpGet)>(
        QStringLiteral("libqvhttp_engine.so"), "QvStartHttpGet", "Web requests cannot be made");
    return std::unique_ptr<HttpGet>(start ? start(&request) : nullptr);
}
