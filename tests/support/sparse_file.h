// Files as large as a book can get that cost no disk: a hole of zeros with a few pieces of text
// written where a test wants them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Two gibibytes less one byte: the first offset a signed 32-bit count cannot pass.
constexpr std::int64_t kTwoGibibytesLessOne = 2147483647;

struct FilePiece {
    std::int64_t offset;
    std::string bytes;
};

// Makes `path` a file of `size` bytes, zeros but for `pieces`.
void WriteSparseFile(const std::string& path, std::int64_t size,
                     const std::vector<FilePiece>& pieces);

} // namespace testing_support
