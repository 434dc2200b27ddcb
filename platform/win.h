// What the program includes to reach the windowing layer: the Windows types, constants,
// structures and calls it uses, with their Windows values.
#pragma once

#include "platform/resources.h"
#include "platform/winbitmaps.h"
#include "platform/wincontrols.h"
#include "platform/windialogs.h"
#include "platform/windirlist.h"
#include "platform/winfiles.h"
#include "platform/wingdi.h"
#include "platform/wingeometry.h"
#include "platform/winicons.h"
#include "platform/winmenus.h"
#include "platform/winmessages.h"
#include "platform/winpaint.h"
#include "platform/winscroll.h"
#include "platform/winsound.h"
#include "platform/winstrings.h"
#include "platform/winthreads.h"
#include "platform/wintypes.h"
#include "platform/winwindows.h"
