/*
 * Measures, decodes and displays UTF-8 in names that may hold arbitrary bytes. sequenceLength is
 * the strict check that the rest builds on: characterLength turns its 0 into a step of one byte,
 * and readable escapes what it rejects.
 */
#include "files/utf8.h"

namespace platform::utf8 {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The range the second byte must fall in after this lead byte, which is where overlong forms,
// surrogates and code points past U+10FFFF are told apart.
struct LeadRule {
    // 0 marks a byte that cannot start a sequence.
    std::size_t length = 0;
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
};

// The narrowed cases come before the general E1 to EF range, which would otherwise take ED and let
// surrogates through: ED A0 80 would be U+D800.
LeadRule ruleFor(unsigned char lead) {
    if (lead < 0x80)
        return {1};
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    return {0};
}

} // namespace

std::size_t sequenceLength(std::string_view bytes) {
    if (bytes.empty())
        return 0;
    const LeadRule rule = ruleFor(static_cast<unsigned char>(bytes[0]));
    // A sequence cut off by the end of the text is rejected here, which also keeps the reads below
    // within bounds.
    if (rule.length == 0 || bytes.size() < rule.length)
        return 0;
    if (rule.length == 1)
        return 1;
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (second < rule.secondLow || second > rule.secondHigh)
        return 0;
    for (std::size_t i = 2; i < rule.length; ++i)
        if (!isContinuation(static_cast<unsigned char>(bytes[i])))
            return 0;
    return rule.length;
}

std::size_t characterLength(std::string_view bytes) {
    if (bytes.empty())
        return 0;
    const std::size_t length = sequenceLength(bytes);
    return length == 0 ? 1 : length;
}

// Expects a sequence that sequenceLength accepted, since only the size is checked here. The size
// picks the mask for the lead's payload bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
char32_t decode(std::string_view sequence) {
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    if (sequence.empty() || sequence.size() > 4)
        return 0;
    char32_t codePoint = static_cast<unsigned char>(sequence[0]) & kLeadMask[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return codePoint;
}

std::string escapedByte(unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {'\\', 'x', kHex[byte >> 4], kHex[byte & 0x0F]};
}

std::string readable(std::string_view name) {
    std::string shown;
    shown.reserve(name.size());
    while (!name.empty()) {
        const std::size_t length = sequenceLength(name);
        // An invalid sequence gives up just its first byte, so a valid character right behind it
        // is still shown: FF 41 becomes "\xFFA".
        const std::string_view character = name.substr(0, length == 0 ? 1 : length);
        if (length != 0 && !isControl(decode(character)))
            shown += character;
        else
            for (char byte : character)
                shown += escapedByte(static_cast<unsigned char>(byte));
        name.remove_prefix(character.size());
    }
    return shown;
}

} // namespace platform::utf8
