// The rooms of the layer as the build keeps them apart: the state a room keeps to itself in its
// own/ folder is found by that room's files and by no room above it, while its other headers
// stay in sight of the rooms that use it; the rooms at the bottom and the backends see only the
// rooms they stand on. Each case compiles one include in the folder a room is built against, as
// the build compiles that room's files.
#include "tests/support/case_names.h"
#include "tests/support/room_probe.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Probe {
    const char* what;
    const char* room;   // whose files include it
    const char* header; // relative to platform/, as a room's files write it
    bool found;
};

const Probe kProbes[] = {
    {"gdi sees its own state", "gdi", "gdi/own/gdi_state.h", true},
    {"paint does not see gdi's state", "paint", "gdi/own/gdi_state.h", false},
    {"nonclient does not see gdi's state", "nonclient", "gdi/own/gdi_state.h", false},
    {"dialogs do not see gdi's state", "dialogs", "gdi/own/gdi_state.h", false},
    {"paint does not see gdi's object table", "paint", "gdi/own/gdi_objects.h", false},
    {"paint sees gdi's DCs", "paint", "gdi/device_context.h", true},
    {"nonclient sees its own state", "nonclient", "nonclient/own/nonclient_state.h", true},
    {"controls do not see nonclient's state", "controls", "nonclient/own/nonclient_state.h", false},
    {"the layer's start does not see nonclient's state", "layer", "nonclient/own/nonclient_state.h",
     false},
    {"the layer's start does not see gdi's state", "layer", "gdi/own/gdi_state.h", false},
    {"controls see nonclient's menus", "controls", "nonclient/menu.h", true},
    {"files see the Windows types", "files", "base/wintypes.h", true},
    {"files do not see core", "files", "core/window.h", false},
    {"resources do not see core", "resources", "core/window.h", false},
    {"the SDL backend sees the key codes", "sdl", "backend/virtualkeys.h", true},
    {"the SDL backend does not see base", "sdl", "base/wintypes.h", false},
    {"the SDL backend does not see core", "sdl", "core/window.h", false},
    {"the headless backend sees pixel buffers", "headless", "base/pixel_buffer.h", true},
    {"the headless backend does not see core", "headless", "core/window.h", false},
    {"system does not see core", "system", "core/layer_context.h", false},
    {"base sees no other room", "base", "backend/backend.h", false},
    {"core sees system's tables", "core", "system/message_queue.h", true},
};

class RoomsTest : public testing::TestWithParam<Probe> {};

TEST_P(RoomsTest, FindOnlyWhatTheRoomsBelowShow) {
    const Probe& probe = GetParam();
    testing_support::ExpectIncludeFound({std::string(VANTREL_ROOM_VIEWS) + "/" + probe.room},
                                        probe.header, probe.found);
}

INSTANTIATE_TEST_SUITE_P(Probes, RoomsTest, testing::ValuesIn(kProbes),
                         testing_support::CaseNames(kProbes, &Probe::what));

} // namespace
