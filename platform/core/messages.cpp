// Getting, sending, posting and dispatching messages.
#include "backend/virtualkeys.h"
#include "core/layer_context.h"
#include "core/own/message_pump.h"
#include "core/timers.h"
#include "core/winmessages.h"
#include "system/thread_mailbox.h"

using platform::CurrentLayer;
using platform::Layer;
using platform::WindowOf;

// Loops until NextMessage finds something that passes the filter, waiting for input between tries.
// The layer is looked up again each round because an event or timer handled in WaitForInput may
// stop or replace it.
BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
    const platform::MessageFilter filter{hWnd, wMsgFilterMin, wMsgFilterMax};
    // Without a layer there is nothing to wait for: the program's loop ends.
    for (Layer* layer = CurrentLayer(); layer != nullptr && lpMsg != nullptr;
         layer = CurrentLayer()) {
        if (auto msg = NextMessage(*layer, filter, true)) {
            *lpMsg = *msg;
            // WM_QUIT is copied to the caller like any other message; only the FALSE sets it
            // apart.
            return msg->message != WM_QUIT;
        }
        WaitForInput(*layer, true);
    }
    return FALSE;
}

// Looks twice: first at what is waiting already, then once more after WaitForInput has collected
// events and run due timers without blocking.
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr || lpMsg == nullptr)
        return FALSE;
    const platform::MessageFilter filter{hWnd, wMsgFilterMin, wMsgFilterMax};
    const bool remove = (wRemoveMsg & PM_REMOVE) != 0;
    auto msg = NextMessage(*layer, filter, remove);
    if (!msg) {
        WaitForInput(*layer, false);
        // A timer callback run by WaitForInput may have stopped the layer, which would leave the
        // old pointer dangling.
        if ((layer = CurrentLayer()) == nullptr)
            return FALSE;
        msg = NextMessage(*layer, filter, remove);
    }
    if (!msg) {
        // A loop that only peeks still shows what it drew.
        PresentDrawn(*layer);
        return FALSE;
    }
    *lpMsg = *msg;
    return TRUE;
}

namespace {

// The character a key makes by itself; the backend sends text for every other one.
int controlCharacter(int key, unsigned modifiers) {
    // These four key codes equal their ASCII control characters, so the key passes through
    // unchanged: VK_RETURN is 13, a carriage return.
    switch (key) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
        return key;
    default:
        break;
    }
    // Letter key codes are the capital letters, so Ctrl+C gives 67 - 65 + 1 = 3.
    if ((modifiers & platform::ModControl) && key >= 'A' && key <= 'Z')
        return key - 'A' + 1;
    return 0;
}

} // namespace

// Posts the WM_CHAR instead of sending it. NextMessage takes posted messages before input, so the
// character arrives ahead of the next key.
BOOL TranslateMessage(const MSG* lpMsg) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr || lpMsg == nullptr || lpMsg->message != WM_KEYDOWN)
        return FALSE;
    const int character = controlCharacter(lpMsg->wParam, layer->input.modifiers);
    if (character == 0)
        return FALSE;
    MSG charMsg = *lpMsg;
    charMsg.message = WM_CHAR;
    charMsg.wParam = static_cast<WPARAM>(character);
    layer->queue.post(charMsg);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* lpMsg) {
    if (lpMsg == nullptr)
        return 0;
    return SendMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    const platform::Window* window = WindowOf(hWnd);
    if (window == nullptr || window->procedure == nullptr)
        return 0;
    // Nothing of the window is read once the call begins, as the procedure may destroy it.
    const platform::WindowProcedure procedure = window->procedure;
    return procedure(hWnd, Msg, wParam, lParam);
}

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // From a thread beside the loop the message waits in the mailbox, and the layer's thread
    // checks the window when it takes it.
    if (platform::ThreadMailbox* mailbox = platform::ThreadMailbox::OfThisThread()) {
        MSG msg;
        msg.hwnd = hWnd;
        msg.message = Msg;
        msg.wParam = wParam;
        msg.lParam = lParam;
        // No time is set here: NextMessage stamps the message when it empties the mailbox.
        return mailbox->post(msg);
    }
    Layer* layer = CurrentLayer();
    if (layer == nullptr || (hWnd && WindowOf(hWnd) == nullptr))
        return FALSE;
    MSG msg;
    msg.hwnd = hWnd;
    msg.message = Msg;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = static_cast<DWORD>(layer->backend().clockMs());
    layer->queue.post(msg);
    return TRUE;
}

void PostQuitMessage(int nExitCode) {
    if (Layer* layer = CurrentLayer())
        layer->queue.postQuit(nExitCode);
}

// Answers from the modifiers stored with the last input message NextMessage returned, not from the
// keyboard at this instant, so a handler sees the state that belongs to its message. Keys other
// than these three read as up.
short GetKeyState(int nVirtKey) {
    const Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return 0;
    const unsigned modifiers = layer->input.modifiers;
    const bool down = (nVirtKey == VK_SHIFT && (modifiers & platform::ModShift)) ||
                      (nVirtKey == VK_CONTROL && (modifiers & platform::ModControl)) ||
                      (nVirtKey == VK_MENU && (modifiers & platform::ModAlt));
    // The top bit makes the short negative, so callers may test for < 0.
    return down ? static_cast<short>(0x8000) : 0;
}

namespace platform {

// The callback runs inside WaitForInput, which GetMessage and PeekMessage reach only when no
// message is ready, so a busy queue delays it. 0 means no layer is running.
int StartTimer(int intervalMs, std::function<void()> callback) {
    Layer* layer = CurrentLayer();
    if (layer == nullptr)
        return 0;
    return layer->timers.start(layer->backend().clockMs(), intervalMs, std::move(callback));
}

void StopTimer(int id) {
    if (Layer* layer = CurrentLayer())
        layer->timers.stop(id);
}

} // namespace platform
