// Each book opened again where the reader left it, and the last books in the File popup.
#pragma once

#include "platform/win.h"

// The book FileName names shown from the place kept for it, in the reading kept with it unless
// one was asked for; in place of ResetView after every way of opening a book.
void ShowBookAtPlace(HWND hwnd);
// The open book's place kept, before it is closed.
void KeepBookPlace(void);
// The File popup's last books, below its own items, as they are when it opens.
void ListLastBooksIn(HMENU hMenu);
// A last book chosen from the popup (IDM_RECENT1 on): it opens at its place as if dropped on
// the window; one that is gone beeps and leaves the list.
void OpenLastBook(HWND hwnd, WORD wId);
// No book shown and no last books listed, as a new start of the program has it.
void ResetBookPlace(void);
