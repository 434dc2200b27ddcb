// What the program includes to reach the windowing layer: the Windows types, constants,
// structures and calls it uses, with their Windows values.
#pragma once

#include "controls/wincontrols.h"
#include "core/wingdi.h"
#include "core/wingeometry.h"
#include "core/winicons.h"
#include "core/winmenus.h"
#include "core/winmessages.h"
#include "core/winsound.h"
#include "core/winsysinfo.h"
#include "core/winthreads.h"
#include "core/wintypes.h"
#include "core/winwindows.h"
#include "dialogs/windialogs.h"
#include "dialogs/windirlist.h"
#include "files/winfiles.h"
#include "files/winnls.h"
#include "files/winstrings.h"
#include "gdi/winbitmaps.h"
#include "nonclient/winscroll.h"
#include "paint/winpaint.h"
#include "resources/resources.h"
