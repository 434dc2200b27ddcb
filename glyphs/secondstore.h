// The second glyph store: a glyph for every character of the Basic Multilingual Plane that the
// four blobs do not draw, found by the character itself. One resource, loaded and locked once
// with the blobs and kept to the end of the process:
//
// - 1024 presence words of 8 bytes, least significant byte first: bit k of word w is set when
//   the character 64 w + k has a glyph here;
// - then the glyphs of the characters present, in the order of the characters, 32 bytes each
//   and laid out as the blobs' are.
#pragma once

#include "platform/wintypes.h"

constexpr int nPresenceWords = 1024;
constexpr int cbPresence = nPresenceWords * 8;

extern HGLOBAL hSecondStore;
extern const BYTE* lpSecondStore; // null when the resource is missing or not whole

void LoadSecondStore(HINSTANCE hInstance);
// The glyph of character ch; the stand-in for one the store has no glyph of.
const BYTE* FindCharGlyph(char32_t ch);
