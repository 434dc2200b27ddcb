/*
 * Opens a path once, read-only, and shares the descriptor between handles: each handle is its own
 * heap object, and the last holder to go closes the number in Descriptor's destructor.
 */
#include "files/bookfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Opens only regular files; the non-blocking open keeps a FIFO from hanging us before we can
// look at what the path names.
int openRegularFile(const char* path) {
    if (path == nullptr)
        return -1;
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat info;
    // The type is asked of the open descriptor, not the path, so a rename in between cannot swap
    // the file that was tested.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

BookFile::BookFile(const char* path) {
    const int fd = openRegularFile(path);
    if (fd >= 0)
        descriptor_ = std::make_shared<const Descriptor>(fd);
}

BookFile::Descriptor::~Descriptor() {
    ::close(number);
}

} // namespace platform

HBOOKFILE OpenBookFile(const char* path) {
    auto file = std::make_unique<platform::BookFile>(path);
    return file->isOpen() ? file.release() : nullptr;
}

HBOOKFILE ShareBookFile(HBOOKFILE hFile) {
    if (hFile == nullptr)
        return nullptr;
    // The copy only adds an owner to the descriptor, so either handle can be closed first.
    return std::make_unique<platform::BookFile>(*hFile).release();
}

void CloseBookFile(HBOOKFILE hFile) {
    std::unique_ptr<platform::BookFile>{hFile};
}

long long BookFileSize(HBOOKFILE hFile) {
    struct stat info;
    if (hFile == nullptr || ::fstat(hFile->descriptor(), &info) != 0)
        return -1;
    return info.st_size;
}
