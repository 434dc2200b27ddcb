/*
 * Window timers are built on the platform's own and kept in the running layer, keyed by window
 * handle and timer id. One that fires only posts WM_TIMER, so the window hears of it through the
 * message loop.
 */
#include "core/layer_context.h"
#include "core/timers.h"
#include "core/winmessages.h"
#include "core/wintimers.h"
#include "core/winwindows.h"

using platform::CurrentLayer;
using platform::Layer;

UINT SetTimer(HWND hWnd, UINT nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr || lpTimerFunc != nullptr || platform::WindowOf(hWnd) == nullptr)
        return 0;
    // Without this, setting the same id again would overwrite the stored timer while the old one
    // ran on, with nothing left to stop it by.
    KillTimer(hWnd, nIDEvent);
    layer->windowTimers[{hWnd.value, nIDEvent}] =
        platform::StartTimer(static_cast<int>(uElapse), [hWnd, nIDEvent] {
            // A window that has gone takes its timers with it.
            if (!IsWindow(hWnd))
                KillTimer(hWnd, nIDEvent);
            else
                PostMessage(hWnd, WM_TIMER, static_cast<WPARAM>(nIDEvent), 0);
        });
    return nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT uIDEvent) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return FALSE;
    const auto found = layer->windowTimers.find({hWnd.value, uIDEvent});
    if (found == layer->windowTimers.end())
        return FALSE;
    platform::StopTimer(found->second);
    layer->windowTimers.erase(found);
    return TRUE;
}
