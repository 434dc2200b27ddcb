// View geometry and scrolling: how much of the document fits in the window and which screen line
// stands at its top. The counts and positions are 32-bit so that every screen line of a large
// book is reachable.
#pragma once

constexpr int xPixelPerChar = 16; // width of a character cell
constexpr int yPixelPerChar = 18; // height of a screen line

// The line bitmap has 64 cells, so a wider window still lays out 64 characters per line.
constexpr int nMaxCharPerLine = 64;

extern int cxClient;
extern int cyClient;
extern int nCharPerLine;
extern int nLinePerScreen;
extern int nTopLine;
extern int nVscrollPos;
