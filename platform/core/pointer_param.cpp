/*
 * Lends a pointer a token for one scope by keeping it in the running layer's pointer table, where
 * the receiving side looks it up again.
 */
#include "core/pointer_param.h"
#include "core/layer_context.h"

namespace platform {

PointerParam::PointerParam(const void* pointer) {
    if (Layer* layer = CurrentLayer(); layer != nullptr && pointer != nullptr)
        token_ = layer->pointers.add(pointer);
}

PointerParam::~PointerParam() {
    // A null pointer never got a token, so there is nothing to remove.
    if (Layer* layer = CurrentLayer(); layer != nullptr && token_ != 0)
        layer->pointers.remove(token_);
}

const void* PointerFromParam(LPARAM lParam) {
    const Layer* layer = CurrentLayer();
    return layer != nullptr && lParam != 0 ? layer->pointers.find(lParam) : nullptr;
}

} // namespace platform
