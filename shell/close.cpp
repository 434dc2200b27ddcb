#include "shell/close.h"

#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/mark.h"
#include "shell/bookplace.h"
#include "shell/find.h"

void CloseDocument(void) {
    KeepBookPlace();
    StopFind();
    StopLineTable();
    ClearMark();
    SetBookFile(nullptr);
    FileReadChoice = CHOOSE_AUTOMATIC;
}
