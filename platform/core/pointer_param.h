// An lParam is 32 bits and cannot carry an address of this machine. A message that passes a
// pointer (WM_CREATE's creation data, WM_SETTEXT's text) passes a token instead, valid while
// the PointerParam that made it lives, and the receiver turns it back.
#pragma once

#include "base/wintypes.h"

namespace platform {

class PointerParam {
  public:
    explicit PointerParam(const void* pointer);
    ~PointerParam();
    PointerParam(const PointerParam&) = delete;
    PointerParam& operator=(const PointerParam&) = delete;

    LPARAM value() const { return token_; }

  private:
    LPARAM token_ = 0;
};

// nullptr for a token that is not (or no longer) registered.
const void* PointerFromParam(LPARAM lParam);

template <class T> T* ParamPointer(LPARAM lParam) {
    return static_cast<T*>(const_cast<void*>(PointerFromParam(lParam)));
}

} // namespace platform
