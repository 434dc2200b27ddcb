// The clipboard's text and the primary selection's: on X owned by the backend itself (see
// x_selection_owner.h), through SDL where there is no X connection of our own to have.
#pragma once

#include "sdl/x_selection_owner.h"

#include <memory>
#include <string>

namespace platform::sdl {

class Clipboard {
  public:
    // Owns the selections itself when SDL shows its windows through X11.
    Clipboard();

    // UTF-8; empty when the clipboard holds no text.
    std::string text() const;
    // Both the clipboard and the primary selection.
    void setText(std::string text);

  private:
    std::unique_ptr<XSelectionOwner> owner_;
};

} // namespace platform::sdl
