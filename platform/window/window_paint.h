// Update regions, the order of painting and presenting the painted pixels (internal).
#pragma once

#include "platform/window/window_node.h"

// Adds a client rectangle of a shown window (null: all of it) to its update region, and the
// parts it overlaps to those of its shown descendants and of the higher siblings of it and of
// its ancestors, so that painting parents before children and lower before higher siblings
// keeps the stacking right. erase asks for WM_ERASEBKGND before the next paint.
void InvalidateWindow(WindowNode* node, const RECT* rect, bool erase);

// One round: paints every pending region of every shown top-level window, parents before their
// children and lower siblings before higher ones, then presents what was painted.
void PaintAndPresent();

// Paints at once what is pending within the window's visible area (in every window of its
// tree, in the same order), then presents it. Nothing when the window has nothing pending.
void UpdateWindowNow(WindowNode* node);

// Shows the changed pixels of a top-level window to the backend.
void PresentWindow(WindowNode* top);

// A DC on a window's client area, clipped to its visible part and, when given, to clipInFrame
// (the paint region, in frame pixels). A null window gives the screen DC; a destroyed one null.
// BeginPaint and GetDC make their DCs here; ReleaseWindowDC ends them.
HDC CreateWindowDC(HWND hwnd, const Region* clipInFrame);

// For BeginPaint and EndPaint.
HDC BeginWindowPaint(WindowNode* node, PAINTSTRUCT* ps);
void EndWindowPaint(WindowNode* node, const PAINTSTRUCT* ps);

// The default WM_ERASEBKGND: fills the region being painted with the class brush. FALSE when
// the class has none.
BOOL EraseWithClassBrush(WindowNode* node);
