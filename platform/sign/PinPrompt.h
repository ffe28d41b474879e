#pragma once
// A question for the secret that unlocks the key: the token's PIN or the file's
// passphrase. `label` names the token or the file. The answer is used once and wiped;
// nullopt means the customer cancelled.
#include <functional>
#include <optional>
#include <string>

struct PinRequest {
    enum class Kind { TokenPin, FilePassphrase };
    Kind kind = Kind::TokenPin;
    std::string label;
};
using PinPrompt = std::function<std::optional<std::string>(const PinRequest&)>;
