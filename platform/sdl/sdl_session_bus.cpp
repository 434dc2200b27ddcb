#include "sdl/sdl_session_bus.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::sdl {

namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Where libdbus looks when the environment names no address: a socket of the user's own at
// $XDG_RUNTIME_DIR/bus, as a systemd user session makes it.
bool userBusListening() {
    if (!named("XDG_RUNTIME_DIR"))
        return false;
    const std::string path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == ::getuid();
}

} // namespace

void KeepSdlFromLaunchingASessionBus() {
    if (named(kAddressVariable) || userBusListening())
        return;
    // An address of no transport libdbus knows: the connection fails before anything is
    // started, and SDL, finding no bus, goes on without one and does not ask again. The
    // variable stays for the life of the process, which starts no other program.
    ::setenv(kAddressVariable, "disabled:", 1);
}

} // namespace platform::sdl
