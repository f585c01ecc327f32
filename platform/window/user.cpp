/*
 * Thin Win32-style entry points that check their arguments, then forward to the message loop's and
 * window painter's functions, which hold the capture, cursor and paint state.
 */
#include "platform/window/user.h"

#include "platform/window/message_loop.h"
#include "platform/window/window_paint.h"

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    QUILLFEN_REQUIRE_WINDOW(node, hWnd, 0);
    return SendWindowMessage(node, message, wParam, lParam);
}

BOOL ReleaseCapture() {
    SetCaptureWindow(nullptr);
    // TRUE even when no window had the capture.
    return TRUE;
}

HWND GetCapture() {
    return CaptureWindow();
}

HCURSOR SetCursor(HCURSOR hCursor) {
    return SetCursorHandle(hCursor);
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint) {
    QUILLFEN_REQUIRE_WINDOW(node, hWnd, nullptr);
    // The explicit return still protects the call where ASSERT compiles to nothing.
    if (!lpPaint) {
        ASSERT(lpPaint);
        return nullptr;
    }
    return BeginWindowPaint(node, lpPaint);
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
    QUILLFEN_REQUIRE_WINDOW(node, hWnd, FALSE);
    if (!lpPaint) {
        ASSERT(lpPaint);
        return FALSE;
    }
    EndWindowPaint(node, lpPaint);
    return TRUE;
}
