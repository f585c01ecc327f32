// Loading bitmaps, cursors and icons from the resources.
#pragma once

#include "platform/core/win_types.h"

// IMAGE_BITMAP only: a device-compatible bitmap (HBITMAP) made from a BITMAP resource, at its own
// size (cx and cy 0, or equal to that size). LR_LOADTRANSPARENT turns the colour-table entry of
// the first pixel of the bits into the window colour, white; images without a colour table are
// left as they are. Each call makes a new bitmap, which the caller deletes. nullptr on failure.
HANDLE LoadImage(HINSTANCE hInst, LPCTSTR name, UINT type, int cx, int cy, UINT fuLoad);

// Cursors and icons are shared: loading the same resource again gives the same handle, which
// the layer keeps for the program's life. With a null instance only IDC_ARROW is known.
HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName);
HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName);

// The system arrow that LoadCursor(nullptr, IDC_ARROW) gives.
HCURSOR SystemArrowCursor();
