#include "shell/close.h"

#include "layout/linetable.h"
#include "layout/openbook.h"
#include "shell/find.h"

void CloseDocument(void) {
    StopFind();
    StopLineTable();
    CloseBook();
}
