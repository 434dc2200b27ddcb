// The figures of the view that the layout is made to: a character's cell, a screen line's height
// and the widest screen line.
#pragma once

constexpr int xPixelPerChar = 16; // width of a character cell
constexpr int yPixelPerChar = 18; // height of a screen line

// The line bitmap has 64 cells, so a wider window still lays out 64 characters per line.
constexpr int nMaxCharPerLine = 64;
