/*
 * Writes temporary files, reads them back a byte at a time through a stream and compares bytes and
 * offsets with what was written. The streams come from one helper, which gives a usable stream
 * even for a path that cannot be read; such a stream is simply at its end. The end shows as -1
 * from ReadByte and does not move the offset. Seeks go both ways and past the end, and a sparse
 * file tries the largest offset.
 */
#include "platform/files/bytestream.h"
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A stream on a book's file of its own, which the stream alone holds open.
BYTESTREAM OpenStream(const char* path) {
    // This object is gone when the function returns, so the stream has to keep the file open
    // without it.
    platform::BookFile book(path);
    return OpenBookStream(&book);
}

std::string ReadAll(BYTESTREAM stream) {
    std::string bytes;
    // The int is tested before it is narrowed: as a char, byte 0xFF could pass for the -1 of the
    // end.
    for (int b; (b = ReadByte(stream)) != -1;)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

TEST(ByteStream, GivesEveryByteUnchangedAndCountsOffsets) {
    testing_support::TempDir dir;
    std::string bytes;
    for (int i = 0; i < 600000; ++i) // several buffers' worth, every byte value
        bytes.push_back(static_cast<char>(i * 7 % 256));
    bytes += "\r\n\x1A\r"; // no text-mode translation, no end at ^Z
    BYTESTREAM stream = OpenStream(dir.write("all.bin", bytes).c_str());
    EXPECT_EQ(StreamOffset(stream), 0);
    EXPECT_EQ(ReadAll(stream), bytes);
    EXPECT_EQ(StreamOffset(stream), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(ReadByte(stream), -1) << "the end stays the end";
    CloseByteStream(stream);
}

TEST(ByteStream, SeeksFromTheStart) {
    testing_support::TempDir dir;
    std::string bytes;
    for (int i = 0; i < 300000; ++i)
        bytes.push_back(static_cast<char>(i % 251));
    BYTESTREAM stream = OpenStream(dir.write("seek.bin", bytes).c_str());
    // Goes backwards, repeats an offset after a read has moved on, and steps across 262144, where
    // the neighbouring bytes are 100 and 99.
    const std::int32_t offsets[] = {299999, 5, 5, 262144, 262143, 0, 150000};
    for (auto offset : offsets) {
        SeekByteStream(stream, offset);
        EXPECT_EQ(ReadByte(stream), static_cast<unsigned char>(bytes[offset])) << offset;
        EXPECT_EQ(StreamOffset(stream), offset + 1);
    }
    SeekByteStream(stream, 300000);
    EXPECT_EQ(ReadByte(stream), -1) << "a seek to the end";
    SeekByteStream(stream, 9000000);
    EXPECT_EQ(ReadByte(stream), -1) << "a seek past the end";
    CloseByteStream(stream);
}

TEST(ByteStream, WhatIsNotARegularReadableFileReadsEmpty) {
    testing_support::TempDir dir;
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string unreadable = dir.write("secret.gb", "text");
    ::chmod(unreadable.c_str(), 0);
    const bool root = ::geteuid() == 0; // root reads whatever the mode says
    const std::string paths[] = {fifo, dir.path().string(), (dir.path() / "missing").string(),
                                 "/dev/zero"};
    for (const auto& path : paths) {
        // One byte is asked for, not the whole, since /dev/zero would never end if it were opened.
        BYTESTREAM stream = OpenStream(path.c_str());
        EXPECT_EQ(ReadByte(stream), -1) << path;
        CloseByteStream(stream);
    }
    BYTESTREAM stream = OpenStream(unreadable.c_str());
    EXPECT_EQ(ReadAll(stream), root ? "text" : "");
    CloseByteStream(stream);
}

TEST(ByteStream, EndsBeforeAnOffsetWouldPassTwoGibibytes) {
    testing_support::TempDir dir;
    const std::string path = dir.write("huge.bin", "");
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, (off_t{1} << 31) + 4096), 0); // sparse: costs no disk
    ::close(fd);
    BYTESTREAM stream = OpenStream(path.c_str());
    // Two reads bring the offset from 2147483645 to INT32_MAX. The file has more bytes, so the -1
    // that follows comes from the offset's limit.
    SeekByteStream(stream, INT32_MAX - 2);
    EXPECT_EQ(ReadByte(stream), 0);
    EXPECT_EQ(ReadByte(stream), 0);
    EXPECT_EQ(StreamOffset(stream), INT32_MAX);
    EXPECT_EQ(ReadByte(stream), -1);
    EXPECT_EQ(StreamOffset(stream), INT32_MAX);
    CloseByteStream(stream);
}

} // namespace
