// DragAcceptFiles, DragQueryFile and DragFinish, and the WM_DROPFILES a drop becomes.
#include "core/own/drops.h"

#include "core/layer_context.h"
#include "core/window_tree.h"
#include "core/winshell.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The message carries only the handle's number; the names wait in the layer's drops until the
// program asks for them.
void postDrop(Layer& layer, HWND hwnd, HDROP drop) {
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = WM_DROPFILES;
    msg.wParam = drop.value;
    msg.time = static_cast<DWORD>(layer.backend().clockMs());
    layer.queue.post(msg);
}

} // namespace

void RouteDrop(Layer& layer, Window& top, const InputEvent& event) {
    if (event.files.empty())
        return;
    // Climbs from the innermost window under the pointer, so a drop on a child that takes no files
    // goes to the nearest ancestor that does.
    Window* target = &WindowAt(top, {event.x, event.y});
    while (target != nullptr && !target->acceptsFiles)
        target = ParentOf(*target);
    // A window that takes no input now (under a modal dialog, say) takes no drop either.
    if (target == nullptr || !TakesInput(*target))
        return;
    // The names are copied because the program reads them later, when it handles the message. Zero
    // means there is no handle, and then nothing is posted.
    const WORD number = layer.drops.add(std::make_unique<std::vector<std::string>>(event.files));
    if (number != 0)
        postDrop(layer, target->handle, HDROP(number));
}

} // namespace platform

void DragAcceptFiles(HWND hWnd, BOOL fAccept) {
    if (platform::Window* window = platform::WindowOf(hWnd))
        window->acceptsFiles = fAccept != FALSE;
}

UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch) {
    platform::Layer* layer = platform::CurrentLayer();
    const auto* names = layer ? layer->drops.find(hDrop.value) : nullptr;
    if (names == nullptr)
        return 0;
    if (iFile == 0xFFFFFFFF)
        return static_cast<UINT>(names->size());
    if (iFile >= names->size())
        return 0;
    const std::string& name = (*names)[iFile];
    if (lpszFile != nullptr && cch > 0) {
        const std::size_t copied = std::min<std::size_t>(name.size(), cch - 1);
        std::memcpy(lpszFile, name.data(), copied);
        lpszFile[copied] = '\0';
    }
    // The full length without the NUL, whatever was copied: a 10-byte name with a cch of 5 puts 4
    // bytes and a NUL in the buffer and still gives 10.
    return static_cast<UINT>(name.size());
}

// Ends the life of the names; DragQueryFile leaves them in place, however often it is called.
void DragFinish(HDROP hDrop) {
    if (platform::Layer* layer = platform::CurrentLayer())
        layer->drops.remove(hDrop.value);
}
