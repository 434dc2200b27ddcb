// What an edit control keeps with its window.
#pragma once

#include "base/wintypes.h"
#include "controls/edit_text.h"
#include "controls/edit_typing.h"
#include "controls/edit_view.h"
#include "core/window_data.h"

namespace platform {

struct EditState final : WindowData {
    EditText text;
    EditView view;
    TypedCharacters typing;
    DWORD style = 0;
    bool focused = false;
    bool dragging = false; // the left button went down in the text and is still held
};

inline EditState* EditStateOf(HWND hwnd) {
    return GetWindowData<EditState>(hwnd);
}

// Draws the whole control: border, text, selection and, while focused, the caret.
void PaintEdit(HWND hwnd, const EditState& state);

} // namespace platform
