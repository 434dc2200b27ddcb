// Messages posted from the threads the program runs beside the loop. They wait here, under a
// lock, until the layer's thread takes them into its queue; each post wakes the backend's wait.
#pragma once

#include "system/message_values.h"

#include <mutex>
#include <vector>

namespace platform {

class Backend;

class ThreadMailbox {
  public:
    explicit ThreadMailbox(Backend& backend) : backend_(&backend) {}

    // Any thread. False once the mailbox is closed.
    bool post(const MSG& msg);
    // Any thread: the backend's wait returns, as after a post, so that the loop looks again.
    void wake();
    // The layer's thread.
    std::vector<MSG> take();
    bool holdsMail();
    // The layer's end: nothing is posted or woken any more.
    void close();

    // The mailbox of the thread that calls, when the layer made that thread; else nullptr.
    static ThreadMailbox* OfThisThread();
    static void SetForThisThread(ThreadMailbox* mailbox);

  private:
    std::mutex lock_;
    Backend* backend_; // null once closed
    std::vector<MSG> mail_;
};

} // namespace platform
