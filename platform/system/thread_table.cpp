#include "system/thread_table.h"

#include "system/thread_mailbox.h"

#include <system_error>

namespace platform {

HANDLE ThreadTable::start(LPTHREAD_START_ROUTINE routine, LPVOID parameter) {
    if (routine == nullptr)
        return HANDLE();
    reapClosed();
    auto record = std::make_unique<Record>();
    Record* const started = record.get();
    const WORD number = open_.add(std::move(record));
    if (number == 0)
        return HANDLE();
    ++running_;
    try {
        started->thread = std::thread([this, started, routine, parameter] {
            ThreadMailbox::SetForThisThread(&mailbox_);
            routine(parameter);
            {
                const std::scoped_lock hold(lock_);
                started->finished = true;
                --running_;
            }
            finished_.notify_all();
            // A loop that waits because work runs beside it looks again now that it has ended.
            mailbox_.wake();
        });
    } catch (const std::system_error&) {
        // The system has no thread to give: the caller hears it as CreateThread's failure and
        // does the work itself, never an end of the program.
        --running_;
        open_.remove(number);
        return HANDLE();
    }
    return HANDLE(number);
}

std::optional<bool> ThreadTable::wait(HANDLE thread,
                                      std::optional<std::chrono::milliseconds> limit) {
    Record* record = open_.find(thread.value);
    if (record == nullptr)
        return std::nullopt;
    std::unique_lock hold(lock_);
    const auto done = [record] { return record->finished; };
    // A zero limit just reports the present state; without a limit the wait lasts until the
    // routine returns.
    if (limit)
        return finished_.wait_for(hold, *limit, done);
    finished_.wait(hold, done);
    return true;
}

bool ThreadTable::close(HANDLE thread) {
    std::unique_ptr<Record> record = open_.remove(thread.value);
    if (record == nullptr)
        return false;
    closed_.push_back(std::move(record));
    reapClosed();
    return true;
}

// Closed threads that have ended are joined and forgotten.
void ThreadTable::reapClosed() {
    std::erase_if(closed_, [this](const std::unique_ptr<Record>& record) {
        {
            const std::scoped_lock hold(lock_);
            if (!record->finished)
                return false;
        }
        // The thread may still be notifying or waking the mailbox here, so the join can block
        // briefly, with lock_ released.
        record->thread.join();
        return true;
    });
}

void ThreadTable::joinAll() {
    for (const WORD number : open_.numbers())
        closed_.push_back(open_.remove(number));
    for (const auto& record : closed_)
        if (record->thread.joinable())
            record->thread.join();
    closed_.clear();
}

} // namespace platform
