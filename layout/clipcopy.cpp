#include "layout/clipcopy.h"

#include "document/copytext.h"

// Keys pressed while a copy runs, other than the Escape that stops it, given back to the window
// once it is over, in their order; a reader who types on that far loses the rest.
constexpr int nMostKeptKeys = 16;
static MSG KeptKeys[nMostKeptKeys];
static int nKeptKeys;
// The window whose keys a copy under way looks at.
static HWND hwndCopying;

// The Escape key pressed since the copy began.
static BOOL EscapePressed(void) {
    MSG msg;
    while (PeekMessage(&msg, hwndCopying, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
        if (msg.wParam == VK_ESCAPE)
            return TRUE;
        if (nKeptKeys < nMostKeptKeys)
            KeptKeys[nKeptKeys++] = msg;
    }
    return FALSE;
}

static void GiveBackKeys() {
    for (int i = 0; i < nKeptKeys; i++)
        PostMessage(KeptKeys[i].hwnd, KeptKeys[i].message, KeptKeys[i].wParam, KeptKeys[i].lParam);
    nKeptKeys = 0;
}

void CopyToClipboard(HWND hwnd, HBOOKFILE hFile, TEXTREADING nReading, std::int32_t fpFrom,
                     std::int32_t fpTo) {
    if (fpFrom == fpTo)
        return;
    if (fpTo - fpFrom > cbMostCopied) {
        static_assert(cbMostCopied == 64 << 20, "the refusal names the limit");
        MessageBox(hwnd, "The selection is too long to copy: at most 64 MiB of the file.",
                   "Vantrel", MB_ICONEXCLAMATION);
        return;
    }
    const HCURSOR hcurBefore = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    hwndCopying = hwnd;
    HGLOBAL hText;
    const COPYEND nEnd = CopiedText(hFile, nReading, fpFrom, fpTo, EscapePressed, &hText);
    SetCursor(hcurBefore);
    GiveBackKeys();
    // Stopped, nothing is copied and the clipboard keeps what it had.
    if (nEnd != COPY_DONE || !OpenClipboard(hwnd)) {
        GlobalFree(hText);
        if (nEnd != COPY_STOPPED)
            MessageBeep(0);
        return;
    }
    EmptyClipboard();
    SetClipboardData(CF_TEXT, hText);
    CloseClipboard();
}
