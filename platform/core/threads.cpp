// The Windows calls for threads beside the message loop.
#include "core/layer_context.h"
#include "core/winthreads.h"

using platform::CurrentLayer;
using platform::Layer;

// Gives a null handle when no layer runs. The id written to lpThreadId is the handle's own value.
HANDLE CreateThread(void*, std::size_t, LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter,
                    DWORD, DWORD* lpThreadId) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return HANDLE();
    const HANDLE thread = layer->threads.start(lpStartAddress, lpParameter);
    if (lpThreadId != nullptr)
        *lpThreadId = thread.value;
    return thread;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return WAIT_FAILED;
    // No limit at all stands for INFINITE, while 0 becomes a limit of zero milliseconds.
    std::optional<std::chrono::milliseconds> limit;
    if (dwMilliseconds != INFINITE)
        limit = std::chrono::milliseconds(dwMilliseconds);
    // No value means the wait failed, true that the thread ended, false that the limit ran out
    // first.
    const std::optional<bool> ended = layer->threads.wait(hHandle, limit);
    if (!ended)
        return WAIT_FAILED;
    return *ended ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL CloseHandle(HANDLE hObject) {
    Layer* layer = CurrentLayer();
    return layer != nullptr && layer->threads.close(hObject);
}
