#include "platform/http/HttpModule.h"

#include "platform/http/HttpEngineApi.h"
#include "platform/module/ProgramModule.h"

#include <QLibrary>

std::unique_ptr<HttpGet> StartHttpGet(const HttpGetRequest& request)
{
    using StartFn = decltype(&QvStartHttpGet);
    static const StartFn start = [] {
        static QLibrary library;
        StartFn fn = nullptr;
        if (LoadProgramModule(library, QStringLiteral("libqvhttp_engine.so"))
            && ResolveSymbol(library, "QvStartHttpGet", fn))
            return fn;
        qWarning("Web requests cannot be made: %s", qPrintable(library.errorString()));
        return StartFn(nullptr);
    }();
    return std::unique_ptr<HttpGet>(start ? start(&request) : nullptr);
}
