// The layer's front door for the program's reading of files: the book's file and the fast
// buffered read stream made on it.
#pragma once

#include "files/bytestream.h"
