// A layer timer owned by the scroll bar that runs it: stopped when the bar goes, so a bar that
// dies with its window never leaves a callback behind.
#pragma once

#include "core/timers.h"

#include <functional>
#include <utility>

namespace platform {

class RepeatTimer {
  public:
    RepeatTimer() = default;
    ~RepeatTimer() { stop(); }
    RepeatTimer(const RepeatTimer&) = delete;
    RepeatTimer& operator=(const RepeatTimer&) = delete;

    // Replaces whatever ran before; may be called from the timer's own callback.
    void start(int intervalMs, std::function<void()> callback) {
        stop();
        id_ = StartTimer(intervalMs, std::move(callback));
    }
    void stop() {
        if (id_ != 0)
            StopTimer(std::exchange(id_, 0));
    }
    bool running() const { return id_ != 0; }

  private:
    int id_ = 0;
};

} // namespace platform
