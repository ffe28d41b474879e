#pragma once
// Chat and system-message texts that the mobile application sends as a small JSON object
// wrapped in "!@#$" ... "$#@!" are shown as a fixed sentence pointing to the mobile
// application; every other text is shown as it came. GBK bytes in, GBK bytes out.
#include <string>

// The text to show for a message text (GBK). Never fails: a wrapped text whose inside is
// not JSON comes back unchanged, markers included.
std::string MessageContentConverter(const std::string& gbk);
