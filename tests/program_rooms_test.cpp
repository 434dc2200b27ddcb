// The rooms of the program as the build keeps them apart: each room finds its own headers, those
// of the rooms below it and the layer's (the readings only its files and strings), and no header
// of a room above it, of the tests, or of what a room of the layer keeps to itself. Each case
// compiles one include in the folders a room is built against, as the build compiles that room's
// files.
#include "tests/support/case_names.h"
#include "tests/support/room_probe.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Probe {
    const char* what;
    const char* room;   // whose files include it
    const char* header; // as a room's files write it
    bool found;
};

const Probe kProbes[] = {
    {"the readings see the layer's byte stream", "text", "platform/bytestream.h", true},
    {"the readings see the layer's strings", "text", "platform/files/winstrings.h", true},
    {"the readings do not see the layer's windows", "text", "platform/win.h", false},
    {"nor its messages", "text", "platform/core/window.h", false},
    {"nor its drawing", "text", "gdi/wingdi.h", false},
    {"the readings see their own code tables", "text", "text/gbcode_table.h", true},
    {"the readings do not see the engine", "text", "document/docindex.h", false},
    {"the readings do not see the open document", "text", "layout/document.h", false},
    {"the engine sees the readings", "document", "text/textblock.h", true},
    {"the engine sees the layer's front door", "document", "platform/win.h", true},
    {"the engine does not see the open document", "document", "layout/document.h", false},
    {"the engine does not see the line table", "document", "layout/linetable.h", false},
    {"the engine does not see the open book", "document", "layout/openbook.h", false},
    {"the layout sees the engine", "layout", "document/stretchread.h", true},
    {"the layout sees the readings below the engine", "layout", "text/textunit.h", true},
    {"the layout does not see the glyphs", "layout", "glyphs/glyphstore.h", false},
    {"the layout does not see the shell", "layout", "shell/winmain.h", false},
    {"the glyphs see the view", "glyphs", "layout/view.h", true},
    {"the glyphs do not see the shell", "glyphs", "shell/resource.h", false},
    {"the shell sees every room below", "shell", "text/readingchoice.h", true},
    {"the shell sees a backend of the layer", "shell", "platform/headless/headless_backend.h",
     true},
    {"no room sees the tests", "shell", "tests/support/temp_file.h", false},
    {"no room sees a layer room's own state", "shell", "platform/gdi/own/gdi_state.h", false},
    {"nor by the layer's own names", "shell", "gdi/own/gdi_state.h", false},
};

class ProgramRoomsTest : public testing::TestWithParam<Probe> {};

TEST_P(ProgramRoomsTest, FindOnlyTheirOwnAndWhatTheRoomsBelowShow) {
    const Probe& probe = GetParam();
    const std::string view = std::string(VANTREL_PROGRAM_VIEWS) + "/" + probe.room;
    // The layer's headers include one another from its own folder, as the room sees it.
    testing_support::ExpectIncludeFound({view, view + "/platform"}, probe.header, probe.found);
}

INSTANTIATE_TEST_SUITE_P(Probes, ProgramRoomsTest, testing::ValuesIn(kProbes),
                         testing_support::CaseNames(kProbes, &Probe::what));

} // namespace
