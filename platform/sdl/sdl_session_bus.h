// SDL and the D-Bus session bus. SDL's start connects to the session bus (for input methods and
// the screen saver), and where the environment names none and none listens at its usual place,
// libdbus "autolaunches" one: it starts dbus-launch as a child of ours, which on X starts a bus
// of its own that outlives the viewer. A viewer has no use for a bus that was not there.
#pragma once

namespace platform::sdl {

// Where no session bus is to be found, the environment is made to say that there is none, so
// that libdbus gives up at once instead of starting one. Where there is one, nothing changes.
// Called before SDL starts.
void KeepSdlFromLaunchingASessionBus();

} // namespace platform::sdl
