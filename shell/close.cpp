#include "shell/close.h"

#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/mark.h"
#include "shell/find.h"

void CloseDocument(void) {
    StopFind();
    StopLineTable();
    ClearMark();
    SetBookFile(nullptr);
    FileReadChoice = CHOOSE_AUTOMATIC;
}
