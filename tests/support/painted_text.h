// What the main window's client must show: each screen line n at y = 18n, cell k at x = 16k, a
// set glyph bit red, everything else white. Built from the file's bytes and the glyph store,
// apart from the paint itself.
#pragma once

#include "platform/wintypes.h"
#include "text/textreading.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

constexpr std::uint32_t kInk = 0xFF0000;
constexpr std::uint32_t kPaper = 0xFFFFFF;

// The glyphs a screen line shows, read from `at` by the rules of the file's reading.
std::vector<const BYTE*> GlyphsOfLine(const std::string& bytes, std::size_t at, int width,
                                      TEXTREADING reading = READ_GB2312);

// The client's pixels, 0x00RRGGBB rows top-down, when it shows `lines` from its top, each the
// bytes of one screen line's characters, and nothing else. Where the lines come from is the
// caller's: whole-program tests know them without the program's line table.
std::vector<std::uint32_t> PaintedLines(const std::vector<std::string>& lines, int width,
                                        int height);

// The client's pixels for `bytes` as the document's file, laid out by the program's own line
// table and view: what the paint alone must make of them.
std::vector<std::uint32_t> ExpectedClient(const std::string& bytes, int width, int height);

// The client's pixels for `bytes` read as `reading`, laid out by `table` (the offset of each
// screen line, ByteWiseTable's) at `charsPerLine`, from its entry `top` on: what the screen
// must show, known without the program's line table.
std::vector<std::uint32_t> ClientFromTable(const std::string& bytes,
                                           const std::vector<std::int32_t>& table, int top,
                                           int charsPerLine, TEXTREADING reading, int width,
                                           int height);

// Empty when `pixels` (width x height) are `expected`; otherwise says where not.
std::string FirstDifference(const std::vector<std::uint32_t>& expected,
                            const std::vector<std::uint32_t>& pixels, int width, int height);

// FirstDifference from ExpectedClient.
std::string DifferenceFromExpected(const std::string& bytes,
                                   const std::vector<std::uint32_t>& pixels, int width, int height);

} // namespace testing_support
