/*
 * Keeps window classes under lower-cased names, so add() and find() match in any case; callers of
 * find() share the stored class.
 */
#include "system/window_class.h"

#include <cctype>

namespace platform {

std::string ClassRegistry::keyOf(const char* name) {
    std::string key;
    for (const char* c = name; *c != '\0'; ++c)
        key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
    return key;
}

ATOM ClassRegistry::add(WindowClass windowClass) {
    // Windows numbers registered classes from 0xC000 on.
    constexpr std::size_t kFirstAtom = 0xC000;
    auto key = keyOf(windowClass.name.c_str());
    // At most 0x3FFF classes fit, which makes the last atom 0xFFFF.
    if (key.empty() || classes_.contains(key) || classes_.size() >= 0xFFFF - kFirstAtom)
        return 0;
    classes_.emplace(std::move(key), std::make_shared<const WindowClass>(std::move(windowClass)));
    // The size already includes the new class, so the first atom is 0xC001.
    return static_cast<ATOM>(kFirstAtom + classes_.size());
}

std::shared_ptr<const WindowClass> ClassRegistry::find(const char* name) const {
    if (name == nullptr)
        return nullptr;
    const auto found = classes_.find(keyOf(name));
    return found == classes_.end() ? nullptr : found->second;
}

} // namespace platform
