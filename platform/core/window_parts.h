// A window's non-client parts as core keeps them: attaching them, where each lies, and which of
// them holds the mouse or the keyboard. Painting them takes the DCs of the rooms above.
#pragma once

#include "core/nonclient_part.h"

#include <memory>
#include <vector>

namespace platform {

// The window keeps the part for its whole life; the pointer given back stays valid until then.
// Nothing for a stale window. The window is not laid out again until RecalculateClientArea.
NonClientPart* AttachPart(HWND hwnd, std::unique_ptr<NonClientPart> part);
// Never from inside one of the part's own calls.
bool DetachPart(HWND hwnd, const NonClientPart* part);
std::vector<NonClientPart*> PartsOf(HWND hwnd);

template <class Part> Part* FindPart(HWND hwnd) {
    for (auto* part : PartsOf(hwnd))
        if (auto* wanted = dynamic_cast<Part*>(part))
            return wanted;
    return nullptr;
}

// In the window's own coordinates (its top-left corner is 0, 0); empty while the part takes
// no room or is not the window's.
RECT PartRect(HWND hwnd, const NonClientPart* part);
RECT PartScreenRect(HWND hwnd, const NonClientPart* part);

// Lays the parts out again. When the client area changed size, WM_SIZE (SIZENORMAL, the new
// client size) is sent before this returns, and a class with CS_HREDRAW or CS_VREDRAW gets its
// whole client area invalidated. Every part is painted anew.
void RecalculateClientArea(HWND hwnd);

// While a part holds the keyboard, every key of its top-level window goes to it instead of the
// program. Holding it again or with nullptr gives it back.
void HoldKeyboard(HWND hwnd, NonClientPart* part);
NonClientPart* KeyboardHolder();
// The part that has the mouse after a press in it, or nullptr.
NonClientPart* MouseHolder();
void ReleasePartCapture();

} // namespace platform
