#pragma once
// The entry of the web library (libqvhttp_engine.so), looked up by name when it is loaded
// (HttpModule.cpp). The caller owns what it returns.
#include "platform/http/HttpGet.h"

extern "C" {
HttpGet* QvStartHttpGet(const HttpGetRequest* request);
}
