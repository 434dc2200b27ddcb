/*
 * Makes a file of a given length holding only the given pieces: the length is set first, then each
 * piece is written at its own offset.
 */
#include "tests/support/sparse_file.h"

#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace testing_support {

void WriteSparseFile(const std::string& path, std::int64_t size,
                     const std::vector<FilePiece>& pieces) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot make " + path);
    // Growing the emptied file leaves a hole that reads as zeros, so a huge size costs little disk
    // where the file system supports holes.
    bool written = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    // A piece reaching past `size` lengthens the file: 4 bytes at offset 10 make a size of 12 into
    // 14. Where pieces overlap, the later one wins; after a failed or short write the rest are
    // skipped.
    for (const auto& piece : pieces)
        written = written && ::pwrite(fd, piece.bytes.data(), piece.bytes.size(),
                                      static_cast<off_t>(piece.offset)) ==
                                 static_cast<ssize_t>(piece.bytes.size());
    ::close(fd);
    // Thrown only after the close, so the descriptor does not leak; the partial file stays on
    // disk.
    if (!written)
        throw std::runtime_error("cannot write " + path);
}

} // namespace testing_support
