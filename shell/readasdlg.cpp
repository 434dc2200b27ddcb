#include "shell/readasdlg.h"

#include "layout/openbook.h"
#include "platform/core/pointer_param.h"
#include "shell/resource.h"

static READCHOICE nChosenChoice; // the reading selected when OK ended the dialog

// The list holds the readings in the order of their choices, so an item's index is its choice.
static void ListReadings(HWND hDlg) {
    for (int n = 0; n < nReadChoices; n++) {
        // The title's address goes in lParam as the layer's token for it.
        const platform::PointerParam lpTitle(ReadChoiceTitle(static_cast<READCHOICE>(n)));
        SendDlgItemMessage(hDlg, IDD_READINGS, LB_ADDSTRING, 0, lpTitle.value());
    }
    SendDlgItemMessage(hDlg, IDD_READINGS, LB_SETCURSEL, (WPARAM)FileReadChoice, 0L);
}

// With nothing selected there is nothing to read the file as: the dialog stays, with the beep.
static void TakeChoice(HWND hDlg) {
    const LRESULT lIndex = SendDlgItemMessage(hDlg, IDD_READINGS, LB_GETCURSEL, 0, 0L);
    if (lIndex < 0 || lIndex >= nReadChoices) {
        MessageBeep(0);
        return;
    }
    nChosenChoice = static_cast<READCHOICE>(lIndex);
    EndDialog(hDlg, TRUE);
}

READCHOICE ChosenReadChoice(void) {
    return nChosenChoice;
}

BOOL READASDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        ListReadings(hDlg);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            TakeChoice(hDlg);
            return TRUE;
        case IDCANCEL:
            EndDialog(hDlg, FALSE);
            return TRUE;
        case IDD_READINGS:
            // A double click on a reading is OK on it.
            if (HIWORD(lParam) != LBN_DBLCLK)
                return FALSE;
            TakeChoice(hDlg);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
