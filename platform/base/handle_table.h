// The objects of one handle kind, numbered 1 to 65535. A number is handed out again only after
// every other free number has been used, so a stale handle is refused for as long as the 16-bit
// space allows, never taken for a newer object at once.
#pragma once

#include "base/wintypes.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

template <class T> class HandleTable {
  public:
    static constexpr std::size_t kCapacity = 0xFFFF;

    // The new object's number, or 0 when every number is taken.
    WORD add(std::unique_ptr<T> object) {
        if (entries_.size() >= kCapacity)
            return 0;
        while (next_ == 0 || entries_.contains(next_))
            ++next_;
        const WORD number = next_++;
        entries_.emplace(number, std::move(object));
        return number;
    }

    // Objects stay where they are while others come and go.
    T* find(WORD number) const {
        const auto found = entries_.find(number);
        return found == entries_.end() ? nullptr : found->second.get();
    }

    std::unique_ptr<T> remove(WORD number) {
        const auto found = entries_.find(number);
        if (found == entries_.end())
            return nullptr;
        auto object = std::move(found->second);
        entries_.erase(found);
        return object;
    }

    std::size_t size() const { return entries_.size(); }

    std::vector<WORD> numbers() const {
        std::vector<WORD> all;
        all.reserve(entries_.size());
        for (const auto& entry : entries_)
            all.push_back(entry.first);
        return all;
    }

  private:
    std::unordered_map<WORD, std::unique_ptr<T>> entries_;
    WORD next_ = 1;
};

} // namespace platform
