// The layer's front door for the program's resource calls, which win.h gathers as well.
#pragma once

#include "resources/resources.h"
