// A buffered stream of the bytes of a file, read in binary mode, one byte at a time.
//
// It is made on a book's file and reads that file's descriptor, which it holds open as long as
// it lasts.
//
// Offsets are signed 32-bit byte counts, so a stream ends at 2 GiB - 1 bytes however long the
// file is: no offset handed out can wrap. Made on no file (one that could not be opened, or is not
// a regular file), it reads as an empty stream; callers that never test the open still see a
// well-formed file.
#pragma once

#include "files/bookfile.h"

#include <cstdint>
#include <memory>

namespace platform {

class ByteStream {
  public:
    static constexpr std::int32_t kLargestOffset = INT32_MAX;

    explicit ByteStream(BookFile file);
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    // The next byte, 0 to 255, or -1 at the end.
    int read() {
        if (next_ != end_)
            return *next_++;
        return refillAndRead();
    }
    // The bytes the stream will give in all, as the file stands now.
    std::int32_t size() const { return size_; }
    std::int32_t offset() const {
        return static_cast<std::int32_t>(bufferOffset_ + (next_ - buffer_.get()));
    }
    // The next read returns the byte at the offset, or the end when it lies past the end.
    void seek(std::int32_t offset);
    // Consumes the bytes buffered after the current offset, refilling first when none are, and
    // points `bytes` at them; 0 at the end. They stay valid until the next call on the stream.
    int readBlock(const unsigned char** bytes);
    // Up to `count` bytes from `offset` into `bytes`, fewer only at the end; the stream's own
    // reading is left alone. Safe from several threads at once.
    int readAt(std::int32_t offset, unsigned char* bytes, int count) const;

  private:
    int refillAndRead();
    bool refill(); // false at the end

    BookFile file_;
    std::unique_ptr<unsigned char[]> buffer_;
    const unsigned char* next_ = nullptr;
    const unsigned char* end_ = nullptr;
    std::int64_t bufferOffset_ = 0; // file offset of buffer_[0]
    std::int32_t size_ = 0;
};

} // namespace platform

// The procedural face of the stream, as the program calls it. Every opened stream must be
// closed by its opener.
using BYTESTREAM = platform::ByteStream*;

// A stream from the start of the book's file; for null, an empty one.
BYTESTREAM OpenBookStream(HBOOKFILE hFile);
inline int ReadByte(BYTESTREAM stream) {
    return stream->read();
}
inline std::int32_t StreamOffset(BYTESTREAM stream) {
    return stream->offset();
}
inline std::int32_t StreamSize(BYTESTREAM stream) {
    return stream->size();
}
inline void SeekByteStream(BYTESTREAM stream, std::int32_t offset) {
    stream->seek(offset);
}
inline int ReadBlock(BYTESTREAM stream, const unsigned char** bytes) {
    return stream->readBlock(bytes);
}
inline int ReadBytesAt(BYTESTREAM stream, std::int32_t offset, unsigned char* bytes, int count) {
    return stream->readAt(offset, bytes, count);
}
void CloseByteStream(BYTESTREAM stream);
