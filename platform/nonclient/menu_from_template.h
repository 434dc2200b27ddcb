// Menus as their templates describe them.
#pragma once

#include "resources/templates.h"

#include <vector>

namespace platform {

// A menu with its popups, made from their template; null when the table has no room.
HMENU MakeMenu(const std::vector<MenuItemTemplate>& items);

} // namespace platform
