// The layer's front door for the program's large blocks: memory that goes back to the system.
#pragma once

#include "system/page_allocator.h"
