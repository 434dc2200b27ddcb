#include "system/pointer_tokens.h"

#include <limits>

namespace platform {

LPARAM PointerTokens::add(const void* pointer) {
    // Tokens count up from 1 and start again past the largest, skipping those still in use.
    const auto after = [](LPARAM token) {
        return token == std::numeric_limits<LPARAM>::max() ? 1 : token + 1;
    };
    while (pointers_.contains(next_))
        next_ = after(next_);
    const LPARAM token = next_;
    next_ = after(next_);
    pointers_.emplace(token, pointer);
    return token;
}

const void* PointerTokens::find(LPARAM token) const {
    const auto found = pointers_.find(token);
    return found == pointers_.end() ? nullptr : found->second;
}

} // namespace platform
