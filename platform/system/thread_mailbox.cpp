/*
 * One lock guards both the mail and the backend pointer, so a post either lands before the close
 * or is refused after it. Each thread has its own mailbox pointer, null until set.
 */
#include "system/thread_mailbox.h"

#include "backend/backend.h"

#include <utility>

namespace platform {

namespace {

thread_local ThreadMailbox* threadMailbox = nullptr;

} // namespace

bool ThreadMailbox::post(const MSG& msg) {
    const std::scoped_lock hold(lock_);
    if (backend_ == nullptr)
        return false;
    mail_.push_back(msg);
    // Still under the lock, so that close() cannot clear the pointer between check and call.
    backend_->wake();
    return true;
}

void ThreadMailbox::wake() {
    const std::scoped_lock hold(lock_);
    if (backend_ != nullptr)
        backend_->wake();
}

std::vector<MSG> ThreadMailbox::take() {
    const std::scoped_lock hold(lock_);
    // Empties the mail in the same step, so no message is handed over twice.
    return std::exchange(mail_, {});
}

bool ThreadMailbox::holdsMail() {
    const std::scoped_lock hold(lock_);
    return !mail_.empty();
}

void ThreadMailbox::close() {
    const std::scoped_lock hold(lock_);
    backend_ = nullptr;
    mail_.clear();
}

ThreadMailbox* ThreadMailbox::OfThisThread() {
    return threadMailbox;
}

void ThreadMailbox::SetForThisThread(ThreadMailbox* mailbox) {
    threadMailbox = mailbox;
}

} // namespace platform
