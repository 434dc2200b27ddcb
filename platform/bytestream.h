// The layer's front door for the program's reading of files: the fast buffered read stream.
#pragma once

#include "files/bytestream.h"
