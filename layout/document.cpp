/*
 * Storage for the document globals; zeroed at start, so none is open.
 */
#include "layout/document.h"

char FileName[cbFileName];
int FileOpen;
