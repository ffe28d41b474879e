// The web library's entry (HttpEngineApi.h).
#include "platform/http/HttpEngineApi.h"

#include "platform/http/QtHttpGet.h"

HttpGet* QvStartHttpGet(const HttpGetRequest* request)
{
    return new QtHttpGet(request ? *request : HttpGetRequest());
}
