// The program's own state as a fresh process has it, for the tests that run many starts of the
// program, or of its window, in one process. The layer's state goes with StopLayer.
#pragma once

#include "glyphs/glyphstore.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/openbook.h"
#include "layout/view.h"

namespace testing_support {

// The glyph store's pointers go too: each start loads it again into a layer of its own.
inline void ResetProgramState() {
    FileOpen = 0;
    FileName[0] = '\0';
    SetBookFile(nullptr);
    SetReadChoice(CHOOSE_AUTOMATIC);
    nTotalLine = nTopLine = nVscrollPos = 0;
    cxClient = cyClient = nCharPerLine = nLinePerScreen = 0;
    lpBaseFont0 = lpBaseFont1 = lpBaseFont2 = lpBaseFont3 = nullptr;
    ClearMark();
}

} // namespace testing_support
