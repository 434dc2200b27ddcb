#include "shell/drop.h"

#include "layout/document.h"
#include "shell/bookplace.h"
#include "shell/close.h"
#include "shell/open.h"

void OpenDroppedFile(HWND hwnd, HDROP hDrop) {
    static char szDropped[cbFileName];
    const UINT cchName = DragQueryFile(hDrop, 0, szDropped, sizeof szDropped);
    DragFinish(hDrop);
    // A name cut to fit would be another file's.
    if (cchName == 0 || cchName >= sizeof szDropped || !OpenNamedFile(szDropped)) {
        MessageBeep(0);
        return;
    }
    // The file open before is closed as Close closes it; the new one is FileName already.
    CloseDocument();
    ShowBookAtPlace(hwnd);
}
