#pragma once
// The web library (libqvhttp_engine.so, Qt Network) is written beside the program and
// loaded with the first request.
#include "platform/http/HttpGet.h"

#include <memory>

// Starts the GET; null (after one warning) when the web library cannot be loaded.
std::unique_ptr<HttpGet> StartHttpGet(const HttpGetRequest& request);
