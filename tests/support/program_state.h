// The program's own state as a fresh process has it, for the tests that run many starts of the
// program, or of its window, in one process: the design's variables, the open book and the
// engine's seam, and what each unit keeps from one use to the next (the Open dialog's pattern,
// Find's text, a selection, the book shown, the scale the program started with). The layer's state
// goes with StopLayer.
#pragma once

#include "document/seam.h"
#include "glyphs/glyphstore.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/openbook.h"
#include "layout/selection.h"
#include "layout/view.h"
#include "shell/bookplace.h"
#include "shell/find.h"
#include "shell/open.h"
#include "shell/scale.h"

namespace testing_support {

// The glyph store's pointers go too: each start loads it again into a layer of its own.
inline void ResetProgramState() {
    FileOpen = 0;
    FileName[0] = '\0';
    StopLineTable();
    CloseBook();
    ResetEngineSeam();
    ResetOpenDialog();
    ResetFind();
    ResetSelection();
    ResetBookPlace();
    ResetScale();
    ForgetTopTextLine();
    nTotalLine = nTopLine = nVscrollPos = 0;
    cxClient = cyClient = nCharPerLine = nLinePerScreen = 0;
    lpBaseFont0 = lpBaseFont1 = lpBaseFont2 = lpBaseFont3 = nullptr;
}

} // namespace testing_support
