/*
 * Keeps repeating timers by id on a clock the caller supplies: nextDue() gives the earliest due
 * time, and runDue() re-arms and calls those reached.
 */
#include "system/timer_list.h"

#include <algorithm>
#include <vector>

namespace platform {

int TimerList::start(std::int64_t now, int intervalMs, std::function<void()> callback) {
    const int id = nextId_++;
    const int interval = std::max(intervalMs, 1);
    timers_.emplace(id, Timer{now + interval, interval, std::move(callback)});
    return id;
}

std::optional<std::int64_t> TimerList::nextDue() const {
    std::optional<std::int64_t> earliest;
    for (const auto& [id, timer] : timers_)
        if (!earliest || timer.due < *earliest)
            earliest = timer.due;
    return earliest;
}

void TimerList::runDue(std::int64_t now) {
    // Ids are gathered first because callbacks may change the map; a timer started by one waits
    // for a later call.
    std::vector<int> due;
    for (const auto& [id, timer] : timers_)
        if (timer.due <= now)
            due.push_back(id);
    for (const int id : due) {
        const auto found = timers_.find(id);
        if (found == timers_.end()) // stopped by an earlier callback
            continue;
        // Counted from now, so missed periods are dropped: due 1000, interval 100, run at 1250
        // gives 1350.
        found->second.due = now + found->second.interval;
        auto callback = found->second.callback; // the timer may stop itself
        callback();
    }
}

} // namespace platform
