// What a random walk leaves behind when it crashes: the seed and the last actions, kept ready as
// bytes, so that the handler of a fatal signal (or a sanitizer's last words) can write them to
// the standard error with nothing but write().
#pragma once

#include <string>

namespace random_walk {

class CrashNote {
  public:
    // Replaces what a crash would write; cut at a few kilobytes.
    static void keep(const std::string& text);
    static void arm();
    static void disarm();
};

} // namespace random_walk
