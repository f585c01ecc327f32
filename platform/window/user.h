// Window-system calls the game makes outside the class library.
#pragma once

#include "platform/core/win_types.h"
#include "platform/resource/image_loader.h"

// Synchronous: the window's handler has run when it returns. 0 for a null or destroyed window.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

BOOL ReleaseCapture();
HWND GetCapture();

// nullptr and the system arrow both show the arrow. Answers the cursor set before.
HCURSOR SetCursor(HCURSOR hCursor);

// The paint of a window's invalid region: rcPaint is its bounding box, and every drawing on
// the DC is clipped to the region itself. Sends WM_ERASEBKGND first when erasing was asked for;
// fErase tells whether the background still needs erasing.
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
