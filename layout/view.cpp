#include "layout/view.h"

int cxClient;
int cyClient;
int nCharPerLine;
int nLinePerScreen;
int nTopLine;
int nVscrollPos;
