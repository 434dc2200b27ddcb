/*
 * Counts a beep and passes it on; without a layer, nothing.
 */
#include "platform/layer_context.h"
#include "platform/winsound.h"

void MessageBeep(UINT /*uType*/) {
    if (platform::Layer* layer = platform::CurrentLayer()) {
        ++layer->beeps;
        layer->backend().beep();
    }
}
