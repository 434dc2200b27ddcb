/*
 * Counts the processors the calling thread may run on, or the machine's if that fails; never 0.
 */
#include "system/winsysinfo.h"

#include <sched.h>
#include <thread>

DWORD GetActiveProcessorCount(WORD) {
    cpu_set_t cpus;
    if (::sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 0)
        return static_cast<DWORD>(CPU_COUNT(&cpus));
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? machine : 1;
}
