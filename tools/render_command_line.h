// What vantrel-render's command line asks for, and the texts it answers with.
#pragma once

#include "text/readingchoice.h"

#include <optional>
#include <string>

namespace render {

struct PageRequest {
    std::string fileName, pageName;
    std::optional<int> width, height; // the page's; a new main window's client without them
    int top = 0;
    READCHOICE reading = CHOOSE_AUTOMATIC; // how FILE is read
};

struct CommandLine {
    enum class Kind { Render, Thumbnail, Help, Version, Bad } kind = Kind::Render;
    PageRequest page;
    int thumbnailSide = 0; // of the square a thumbnail fits in
};

// Bad once a line on stderr has named the argument at fault and said why.
CommandLine ParseCommandLine(int argc, char** argv);

extern const char* const kUsage;
// With the names of the readings where %s stands.
extern const char* const kHelp;

} // namespace render
