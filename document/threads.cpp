/*
 * Runs one function on several threads at once, the calling thread among them, and waits until all
 * have returned.
 */
#include "document/threads.h"

#include "platform/win.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

void RunOnThreads(void (*lpfnWork)(void*), void* lpParameter, int nMostThread) {
    const int nThread =
        std::max(1, std::min<int>(static_cast<int>(GetActiveProcessorCount(ALL_PROCESSOR_GROUPS)),
                                  nMostThread));
    std::vector<std::thread> Thread;
    Thread.reserve(static_cast<std::size_t>(nThread));
    for (int i = 1; i < nThread; i++) {
        try {
            Thread.emplace_back(lpfnWork, lpParameter);
        } catch (const std::system_error&) {
            break;
        }
    }
    lpfnWork(lpParameter);
    // A std::thread destroyed while still joinable would end the process, and the caller may free
    // lpParameter once this returns.
    for (std::thread& thread : Thread)
        thread.join();
}
