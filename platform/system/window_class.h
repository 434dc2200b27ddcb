// The registered window classes, found by name without regard to case.
#pragma once

#include "system/window_values.h"

#include <map>
#include <memory>
#include <string>

namespace platform {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WindowProcedure procedure = nullptr;
    HINSTANCE instance;
    HICON icon;
    HCURSOR cursor;
    HBRUSH background;
    bool hasMenu = false;
    std::string menuName;
};

class ClassRegistry {
  public:
    // The class's atom, or 0 when the name is taken.
    ATOM add(WindowClass windowClass);
    std::shared_ptr<const WindowClass> find(const char* name) const;
    std::size_t size() const { return classes_.size(); }

  private:
    static std::string keyOf(const char* name);

    std::map<std::string, std::shared_ptr<const WindowClass>> classes_;
};

} // namespace platform
