#pragma once
// The input of one round of the random-stream tests: a first byte (the harness reads it
// as its cut size), then pure noise every third round (1 to 4096 random bytes), else the
// whole messages `valid` makes, left as they are in one of those rounds and with 1 to 8
// bytes after the first overwritten in the other.
#include <cstddef>
#include <random>
#include <string>

namespace qvtest {

template <class MakeValid> std::string MutatedStream(std::mt19937& rng, int round, MakeValid valid)
{
    std::string input(1, static_cast<char>(rng()));
    if (round % 3 == 0) {
        input.resize(1 + rng() % 4096);
        for (auto& ch : input)
            ch = static_cast<char>(rng());
        return input;
    }
    input += valid();
    const int flips = round % 3 == 1 ? 0 : 1 + rng() % 8;
    for (int f = 0; f < flips; ++f)
        input[1 + rng() % (input.size() - 1)] = static_cast<char>(rng());
    return input;
}

} // namespace qvtest
