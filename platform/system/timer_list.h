// The running timers, kept by the layer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace platform {

class TimerList {
  public:
    int start(std::int64_t now, int intervalMs, std::function<void()> callback);
    void stop(int id) { timers_.erase(id); }
    std::size_t size() const { return timers_.size(); }
    std::optional<std::int64_t> nextDue() const;
    // Runs once every timer due at `now`; a callback may start and stop timers.
    void runDue(std::int64_t now);

  private:
    struct Timer {
        std::int64_t due = 0;
        int interval = 0;
        std::function<void()> callback;
    };

    std::map<int, Timer> timers_;
    int nextId_ = 1;
};

} // namespace platform
