/*
 * Replaces a small file in one step. The constructor makes the folders, locks the last one and
 * opens a temporary file beside the target; writes collect there, and commit flushes, closes and
 * renames it over the path. One failed write sticks, so commit then deletes the temporary file.
 * The folder lock is held until the writer is destroyed, which the procedural calls leave to
 * CommitStateFile.
 */
#include "files/statefile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Every folder of the path up to its last name, each made for the user alone where missing.
bool makeFoldersOf(const std::string& path) {
    // The search starts at 1 to skip a leading slash: "/a/b/c" makes "/a", then "/a/b".
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

} // namespace

StateFileWriter::StateFileWriter(const char* path) : path_(path ? path : "") {
    if (path_.empty() || path_.back() == '/' || !makeFoldersOf(path_))
        return;
    // Writers take turns, each reading what the one before it wrote before it writes: two
    // programs ending at once both keep what they add.
    folder_ =
        ::open(path_.substr(0, path_.rfind('/') + 1).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // O_DIRECTORY catches a plain file in the folder's place, which mkdir reported as EEXIST.
    if (folder_ < 0)
        return;
    while (::flock(folder_, LOCK_EX) != 0 && errno == EINTR) {
    }
    std::string pattern = path_ + ".XXXXXX";
    descriptor_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor_ >= 0)
        newPath_ = pattern;
}

// Unfinished text is removed before closing the folder lets the next writer in; after a commit
// discard() finds nothing to do.
StateFileWriter::~StateFileWriter() {
    discard();
    if (folder_ >= 0)
        ::close(folder_);
}

bool StateFileWriter::write(const char* bytes, int count) {
    while (!failed_ && count > 0) {
        const ssize_t written = ::write(descriptor_, bytes, static_cast<std::size_t>(count));
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, or the loop could spin without progress.
        failed_ = written <= 0;
        bytes += written;
        count -= static_cast<int>(written);
    }
    return !failed_;
}

bool StateFileWriter::commit() {
    if (descriptor_ < 0 || failed_ || ::fsync(descriptor_) != 0) {
        discard();
        return false;
    }
    const bool closed = ::close(descriptor_) == 0;
    // Cleared even when close fails, so the destructor never closes a descriptor number since
    // reused.
    descriptor_ = -1;
    if (!closed || ::rename(newPath_.c_str(), path_.c_str()) != 0) {
        ::unlink(newPath_.c_str());
        return false;
    }
    newPath_.clear();
    return true;
}

void StateFileWriter::discard() {
    if (descriptor_ < 0)
        return;
    ::close(descriptor_);
    ::unlink(newPath_.c_str());
    descriptor_ = -1;
}

} // namespace platform

HSTATEFILE CreateStateFile(LPCSTR lpszPath) {
    auto file = std::make_unique<platform::StateFileWriter>(lpszPath);
    return file->isOpen() ? file.release() : nullptr;
}

BOOL WriteStateFile(HSTATEFILE hFile, LPCSTR lpBytes, int cbBytes) {
    return hFile != nullptr && hFile->write(lpBytes, cbBytes);
}

// Takes ownership: hFile is gone afterwards, whatever the result.
BOOL CommitStateFile(HSTATEFILE hFile) {
    std::unique_ptr<platform::StateFileWriter> file{hFile};
    return file != nullptr && file->commit();
}
