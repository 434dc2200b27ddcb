// The addresses currently passed in lParams, by token.
#pragma once

#include "base/wintypes.h"

#include <unordered_map>

namespace platform {

class PointerTokens {
  public:
    LPARAM add(const void* pointer);
    void remove(LPARAM token) { pointers_.erase(token); }
    const void* find(LPARAM token) const;
    std::size_t size() const { return pointers_.size(); }

  private:
    std::unordered_map<LPARAM, const void*> pointers_;
    LPARAM next_ = 1;
};

} // namespace platform
