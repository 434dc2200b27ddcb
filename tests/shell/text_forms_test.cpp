// One text in each form a file of today may have, GB2312 with LF line ends, UTF-8 with or
// without the byte order mark and CR, and UTF-16 either way, against the same text as a GB2312 file
// with CR LF line ends, in the whole program: both are opened in one run, paged through at three
// widths with the keys and the scroll bar, searched and copied from, and every screen of the
// window, every match and the copied text must be the same. The screens must also be the text's
// own, known by construction, so that both being wrong alike fails too. Then files that look like
// those but whose first line end is a CR pair must read as the CR pair files always have.
#include "tests/shell/program_fixture.h"

#include "layout/openbook.h"
#include "platform/files/winnls.h"
#include "shell/resource.h"
#include "tests/support/case_names.h"
#include "tests/support/reader_moves.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using program_testing::Characters;
using program_testing::Hanzi;
using program_testing::KnownText;
using testing_support::Move;

// The GB2312 bytes of a text as UTF-8, converted as the program converts what it copies.
std::string Utf8Of(const std::string& gb2312) {
    const int count = static_cast<int>(gb2312.size());
    std::u16string wide(static_cast<std::size_t>(count), u'\0');
    const int units = MultiByteToWideChar(CP_GB2312, MB_ERR_INVALID_CHARS, gb2312.data(), count,
                                          wide.data(), count);
    if (count > 0 && units == 0)
        throw std::invalid_argument("not GB2312: " + gb2312);
    std::string utf8(static_cast<std::size_t>(units) * 3, '\0');
    utf8.resize(static_cast<std::size_t>(
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, utf8.data(),
                            static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
}

// Hanzi the text is made of, and two kept apart from them to be searched for.
constexpr int kHanziInText = 3400;
const Characters kNeedle = {Hanzi(3500), Hanzi(3501)};
// Full-width punctuation whose Unicode form no table disputes, and a full-width letter.
const Characters kPunctuation = {"\xA3\xAC", "\xA1\xA3", "\xA1\xA2", "\xA1\xB0", "\xA1\xB1",
                                 "\xA3\xA1", "\xA3\xBF", "\xA1\xB6", "\xA1\xB7", "\xA3\xC1"};
// ASCII drawn in full width, and the three the design draws otherwise.
const std::string kAscii = "Ab9z ^~";

// Text lines of every length the three widths care about: empty, one, a screen line exactly
// (17, 40, 64), just under and over, several wraps; the needle at a line's start, across a wrap
// at 17 characters a line, and at a line's end.
std::vector<Characters> TextLines() {
    const int lengths[] = {5, 17, 0, 40, 23, 64, 130, 34, 1, 63, 65, 12, 0, 80, 128, 41};
    std::vector<Characters> lines;
    for (int n = 0; n < 48; ++n) {
        Characters line;
        const int length = lengths[n % std::size(lengths)];
        for (int k = 0; k < length; ++k) {
            const int kind = (n * 31 + k * 7) % 10;
            if (kind < 6)
                line.push_back(Hanzi((n * 97 + k) % kHanziInText));
            else if (kind < 8)
                line.push_back(kPunctuation[static_cast<std::size_t>(n + k) % kPunctuation.size()]);
            else
                line.push_back(
                    std::string(1, kAscii[static_cast<std::size_t>(n * 3 + k) % kAscii.size()]));
        }
        lines.push_back(line);
    }
    const auto plant = [&](int line, int at) {
        auto& characters = lines[static_cast<std::size_t>(line)];
        characters.insert(characters.begin() + at, kNeedle.begin(), kNeedle.end());
    };
    plant(1, 0);
    plant(6, 16); // characters 16 and 17: over the wrap at 17
    plant(38, static_cast<int>(lines[38].size()));
    return lines;
}

enum class Utf16 { None, Le, Be };

// A form of the text on disk; in UTF-16 always with its byte order mark.
struct Form {
    const char* what;
    bool utf8, crlf, mark;
    Utf16 utf16 = Utf16::None;
};

// UTF-8 text as UTF-16 in the byte order asked for.
std::string Utf16Of(const std::string& utf8, Utf16 order) {
    std::u16string wide(utf8.size(), u'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                            static_cast<int>(wide.size()))));
    std::string bytes;
    for (const char16_t unit : wide) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += order == Utf16::Be ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

const Form kOtherForms[] = {
    {"GB2312 with LF line ends", false, false, false},
    {"UTF-8 with LF line ends", true, false, false},
    {"UTF-8 with CR LF line ends", true, true, false},
    {"UTF-8 with the byte order mark", true, false, true},
    {"UTF-8 with the byte order mark and CR LF line ends", true, true, true},
    {"UTF-16 LE", true, false, true, Utf16::Le},
    {"UTF-16 BE with CR LF line ends", true, true, true, Utf16::Be},
};
const Form kDosForm = {"GB2312 with CR LF line ends", false, true, false};

void PrintTo(const Form& form, std::ostream* os) {
    *os << form.what;
}

// The text as a run of pieces, each a character or a line end, with what Copy gives for each,
// and where each piece begins in a file of a form: so that a place on the screen, a match and a
// copied stretch can all be told in pieces, whatever the form.
struct Model {
    std::vector<std::string> copied;               // each piece as Copy gives it
    std::vector<std::string> gb2312;               // each character's bytes; empty for a line end
    std::vector<std::size_t> lineStart, lineChars; // each screen line at kCopyWidth

    static constexpr std::size_t kCopyWidth = 17;

    explicit Model(const std::vector<Characters>& lines) {
        for (const Characters& line : lines) {
            // L characters make L / W + 1 screen lines, the last of them the L % W left over,
            // none when L is a multiple of W: then the line end has a screen line of its own.
            const std::size_t count = line.size() / kCopyWidth + 1;
            for (std::size_t s = 0; s < count; ++s) {
                lineStart.push_back(copied.size());
                const std::size_t n = s + 1 < count ? kCopyWidth : line.size() - s * kCopyWidth;
                lineChars.push_back(n);
                for (std::size_t i = 0; i < n; ++i) {
                    copied.push_back(Utf8Of(line[s * kCopyWidth + i]));
                    gb2312.push_back(line[s * kCopyWidth + i]);
                }
            }
            copied.push_back("\n");
            gb2312.emplace_back();
        }
    }

    static std::string mark(const Form& form) {
        if (form.utf16 != Utf16::None)
            return Utf16Of("\xEF\xBB\xBF", form.utf16);
        return form.mark ? "\xEF\xBB\xBF" : "";
    }
    // The bytes of piece k in the form.
    std::string piece(const Form& form, std::size_t k) const {
        const std::string bytes =
            gb2312[k].empty() ? (form.crlf ? "\r\n" : "\n") : (form.utf8 ? copied[k] : gb2312[k]);
        return form.utf16 == Utf16::None ? bytes : Utf16Of(bytes, form.utf16);
    }
    std::string file(const Form& form) const {
        std::string bytes = mark(form);
        for (std::size_t k = 0; k < gb2312.size(); ++k)
            bytes += piece(form, k);
        return bytes;
    }
    // Each piece's offset in the file, and the file's end, as the piece that would follow.
    std::map<std::int32_t, std::size_t> pieceAt(const Form& form) const {
        std::map<std::int32_t, std::size_t> at;
        auto offset = static_cast<std::int32_t>(mark(form).size());
        for (std::size_t k = 0; k < gb2312.size(); ++k) {
            at[offset] = k;
            offset += static_cast<std::int32_t>(piece(form, k).size());
        }
        at[offset] = gb2312.size();
        return at;
    }

    // A press at a cell of a screen line at kCopyWidth stands for the character there, or for
    // the line's end when past its last character.
    std::size_t at(int screenLine, int cell) const {
        const auto s = static_cast<std::size_t>(screenLine);
        return lineStart[s] + std::min<std::size_t>(static_cast<std::size_t>(cell), lineChars[s]);
    }
    std::string between(std::size_t a, std::size_t b) const {
        std::string text;
        for (std::size_t k = a; k < b; ++k)
            text += copied[k];
        return text;
    }
    // Where the needle is, in pieces: its first character and the piece after it.
    std::vector<std::pair<std::size_t, std::size_t>> needles() const {
        std::vector<std::pair<std::size_t, std::size_t>> found;
        for (std::size_t k = 0; k + kNeedle.size() <= gb2312.size(); ++k)
            if (std::equal(kNeedle.begin(), kNeedle.end(), gb2312.begin() + k))
                found.emplace_back(k, k + kNeedle.size());
        return found;
    }
};

enum class Hand { Key, BarLineUp, BarLineDown, BarPageUp, BarPageDown, ThumbToEnd };

struct Gesture {
    const char* name;
    Hand hand;
    Move move;
    int vk = 0;
    unsigned modifiers = 0;
};

const Gesture kGestures[] = {
    {"Page Down", Hand::Key, Move::PageDown, VK_NEXT},
    {"Space", Hand::Key, Move::PageDown, VK_SPACE},
    {"Down", Hand::Key, Move::LineDown, VK_DOWN},
    {"the down arrow", Hand::BarLineDown, Move::LineDown},
    {"the shaft below the thumb", Hand::BarPageDown, Move::PageDown},
    {"End", Hand::Key, Move::Last, VK_END},
    {"Up", Hand::Key, Move::LineUp, VK_UP},
    {"the shaft above the thumb", Hand::BarPageUp, Move::PageUp},
    {"Shift+Space", Hand::Key, Move::PageUp, VK_SPACE, platform::ModShift},
    {"the up arrow", Hand::BarLineUp, Move::LineUp},
    {"Home", Hand::Key, Move::First, VK_HOME},
    {"the thumb dragged to the end", Hand::ThumbToEnd, Move::Last},
    {"Page Up", Hand::Key, Move::PageUp, VK_PRIOR},
    {"Ctrl+Home", Hand::Key, Move::First, VK_HOME, platform::ModControl},
};

// Window sizes of 17, 40 and 64 characters a line (the last held at 64), ten lines high.
struct WindowSize {
    int width, height;
};
const WindowSize kWindows[] = {{300, 200}, {660, 200}, {1100, 200}};

// What a run saw of one file: the window's pixels after every move, the marks of the searches
// in pieces, and the copied text.
struct Seen {
    struct Shot {
        std::string what;
        int width, height;
        std::vector<std::uint32_t> pixels;
    };
    std::vector<Shot> shots;
    std::vector<std::pair<std::size_t, std::size_t>> marks;
    std::string copied;
};

constexpr std::size_t kNoPiece = static_cast<std::size_t>(-1);

class SameText : public program_testing::ProgramTest, public ::testing::WithParamInterface<Form> {
  protected:
    SameText() : lines_(TextLines()), model_(lines_) {
        for (const Characters& line : lines_)
            book_.line(line);
    }
    // Each test starts as the program does, with nothing marked.
    void SetUp() override {
        ProgramTest::SetUp();
        ClearMark();
    }

    // The steps that look at one file, opened already, through everything a reader does.
    void readThrough(const Form& form, Seen& seen) {
        for (const WindowSize window : kWindows) {
            then([this, window] {
                platform::ResizeWindow(backend(), mainWindow(), window.width, window.height);
            });
            auto top = std::make_shared<int>(0);
            look(form, seen, top, "the first screen");
            for (const Gesture& gesture : kGestures) {
                perform(gesture);
                then([this, gesture, top] {
                    *top =
                        testing_support::TopAfter(gesture.move, *top, linesShown(), lastTop(book_));
                });
                look(form, seen, top, gesture.name);
            }
        }
        then([this] { platform::ResizeWindow(backend(), mainWindow(), 300, 200); });
        search(form, seen);
        copy(seen);
    }

    // The screen must be the text's own from `top` on, the thumb there; the window is kept.
    void look(const Form& form, Seen& seen, std::shared_ptr<int> top, const std::string& what) {
        then([this, &form, &seen, top, what] {
            const std::string where = std::string(form.what) + ", " +
                                      std::to_string(charsPerLineShown()) + " a line, after " +
                                      what;
            EXPECT_EQ(differenceFromText(book_, *top), "") << where;
            EXPECT_EQ(GetScrollPos(mainWindow(), SB_VERT), *top) << where;
            seen.shots.push_back(shot(where));
        });
    }
    Seen::Shot shot(const std::string& what) const {
        const auto* record = backend().record(backend().mainWindow());
        Seen::Shot taken{what, record->pixels.width(), record->pixels.height(), {}};
        taken.pixels.assign(record->pixels.data(),
                            record->pixels.data() + static_cast<std::size_t>(taken.width) *
                                                        static_cast<std::size_t>(taken.height));
        return taken;
    }

    // Find the needle, then Find Next past the last one (on from the top), then Find Previous
    // before the first (on from the end).
    void search(const Form& form, Seen& seen) {
        then([this] { PostMessage(mainWindow(), WM_COMMAND, IDM_FIND, 0); });
        then([this] {
            ASSERT_NE(activeWindow(), mainWindow()) << "the Find dialog is up";
            retype(model_.between(model_.needles()[0].first, model_.needles()[0].second));
        });
        then([this] { key(VK_RETURN); });
        const WORD next[] = {IDM_FINDNEXT, IDM_FINDNEXT, IDM_FINDNEXT, IDM_FINDPREV, 0};
        for (const WORD command : next)
            then([this, &form, &seen, command] {
                const auto at = model_.pieceAt(form);
                const auto piece = [&](std::int32_t offset) {
                    const auto found = at.find(offset);
                    return found == at.end() ? kNoPiece : found->second;
                };
                seen.marks.emplace_back(piece(fpMarkFrom), piece(fpMarkTo));
                seen.shots.push_back(shot(std::string(form.what) + ", after search " +
                                          std::to_string(seen.marks.size())));
                if (command != 0)
                    PostMessage(mainWindow(), WM_COMMAND, command, 0);
            });
    }

    // A drag from inside a screen line to past the end of a later one, over wraps, line ends and
    // an empty line; then Copy.
    void copy(Seen& seen) {
        then([this] { SendMessage(mainWindow(), WM_VSCROLL, SB_THUMBPOSITION, 0); });
        then([this] {
            platform::MouseDownClient(backend(), mainWindow(), Cell(kCopyFrom));
            platform::MouseMoveClient(backend(), mainWindow(), Cell(kCopyTo));
            platform::MouseUpClient(backend(), mainWindow(), Cell(kCopyTo));
        });
        then([this, &seen] {
            SendMessage(mainWindow(), WM_COMMAND, IDM_COPY, 0);
            seen.copied = backend().clipboardText();
        });
    }
    static constexpr POINT kCopyFrom = {3, 1}, kCopyTo = {16, 8}; // cell, screen line
    static POINT Cell(POINT cell) { return {cell.x * 16 + 8, cell.y * 18 + 9}; }

    void perform(const Gesture& gesture) {
        using platform::ScrollBarZone;
        switch (gesture.hand) {
        case Hand::Key:
            return then([this, gesture] { key(gesture.vk, gesture.modifiers); });
        case Hand::BarLineUp:
            return then([this] { clickBar(ScrollBarZone::LineUp); });
        case Hand::BarLineDown:
            return then([this] { clickBar(ScrollBarZone::LineDown); });
        case Hand::BarPageUp:
            return then([this] { clickBar(ScrollBarZone::PageUp); });
        case Hand::BarPageDown:
            return then([this] { clickBar(ScrollBarZone::PageDown); });
        case Hand::ThumbToEnd: {
            auto held = std::make_shared<POINT>();
            then([this, held] { dragThumb(true, *held); });
            return then([this, held] { releaseMain(*held); });
        }
        }
    }

    const std::vector<Characters> lines_;
    const Model model_;
    KnownText book_;
};

TEST_P(SameText, ShowsTheScreensFindsTheMatchesAndCopiesTheTextOfTheCrLfGb2312File) {
    const Form& form = GetParam();
    dir.write("book.gb", model_.file(kDosForm));
    const std::string other = dir.write("other.txt", model_.file(form));
    Seen dos, seen;
    then([this] { key(VK_RETURN); }); // the startup box
    readThrough(kDosForm, dos);
    then([this, other] {
        const auto at = platform::ClientToNative(mainWindow(), {40, 40});
        ASSERT_TRUE(at);
        backend().dropFiles(backend().mainWindow(), at->x, at->y, {other});
    });
    then([this] {
        ASSERT_EQ(FileOpen, 1);
        ASSERT_STREQ(FileName, (dir.path() / "other.txt").c_str());
    });
    readThrough(form, seen);
    closeProgram();
    EXPECT_EQ(run("book.gb"), 0);

    // What the text itself says: the needle three times, Find Next past the last one going on
    // from the top, Find Previous before the first from the end, and the stretch dragged over.
    const auto needles = model_.needles();
    ASSERT_EQ(needles.size(), 3u);
    const std::vector<std::pair<std::size_t, std::size_t>> marks = {
        needles[0], needles[1], needles[2], needles[0], needles[2]};
    EXPECT_EQ(dos.marks, marks);
    EXPECT_EQ(seen.marks, marks);
    const std::string dragged =
        model_.between(model_.at(kCopyFrom.y, kCopyFrom.x), model_.at(kCopyTo.y, kCopyTo.x));
    EXPECT_EQ(dos.copied, dragged);
    EXPECT_EQ(seen.copied, dragged);

    ASSERT_EQ(seen.shots.size(), dos.shots.size());
    for (std::size_t n = 0; n < dos.shots.size(); ++n) {
        const Seen::Shot& want = dos.shots[n];
        const Seen::Shot& got = seen.shots[n];
        ASSERT_EQ(got.width, want.width) << got.what;
        ASSERT_EQ(got.height, want.height) << got.what;
        EXPECT_EQ(testing_support::FirstDifference(want.pixels, got.pixels, got.width, got.height),
                  "")
            << got.what << ", against the CR LF file's screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, SameText, ::testing::ValuesIn(kOtherForms),
                         testing_support::CaseNames(kOtherForms, &Form::what));

// Files like those above whose first line end is a CR: each byte after a CR is the CR's, an LF
// anywhere else is a character of its own, drawn blank, and ends no line.
struct DosCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> screenLines; // every screen line drawn
    int entries;
};

const DosCase kDosCases[] = {
    {"an LF alone after the first CR LF",
     "\xD6\xD0"
     "ab\r\ncd\nef\r\n",
     {"\xD6\xD0"
      "ab",
      "cd\nef"},
     3},
    {"LF line ends after a first CR LF",
     "ab\r\n\xD6\xD0\ncd\nef\n",
     {"ab", "\xD6\xD0\ncd\nef\n"},
     2},
    {"pure ASCII, a lone CR taking the letter after it", "ab\r\ncd\rxy\r\n", {"ab", "cd", "y"}, 4},
    {"a lone CR before the first LF", "ab\rcd\nef\r\ngh\r\n", {"ab", "d\nef", "gh"}, 4},
    {"a CR before the first LF, hanzi after it",
     "\xD6\xD0\r\xCE\xC4\xD7\xD6\n\xD6\xD0\r\n",
     {"\xD6\xD0", "\xC4\xD7\xD6\n\xD6\xD0"},
     3},
};

void PrintTo(const DosCase& c, std::ostream* os) {
    *os << c.what;
}

class DosFile : public program_testing::ProgramTest,
                public ::testing::WithParamInterface<DosCase> {};

TEST_P(DosFile, ReadsByItsCrPairs) {
    const DosCase& c = GetParam();
    dir.write("book.gb", c.bytes);
    then([this] { key(VK_RETURN); });
    then([this] { platform::ResizeWindow(backend(), mainWindow(), 300, 200); });
    then([this, &c] {
        ASSERT_GE(charsPerLineShown(), 8) << "no line wraps";
        EXPECT_EQ(nTotalLine, c.entries);
        const platform::Image image = platform::ClientImage(mainWindow());
        EXPECT_EQ(testing_support::FirstDifference(
                      testing_support::PaintedLines(c.screenLines, image.width, image.height),
                      image.pixels, image.width, image.height),
                  "");
    });
    closeProgram();
    EXPECT_EQ(run("book.gb"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DosFile, ::testing::ValuesIn(kDosCases),
                         testing_support::CaseNames(kDosCases, &DosCase::what));

} // namespace
