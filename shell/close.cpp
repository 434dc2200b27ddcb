/*
 * Ends the open book's work, keeping its place while hBookFile is still set.
 */
#include "shell/close.h"

#include "layout/linetable.h"
#include "layout/openbook.h"
#include "shell/bookplace.h"
#include "shell/find.h"

void CloseDocument(void) {
    KeepBookPlace();
    StopFind();
    StopLineTable();
    CloseBook();
}
