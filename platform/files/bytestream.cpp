/*
 * Serves a file's bytes through one buffer filled by pread, which neither uses nor moves the
 * descriptor's own position. buffer_[0] stands at bufferOffset_ in the file, and next_ to end_ is
 * what is still unread. Sequential reads drain that span and refill it when empty, while seek
 * moves within it or empties it.
 */
#include "files/bytestream.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// Large enough that the layout's one pass costs few system calls, small enough to stay in cache.
constexpr std::size_t kBufferSize = 256 * 1024;

} // namespace

// The size as the file stands now: a book's file may have grown or shrunk since it was opened.
ByteStream::ByteStream(BookFile file)
    : file_(std::move(file)),
      buffer_(std::make_unique_for_overwrite<unsigned char[]>(kBufferSize)) {
    next_ = end_ = buffer_.get();
    struct stat info;
    if (file_.isOpen() && ::fstat(file_.descriptor(), &info) == 0)
        size_ = static_cast<std::int32_t>(std::min<off_t>(info.st_size, kLargestOffset));
}

int ByteStream::readBlock(const unsigned char** bytes) {
    if (next_ == end_ && !refill())
        return 0;
    *bytes = next_;
    const auto count = static_cast<int>(end_ - next_);
    next_ = end_;
    return count;
}

int ByteStream::refillAndRead() {
    return refill() ? *next_++ : -1;
}

bool ByteStream::refill() {
    // Steps past the bytes held: after a full first buffer, bufferOffset_ goes from 0 to 262144. A
    // failed refill leaves the buffer empty, so trying again at the end adds 0.
    bufferOffset_ += end_ - buffer_.get();
    next_ = end_ = buffer_.get();
    if (!file_.isOpen() || bufferOffset_ >= kLargestOffset)
        return false;
    const auto wanted =
        static_cast<int>(std::min<std::int64_t>(kBufferSize, kLargestOffset - bufferOffset_));
    const int got = readAt(static_cast<std::int32_t>(bufferOffset_), buffer_.get(), wanted);
    if (got <= 0)
        return false;
    end_ = buffer_.get() + got;
    return true;
}

int ByteStream::readAt(std::int32_t offset, unsigned char* bytes, int count) const {
    if (!file_.isOpen() || offset < 0)
        return 0;
    // Keeps the read below the largest offset: from 2147483640 at most 7 bytes are asked for.
    const auto wanted = static_cast<int>(std::min<std::int64_t>(count, kLargestOffset - offset));
    int done = 0;
    while (done < wanted) {
        const ssize_t got =
            ::pread(file_.descriptor(), bytes + done, static_cast<std::size_t>(wanted - done),
                    static_cast<off_t>(offset) + done);
        if (got < 0 && errno == EINTR)
            continue;
        // A short pread is not taken as the end; only 0 or an error stops the loop, and bytes
        // already read still count.
        if (got <= 0)
            break;
        done += static_cast<int>(got);
    }
    return done;
}

void ByteStream::seek(std::int32_t offset) {
    const std::int64_t target = std::max<std::int32_t>(offset, 0);
    const std::int64_t held = end_ - buffer_.get();
    // With 100 bytes held from offset 1000, targets 1000 to 1099 just move next_; 1100 empties the
    // buffer.
    if (target >= bufferOffset_ && target < bufferOffset_ + held) {
        next_ = buffer_.get() + (target - bufferOffset_);
        return;
    }
    bufferOffset_ = target;
    next_ = end_ = buffer_.get();
}

} // namespace platform

// The stream belongs to the caller from here until CloseByteStream.
BYTESTREAM OpenBookStream(HBOOKFILE hFile) {
    return std::make_unique<platform::ByteStream>(hFile ? *hFile : platform::BookFile()).release();
}

void CloseByteStream(BYTESTREAM stream) {
    std::unique_ptr<platform::ByteStream>{stream};
}
