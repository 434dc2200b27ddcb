// The threads the program runs beside the message loop, by handle. Handles are taken and given
// back on the layer's thread only. A closed handle's thread runs on until its routine returns;
// the layer's end waits for every one.
#pragma once

#include "base/handle_table.h"
#include "system/thread_values.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {

class ThreadMailbox;

class ThreadTable {
  public:
    explicit ThreadTable(ThreadMailbox& mailbox) : mailbox_(mailbox) {}
    ~ThreadTable() { joinAll(); }
    ThreadTable(const ThreadTable&) = delete;
    ThreadTable& operator=(const ThreadTable&) = delete;

    HANDLE start(LPTHREAD_START_ROUTINE routine, LPVOID parameter);
    // Whether the thread's routine returned within the time; nullopt for an unknown handle.
    std::optional<bool> wait(HANDLE thread, std::optional<std::chrono::milliseconds> limit);
    bool close(HANDLE thread);
    // Threads whose routine has not returned yet, handles closed or not.
    int running() const { return running_.load(); }
    void joinAll();

  private:
    struct Record {
        std::thread thread;
        bool finished = false; // under lock_
    };

    void reapClosed();

    ThreadMailbox& mailbox_;
    std::mutex lock_;
    std::condition_variable finished_;
    HandleTable<Record> open_;
    std::vector<std::unique_ptr<Record>> closed_; // handles closed while their thread ran
    std::atomic<int> running_{0};
};

} // namespace platform
