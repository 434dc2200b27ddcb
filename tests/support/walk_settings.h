// How many walks a random-user test takes and how long they are: its own seeds and length, or
// those an environment variable names, so that a failure's seed replays alone.
#pragma once

#include <cstdlib>
#include <optional>
#include <vector>

namespace random_walk {

// A whole number of 0 or more that the environment variable holds; nothing when it holds none.
inline std::optional<long> NumberFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 0)
        return std::nullopt;
    return value;
}

// The seed VANTREL_WALK_SEED names, alone, or else the test's own.
inline std::vector<unsigned> SeedsToWalk(std::vector<unsigned> ownSeeds) {
    if (const auto seed = NumberFromEnvironment("VANTREL_WALK_SEED"))
        return {static_cast<unsigned>(*seed)};
    return ownSeeds;
}

// The number of actions VANTREL_WALK_ACTIONS names, or else the test's own.
inline int ActionsPerWalk(int ownLength) {
    return static_cast<int>(NumberFromEnvironment("VANTREL_WALK_ACTIONS").value_or(ownLength));
}

} // namespace random_walk
