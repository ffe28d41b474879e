#pragma once
// The entry of the JSON library (libqvjson_engine.so, on jsoncpp), looked up by name when
// the first wrapped message text is read (MessageContentConverter.cpp), so that the
// start-up does not load jsoncpp.
#include <cstddef>
#include <string>

extern "C" {
// Reads `data` as JSON: -1 when it is not JSON (or nested too deeply); 0 when it is not an
// object with a "TYPE" that is not null; 1 with the text of "TYPE" in `type`: a text as it
// is, a whole number by its decimal text, anything else (booleans, fractions, arrays,
// objects) as an empty text.
int QvWrappedMessageType(const char* data, std::size_t size, std::string* type);
}
