#include "glyphs/secondstore.h"

#include "glyphs/glyphstore.h"
#include "platform/resources.h"

#include <bit>
#include <cstdint>

HGLOBAL hSecondStore;
const BYTE* lpSecondStore;
// The glyphs before presence word w: where its first character's glyph lies.
static int nGlyphsBefore[nPresenceWords];

static std::uint64_t PresenceWord(int w) {
    std::uint64_t word = 0;
    // Byte 7 goes in first and byte 0 ends lowest, whatever the machine's byte order.
    for (int i = 7; i >= 0; i--)
        word = word << 8 | lpSecondStore[w * 8 + i];
    return word;
}

void LoadSecondStore(HINSTANCE hInstance) {
    const HRSRC hInfo = FindResource(hInstance, "planeglyphs", "CHINESEFONT");
    hSecondStore = LoadResource(hInstance, hInfo);
    lpSecondStore = static_cast<const BYTE*>(LockResource(hSecondStore));
    const long cbStore = SizeofResource(hInstance, hInfo);
    // Checked before the loop below reads all 8192 presence bytes.
    if (lpSecondStore == nullptr || cbStore < cbPresence) {
        lpSecondStore = nullptr;
        return;
    }
    int nGlyphs = 0;
    for (int w = 0; w < nPresenceWords; w++) {
        nGlyphsBefore[w] = nGlyphs;
        nGlyphs += std::popcount(PresenceWord(w));
    }
    // A store whose glyphs are not all there, or not alone, is not read at all.
    if (cbStore != cbPresence + static_cast<long>(nGlyphs) * cbGlyph)
        lpSecondStore = nullptr;
}

const BYTE* FindCharGlyph(char32_t ch) {
    // Characters from U+10000 up would index past the last word.
    if (lpSecondStore == nullptr || ch >= 64 * nPresenceWords)
        return StandInGlyph;
    const int w = static_cast<int>(ch / 64);
    const std::uint64_t bit = std::uint64_t{1} << (ch % 64);
    const std::uint64_t word = PresenceWord(w);
    if (!(word & bit))
        return StandInGlyph;
    // For U+4E02, w is 312 and the mask keeps bits 0 and 1.
    const int nGlyph = nGlyphsBefore[w] + std::popcount(word & (bit - 1));
    return lpSecondStore + cbPresence + static_cast<long>(nGlyph) * cbGlyph;
}
