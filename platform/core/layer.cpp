#include "core/layer.h"

#include "core/layer_context.h"

namespace platform {

namespace {

// The one running layer. Everything else the layer knows lives inside it.
std::unique_ptr<Layer>& current() {
    static std::unique_ptr<Layer> layer;
    return layer;
}

} // namespace

Layer::Layer(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

Layer::~Layer() {
    // The threads may still post and wake the backend until they have ended.
    threads.joinAll();
    mailbox.close();
}

Layer& StartCore(std::unique_ptr<Backend> backend) {
    StopLayer();
    current() = std::make_unique<Layer>(std::move(backend));
    return *current();
}

void StopLayer() {
    // Parts and window data may call back into the layer while they are destroyed; by then it
    // no longer runs, so such calls find nothing and do nothing.
    auto stopping = std::move(current());
    stopping.reset();
}

bool LayerRunning() {
    return current() != nullptr;
}

Backend* RunningBackend() {
    auto* layer = CurrentLayer();
    return layer ? &layer->backend() : nullptr;
}

Layer* CurrentLayer() {
    return current().get();
}

Window* WindowOf(HWND hwnd) {
    auto* layer = CurrentLayer();
    return layer ? layer->windows.find(hwnd.value) : nullptr;
}

int BeepCount() {
    auto* layer = CurrentLayer();
    return layer ? layer->beeps : 0;
}

} // namespace platform
