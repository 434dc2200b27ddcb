// A book's file: one descriptor, opened once from a path, that every read of the book goes to
// however the path changes after, a rename over it or a delete included. Streams made on it
// and every copy of it share the descriptor, which closes when the last of them lets go, so
// a reader on another thread never reads a closed or reused descriptor number.
#pragma once

#include <memory>

namespace platform {

class BookFile {
  public:
    // No file: reads as empty.
    BookFile() = default;
    // The regular file at path, if this process can read it; otherwise no file.
    explicit BookFile(const char* path);

    bool isOpen() const { return descriptor_ != nullptr; }
    // For pread, from any thread at once; -1 for no file.
    int descriptor() const { return descriptor_ ? descriptor_->number : -1; }

  private:
    struct Descriptor {
        explicit Descriptor(int fd) : number(fd) {}
        ~Descriptor();
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        const int number;
    };
    std::shared_ptr<const Descriptor> descriptor_;
};

} // namespace platform

// The procedural face, as the program holds its book. Each handle given out is closed by its
// taker; the descriptor stays open while any handle or stream made on it does.
using HBOOKFILE = platform::BookFile*;

// Null unless path names a regular file this process can read.
HBOOKFILE OpenBookFile(const char* path);
// Another holder of the same descriptor, for a pass that may outlive the book's Close.
HBOOKFILE ShareBookFile(HBOOKFILE hFile);
// Null is let go as nothing.
void CloseBookFile(HBOOKFILE hFile);
// The file's length in bytes as it stands now; -1 for null.
long long BookFileSize(HBOOKFILE hFile);
