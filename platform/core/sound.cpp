/*
 * Counts each beep in the running layer and passes it on.
 */
#include "core/layer_context.h"
#include "core/winsound.h"

void MessageBeep(UINT /*uType*/) {
    if (platform::Layer* layer = platform::CurrentLayer()) {
        ++layer->beeps;
        layer->backend().beep();
    }
}
