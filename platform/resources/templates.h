// Menu, dialog and accelerator templates, kept in the resources as small text tables (see
// resources/README), read into the records the menu and the dialog manager build from.
#pragma once

#include "base/wintypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MenuItemTemplate {
    WORD flags = 0; // MF_POPUP, MF_END, MF_GRAYED ... as the resource holds them
    WORD id = 0;    // commands only
    std::string text;
    std::vector<MenuItemTemplate> items; // a popup's own items
};

struct DialogItemTemplate {
    std::string className; // BUTTON, STATIC, EDIT, LISTBOX
    int id = 0;
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    DWORD style = 0;
};

struct DialogTemplate {
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units, relative to the owner's client area
    DWORD style = 0;
    std::string caption;
    std::vector<DialogItemTemplate> items; // template order, which is the tab order
};

// A key that sends a command: flags as Windows gives them (FVIRTKEY, FSHIFT, FCONTROL, FALT),
// the virtual-key code, and the command id.
struct AcceleratorTemplate {
    WORD flags = 0;
    WORD key = 0;
    WORD id = 0;
};

// Empty when the text is not a well-formed template.
std::optional<std::vector<MenuItemTemplate>> ParseMenuTemplate(std::string_view text);
std::optional<DialogTemplate> ParseDialogTemplate(std::string_view text);
std::optional<std::vector<AcceleratorTemplate>> ParseAcceleratorTemplate(std::string_view text);

// The templates of the program's resources, of type "MENU", "DIALOG" and "ACCELERATORS"; empty when
// there is no such resource or it is not well formed.
std::optional<std::vector<MenuItemTemplate>> LoadMenuTemplate(HINSTANCE instance, LPCSTR name);
std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE instance, LPCSTR name);
std::optional<std::vector<AcceleratorTemplate>> LoadAcceleratorTemplate(HINSTANCE instance,
                                                                        LPCSTR name);

} // namespace platform
