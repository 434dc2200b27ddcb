// The memory a benchmark reports: the process's resident set now, not its peak.
#pragma once

#include <fstream>
#include <string>

namespace bench {

// Kibibytes resident now, from /proc; -1 where the system does not tell.
inline long ResidentKib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

} // namespace bench
