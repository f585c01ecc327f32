// The layer's window tree behind HWND handles (internal): what a window is, where it lies in
// its top-level framebuffer, and what is invalid in it.
#pragma once

#include "platform/core/debug_check.h"
#include "platform/core/win_types.h"
#include "platform/gfx/region.h"
#include "platform/gfx/surface.h"

#include <string>
#include <vector>

class CWnd;

struct WindowClass {
    const char* name;
    bool hasBrush;  // the default WM_ERASEBKGND fills with brush
    COLORREF brush; // when hasBrush
    HCURSOR cursor; // null: the arrow
    bool isDialog;  // Enter, Escape and WM_CLOSE become IDOK / IDCANCEL
    bool isStatic;  // transparent to the mouse without SS_NOTIFY
};

struct WindowNode {
    CWnd* wnd = nullptr; // the object whose WindowProc handles the messages
    const WindowClass* cls = nullptr;
    WindowNode* parent = nullptr;      // null for a top-level window
    std::vector<WindowNode*> children; // bottom to top
    RECT rect{};                       // in the parent's client coordinates; (0, 0, w, h) on top
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT id = 0;
    std::string text;

    bool destroying = false;

    Region update; // invalid part, client coordinates
    bool erase = false;

    // During BeginPaint .. EndPaint: the region being painted, frame pixels.
    bool painting = false;
    Region paintRegion;
    int paintCount = 0; // BeginPaint calls, to see whether a WM_PAINT handler painted

    // Top-level windows only.
    Surface frame;
    int backendWindow = 0; // the backend's id once shown
    WindowNode* owner = nullptr;
    Region unpresented; // painted since the last present, frame pixels
};

// True for a window that exists (not null, not destroyed).
bool IsLiveWindow(HWND hwnd);

// Fails the enclosing function with failValue when hwnd is null or destroyed (a debug check in
// debug builds).
#define QUILLFEN_REQUIRE_WINDOW(hwnd, failValue)                                                   \
    do {                                                                                           \
        if (!IsLiveWindow(hwnd)) {                                                                 \
            ASSERT(IsLiveWindow(hwnd));                                                            \
            return failValue;                                                                      \
        }                                                                                          \
    } while (0)

// The window classes of the layer.
const WindowClass& DefaultChildClass();
const WindowClass& StaticClass();
const WindowClass& DialogClass();

// For drawing. The top-level framebuffer of a window (an empty surface for a dead handle).
Surface& FrameOf(HWND hwnd);
// Where the window's client (0, 0) lies in its frame.
POINT ClientOriginInFrame(HWND hwnd);
// The window's client area clipped by its ancestors' client areas, in frame pixels.
RECT VisibleRectInFrame(HWND hwnd);
// The region being painted, frame pixels: non-null only between BeginPaint and EndPaint.
const Region* PaintRegionInFrame(HWND hwnd);

// Makes a window and links it on top of its parent's children (a top-level window, parent
// null, gets a black frame of the rectangle's size). No message is sent.
WindowNode* CreateWindowNode(CWnd* wnd, const WindowClass& cls, WindowNode* parent,
                             const RECT& rect, DWORD style, DWORD exStyle, UINT id,
                             std::string text);
// Unlinks and frees a window whose children are gone already.
void DeleteWindowNode(WindowNode* node);

// Top-level windows, oldest first.
const std::vector<WindowNode*>& TopLevelWindows();
// The top-level window the backend knows by this id, or null.
WindowNode* TopLevelByBackendId(int backendWindow);

// (0, 0, width, height).
RECT ClientRectOf(const WindowNode* node);

// The top-level window a window belongs to (itself for a top-level one).
WindowNode* TopLevelOf(WindowNode* node);
// Visible itself and all its ancestors.
bool IsShown(const WindowNode* node);
