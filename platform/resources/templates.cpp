/*
 * Reads menus, dialogs and accelerator tables from line-based text held in resources. A loader
 * fetches the text and hands it to its parser, which drops blank and comment lines and takes the
 * rest apart field by field from left to right, so the order of the reads is the format. Parsing
 * is all or nothing: one bad field, range or leftover word gives an empty result, the same as for
 * a resource that is not there.
 */
#include "resources/templates.h"

#include "resources/resources.h"

#include <charconv>

namespace platform {

namespace {

constexpr WORD kPopup = 0x10; // MF_POPUP
constexpr WORD kEnd = 0x80;   // MF_END

// One line of a template, taken apart into words, numbers and quoted strings.
class Fields {
  public:
    // Holds only a view of the line, and each successful read moves its front forward. The text
    // must outlive the object.
    explicit Fields(std::string_view line) : rest_(line) {}

    bool atEnd() {
        skipSpace();
        return rest_.empty() || rest_.front() == '#';
    }
    std::optional<std::string> word() {
        skipSpace();
        std::size_t length = 0;
        while (length < rest_.size() && !isSpace(rest_[length]))
            ++length;
        // A quote or # at the front is refused without consuming anything, so a caption cannot be
        // taken for a word. Further inside a word both are ordinary characters.
        if (length == 0 || rest_.front() == '"' || rest_.front() == '#')
            return std::nullopt;
        std::string result(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return result;
    }
    // Decimal or 0x hexadecimal, optionally negative.
    std::optional<long long> number() {
        auto text = word();
        if (!text)
            return std::nullopt;
        std::string_view digits = *text;
        const bool negative = !digits.empty() && digits.front() == '-';
        if (negative)
            digits.remove_prefix(1);
        int base = 10;
        // A bare "0x" stays decimal and then fails below, because its x is left over. "-0x10"
        // gives -16, the sign having been taken off first.
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
            digits.remove_prefix(2);
            base = 16;
        }
        long long value = 0;
        auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
        // The whole word must be digits: "12ab" stops early and is refused, as is a value too
        // large for long long.
        if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
            return std::nullopt;
        return negative ? -value : value;
    }
    // "text" with \" \\ and \xNN.
    std::optional<std::string> quoted() {
        skipSpace();
        if (rest_.empty() || rest_.front() != '"')
            return std::nullopt;
        std::string result;
        std::size_t i = 1;
        for (; i < rest_.size() && rest_[i] != '"'; ++i) {
            if (rest_[i] != '\\') {
                result.push_back(rest_[i]);
                continue;
            }
            if (++i == rest_.size())
                return std::nullopt;
            if (rest_[i] == 'x') {
                // Both hex digits must lie within the line before from_chars is given their range.
                if (i + 2 >= rest_.size())
                    return std::nullopt;
                int byte = 0;
                auto [end, error] =
                    std::from_chars(rest_.data() + i + 1, rest_.data() + i + 3, byte, 16);
                if (error != std::errc() || end != rest_.data() + i + 3)
                    return std::nullopt;
                result.push_back(static_cast<char>(byte));
                // Steps onto the second digit; the loop's own increment then passes it. \x41 thus
                // adds the one byte 0x41.
                i += 2;
            } else {
                // Any other escaped character stands for itself, which covers \" and \\.
                result.push_back(rest_[i]);
            }
        }
        // The line ran out before a closing quote.
        if (i == rest_.size())
            return std::nullopt;
        rest_.remove_prefix(i + 1);
        return result;
    }

  private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
    void skipSpace() {
        while (!rest_.empty() && isSpace(rest_.front()))
            rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

// The lines are views into the text, not copies. A last line without a newline counts too, and a
// carriage return before the newline is skipped later as space.
std::vector<std::string_view> MeaningfulLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        const auto line = text.substr(0, newline);
        if (!Fields(line).atEnd())
            lines.push_back(line);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    }
    return lines;
}

// Checked before each cast to WORD, which would otherwise turn 0x10000 into 0.
bool InWordRange(long long value) {
    return value >= 0 && value <= 0xFFFF;
}
// False for a number that could not be read, so callers may dereference once this has passed.
bool InShortRange(const std::optional<long long>& value) {
    return value && *value >= -32768 && *value <= 32767;
}
bool InStyleRange(const std::optional<long long>& value) {
    return value && *value >= 0 && *value <= 0xFFFFFFFFLL;
}

// Reads items up to and including the one marked MF_END, descending into popups.
bool ReadMenuLevel(const std::vector<std::string_view>& lines, std::size_t& next,
                   std::vector<MenuItemTemplate>& level, int depth) {
    if (depth > 8) // no real menu nests this deep; a runaway template stops here
        return false;
    while (next < lines.size()) {
        // The position is shared with the recursive calls, so after a popup's items the outer
        // level goes on at the line that follows them.
        Fields fields(lines[next++]);
        const auto kind = fields.word();
        const auto flags = fields.number();
        if (!kind || !flags || !InWordRange(*flags))
            return false;
        MenuItemTemplate item;
        item.flags = static_cast<WORD>(*flags);
        if (*kind == "ITEM") {
            const auto id = fields.number();
            // The popup flag must agree with the keyword: an ITEM may not carry it and a POPUP
            // must.
            if (!id || !InWordRange(*id) || (item.flags & kPopup))
                return false;
            item.id = static_cast<WORD>(*id);
        } else if (*kind != "POPUP" || !(item.flags & kPopup)) {
            return false;
        }
        const auto text = fields.quoted();
        if (!text || !fields.atEnd())
            return false;
        item.text = *text;
        // A popup's items are read even when the popup itself ends its level: flags 0x90 mean
        // popup and last, so its items follow first and the level closes below.
        if ((item.flags & kPopup) && !ReadMenuLevel(lines, next, item.items, depth + 1))
            return false;
        // The end mark is read from the stored item, since the local one has been moved from.
        level.push_back(std::move(item));
        if (level.back().flags & kEnd)
            return true;
    }
    return false; // the level never ended
}

std::optional<std::string_view> ResourceText(HINSTANCE instance, LPCSTR name, LPCSTR type) {
    const HRSRC info = FindResource(instance, name, type);
    const void* bytes = LockResource(LoadResource(instance, info));
    if (bytes == nullptr)
        return std::nullopt;
    // The length comes from the table, so the text needs no terminating zero. The view stays valid
    // because resource bytes stay in place for the life of the process.
    return std::string_view(static_cast<const char*>(bytes), SizeofResource(instance, info));
}

} // namespace

std::optional<std::vector<MenuItemTemplate>> ParseMenuTemplate(std::string_view text) {
    const auto lines = MeaningfulLines(text);
    std::vector<MenuItemTemplate> bar;
    std::size_t next = 0;
    // Lines left over after the bar's last item make the template invalid, and so does a text with
    // no items, where no end mark is found.
    if (!ReadMenuLevel(lines, next, bar, 0) || next != lines.size())
        return std::nullopt;
    return bar;
}

std::optional<DialogTemplate> ParseDialogTemplate(std::string_view text) {
    const auto lines = MeaningfulLines(text);
    if (lines.empty())
        return std::nullopt;
    DialogTemplate dialog;
    Fields head(lines[0]);
    const auto kind = head.word();
    // Each read takes the next field, so these must stay in this order. Failures are gathered and
    // tested together below.
    const auto x = head.number(), y = head.number(), cx = head.number(), cy = head.number();
    const auto style = head.number();
    const auto caption = head.quoted();
    // An empty optional compares unequal to the keyword, so a missing first word fails here too.
    if (kind != "DIALOG" || !InShortRange(x) || !InShortRange(y) || !InShortRange(cx) ||
        !InShortRange(cy) || !InStyleRange(style) || !caption || !head.atEnd())
        return std::nullopt;
    dialog = {static_cast<int>(*x),
              static_cast<int>(*y),
              static_cast<int>(*cx),
              static_cast<int>(*cy),
              static_cast<DWORD>(*style),
              *caption,
              {}};
    // Controls keep the order of their lines. A dialog with none is accepted.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        Fields fields(lines[i]);
        const auto control = fields.word();
        const auto className = fields.word();
        const auto id = fields.number();
        const auto itemText = fields.quoted();
        const auto ix = fields.number(), iy = fields.number();
        const auto icx = fields.number(), icy = fields.number();
        const auto itemStyle = fields.number();
        // The id may be negative, down to -32768, unlike a menu or accelerator id.
        if (control != "CONTROL" || !className || !InShortRange(id) || !itemText ||
            !InShortRange(ix) || !InShortRange(iy) || !InShortRange(icx) || !InShortRange(icy) ||
            !InStyleRange(itemStyle) || !fields.atEnd())
            return std::nullopt;
        dialog.items.push_back({*className, static_cast<int>(*id), *itemText, static_cast<int>(*ix),
                                static_cast<int>(*iy), static_cast<int>(*icx),
                                static_cast<int>(*icy), static_cast<DWORD>(*itemStyle)});
    }
    return dialog;
}

// Only the flags Windows defines for an accelerator; a key is a virtual-key code.
constexpr long long kAcceleratorFlags = 0x01 | 0x02 | 0x04 | 0x08 | 0x10;

std::optional<std::vector<AcceleratorTemplate>> ParseAcceleratorTemplate(std::string_view text) {
    std::vector<AcceleratorTemplate> table;
    for (const std::string_view line : MeaningfulLines(text)) {
        Fields fields(line);
        const auto kind = fields.word();
        const auto flags = fields.number(), key = fields.number(), id = fields.number();
        // The mask is 0x1F, so 0x20 is refused, and so is a negative number, whose high bits are
        // set.
        if (kind != "KEY" || !flags || (*flags & ~kAcceleratorFlags) != 0 || !key || *key < 1 ||
            *key > 0xFF || !id || !InWordRange(*id) || !fields.atEnd())
            return std::nullopt;
        table.push_back(
            {static_cast<WORD>(*flags), static_cast<WORD>(*key), static_cast<WORD>(*id)});
    }
    // Unlike a dialog without controls, a table without keys counts as malformed.
    if (table.empty())
        return std::nullopt;
    return table;
}

std::optional<std::vector<MenuItemTemplate>> LoadMenuTemplate(HINSTANCE instance, LPCSTR name) {
    const auto text = ResourceText(instance, name, "MENU");
    return text ? ParseMenuTemplate(*text) : std::nullopt;
}

std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE instance, LPCSTR name) {
    const auto text = ResourceText(instance, name, "DIALOG");
    return text ? ParseDialogTemplate(*text) : std::nullopt;
}

std::optional<std::vector<AcceleratorTemplate>> LoadAcceleratorTemplate(HINSTANCE instance,
                                                                        LPCSTR name) {
    const auto text = ResourceText(instance, name, "ACCELERATORS");
    return text ? ParseAcceleratorTemplate(*text) : std::nullopt;
}

} // namespace platform
