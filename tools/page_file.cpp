#include "tools/page_file.h"

#include "platform/headless/png_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace render {

namespace fs = std::filesystem;

namespace {

std::string reason(int error) {
    return error == 0 ? "cannot be written" : std::strerror(error);
}

// The page into an open descriptor, which is closed; errno tells a failure.
bool writeAndClose(int descriptor, const platform::ImageView& image, bool toDisk) {
    std::FILE* file = ::fdopen(descriptor, "wb");
    if (file == nullptr) {
        const int error = errno;
        ::close(descriptor);
        errno = error;
        return false;
    }
    bool written = platform::WritePng(file, image) && (!toDisk || ::fsync(::fileno(file)) == 0);
    const int error = errno;
    // A file system may report a failed write only when the file is closed.
    if (std::fclose(file) != 0 && written)
        return false;
    errno = error;
    return written;
}

// The name a page of `pageName` replaces: the file at the end of its symbolic links, so that a
// link to a page stays a link and its page is renewed. Each link is read from the folder it
// stands in, as the system reads it.
std::optional<fs::path> destinationOf(const std::string& pageName) {
    fs::path destination = pageName;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(destination, error)))
            return destination;
        const fs::path target = fs::read_symlink(destination, error);
        if (error)
            return std::nullopt;
        destination = target.is_absolute() ? target : destination.parent_path() / target;
    }
    errno = ELOOP;
    return std::nullopt;
}

// A new file beside `destination`, made by this process alone and with the mode any new file
// gets; removed when dropped unless it has been put in place.
class PageBeside {
  public:
    explicit PageBeside(const fs::path& destination) : destination_(destination) {
        const fs::path folder = destination.has_parent_path() ? destination.parent_path() : ".";
        // A name near the system's longest stays within it once marked as temporary.
        const std::string name = destination.filename().string().substr(0, 200);
        std::random_device seed;
        std::mt19937 dice(seed());
        std::uniform_int_distribution<int> letter(0, 25);
        for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
            std::string mark;
            for (int k = 0; k < 8; ++k)
                mark += static_cast<char>('a' + letter(dice));
            path_ = folder / ("." + name + "." + mark);
            descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (descriptor_ < 0 && errno != EEXIST)
                break;
        }
    }
    ~PageBeside() {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    PageBeside(const PageBeside&) = delete;
    PageBeside& operator=(const PageBeside&) = delete;

    // The page written, flushed to the disk, and renamed over the destination; errno tells a
    // failure.
    bool putInPlace(const platform::ImageView& image) {
        if (descriptor_ < 0)
            return false;
        const int descriptor = descriptor_;
        descriptor_ = -1;
        if (!writeAndClose(descriptor, image, true) ||
            ::rename(path_.c_str(), destination_.c_str()) != 0)
            return false;
        path_.clear();
        return true;
    }

  private:
    fs::path destination_, path_;
    int descriptor_ = -1;
};

} // namespace

bool SameFile(const std::string& first, const std::string& second) {
    struct stat one, other;
    return ::stat(first.c_str(), &one) == 0 && ::stat(second.c_str(), &other) == 0 &&
           one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

std::optional<std::string> WritePage(const std::string& pageName,
                                     const platform::ImageView& image) {
    errno = 0;
    struct stat info;
    if (::stat(pageName.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        if (S_ISDIR(info.st_mode))
            return "is a folder";
        const int descriptor = ::open(pageName.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (descriptor >= 0 && writeAndClose(descriptor, image, false))
            return std::nullopt;
        return reason(errno);
    }
    const auto destination = destinationOf(pageName);
    if (!destination)
        return reason(errno);
    // An older file keeps what its mode protects it from: one this process may not write is not
    // replaced either, as writing over it would not have been.
    if (::faccessat(AT_FDCWD, destination->c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
        return reason(errno);
    PageBeside page(*destination);
    if (page.putInPlace(image))
        return std::nullopt;
    return reason(errno);
}

} // namespace render
