// A book's file: streams made on it read the file it was opened from whatever becomes of its
// name, its descriptor stays open while any holder of it does and closes with the last, and
// threads read it at once while its holders come and go.
#include "platform/files/bytestream.h"
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(BYTESTREAM stream) {
    std::string bytes;
    for (int b; (b = ReadByte(stream)) != -1;)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

std::string ReadBook(HBOOKFILE book) {
    BYTESTREAM stream = OpenBookStream(book);
    std::string bytes = ReadAll(stream);
    CloseByteStream(stream);
    return bytes;
}

// This process's descriptors on the file at `path`, or on the one that stood there before
// ("path (deleted)").
int DescriptorsOn(const std::string& path) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (fs::read_symlink(entry.path(), error).string().starts_with(path) && !error)
            ++count;
    }
    return count;
}

struct NameChange {
    const char* what;
    std::function<void(const fs::path&)> change;
    std::string read; // what a stream made after it reads
};

const NameChange kNameChanges[] = {
    {"renamed over",
     [](const fs::path& p) {
         std::ofstream(p.string() + ".new", std::ios::binary) << "other bytes";
         fs::rename(p.string() + ".new", p);
     },
     "the book's bytes"},
    {"deleted", [](const fs::path& p) { fs::remove(p); }, "the book's bytes"},
    {"made unreadable", [](const fs::path& p) { fs::permissions(p, fs::perms::none); },
     "the book's bytes"},
    {"renamed away", [](const fs::path& p) { fs::rename(p, p.string() + ".old"); },
     "the book's bytes"},
    {"cut short in place", [](const fs::path& p) { fs::resize_file(p, 3); }, "the"},
    {"rewritten in place",
     [](const fs::path& p) {
         std::fstream(p, std::ios::binary | std::ios::in | std::ios::out) << "THE";
     },
     "THE book's bytes"},
};

TEST(BookFile, StreamsReadTheFileOpenedWhateverBecomesOfItsName) {
    for (const NameChange& c : kNameChanges) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        const std::string path = dir.write("book.gb", "the book's bytes");
        HBOOKFILE book = OpenBookFile(path.c_str());
        ASSERT_NE(book, nullptr);
        c.change(path);
        EXPECT_EQ(ReadBook(book), c.read);
        CloseBookFile(book);
    }
}

TEST(BookFile, OnlyARegularFileOpensAndNoneReadsEmpty) {
    testing_support::TempDir dir;
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path :
         {fifo, dir.path().string(), (dir.path() / "missing").string(), std::string("/dev/zero")})
        EXPECT_EQ(OpenBookFile(path.c_str()), nullptr) << path;
    EXPECT_EQ(ShareBookFile(nullptr), nullptr);
    EXPECT_EQ(ReadBook(nullptr), "");
    CloseBookFile(nullptr);
}

// Whichever of the book, a share of it and a stream made on it goes last closes the
// descriptor, and only that one.
TEST(BookFile, TheDescriptorClosesWithItsLastHolder) {
    testing_support::TempDir dir;
    const std::string path = dir.write("book.gb", "text");
    for (const int last : {0, 1, 2}) {
        SCOPED_TRACE("last holder " + std::to_string(last));
        HBOOKFILE book = OpenBookFile(path.c_str());
        HBOOKFILE share = ShareBookFile(book);
        BYTESTREAM stream = OpenBookStream(book);
        EXPECT_EQ(DescriptorsOn(path), 1) << "one descriptor for all three";
        const std::function<void()> letGo[] = {[&] { CloseBookFile(book); },
                                               [&] { CloseBookFile(share); },
                                               [&] { CloseByteStream(stream); }};
        for (int n = 0; n < 3; ++n)
            if (n != last) {
                letGo[n]();
                EXPECT_EQ(DescriptorsOn(path), 1);
            }
        if (last == 2)
            EXPECT_EQ(ReadAll(stream), "text") << "the stream still reads";
        letGo[last]();
        EXPECT_EQ(DescriptorsOn(path), 0);
    }
}

// As the passes read beside the loop: each thread on a share of its own, the book closed while
// they read.
TEST(BookFile, ThreadsReadAtOnceWhileTheBookIsClosed) {
    testing_support::TempDir dir;
    std::string bytes;
    for (int i = 0; i < (1 << 20); ++i)
        bytes.push_back(static_cast<char>(i * 13 % 251));
    const std::string path = dir.write("book.gb", bytes);
    HBOOKFILE book = OpenBookFile(path.c_str());
    std::vector<std::string> read(4);
    std::vector<std::thread> readers;
    for (std::string& into : read)
        readers.emplace_back([share = ShareBookFile(book), &into] {
            for (int pass = 0; pass < 8; ++pass)
                into = ReadBook(share);
            CloseBookFile(share);
        });
    CloseBookFile(book);
    for (std::thread& reader : readers)
        reader.join();
    for (const std::string& got : read)
        EXPECT_TRUE(got == bytes);
    EXPECT_EQ(DescriptorsOn(path), 0);
}

} // namespace
