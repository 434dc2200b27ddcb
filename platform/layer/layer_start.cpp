/*
 * Builds the layer from the bottom up: StartCore takes the backend and returns the Layer that the
 * later steps fill.
 */
#include "layer/layer_start.h"

#include "core/layer_context.h"
#include "gdi/gdi_start.h"
#include "nonclient/nonclient_start.h"

namespace platform {

void StartLayer(std::unique_ptr<Backend> backend) {
    Layer& layer = StartCore(std::move(backend));
    StartGdi(layer);
    StartNonClient(layer);
}

} // namespace platform
