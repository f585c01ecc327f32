// The layer's window tree behind HWND handles (internal): what a window is, where it lies in
// its top-level framebuffer, and what is invalid in it.
#pragma once

#include "platform/core/debug_check.h"
#include "platform/core/handle_table.h"
#include "platform/core/win_types.h"
#include "platform/gfx/region.h"
#include "platform/gfx/surface.h"

#include <string>
#include <vector>

class AccessNode;
class CWnd;

struct WindowClass {
    const char* name;
    bool hasBrush;  // the default WM_ERASEBKGND fills with brush
    COLORREF brush; // when hasBrush
    HCURSOR cursor; // null: the arrow
    bool isDialog;  // Enter, Escape and WM_CLOSE become IDOK / IDCANCEL
    bool isStatic;  // transparent to the mouse without SS_NOTIFY
};

struct WindowNode : HandledObject {
    HWND Handle() const { return HandleOf<HWND>(handle); }

    CWnd* wnd = nullptr; // the object whose WindowProc handles the messages
    const WindowClass* cls = nullptr;
    WindowNode* parent = nullptr;      // null for a top-level window
    std::vector<WindowNode*> children; // bottom to top
    RECT rect{};                       // in the parent's client coordinates; (0, 0, w, h) on top
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT id = 0;
    std::string text;
    AccessNode* access = nullptr; // what stands for the window in the accessible tree, if any

    bool destroying = false;

    Region update; // invalid part, client coordinates
    bool erase = false;

    // During BeginPaint .. EndPaint: the region being painted, frame pixels.
    bool painting = false;
    Region paintRegion;
    int paintCount = 0; // BeginPaint calls, to see whether a WM_PAINT handler painted

    // Top-level windows only.
    int backendWindow = 0; // the backend's id once shown, which holds the window's frame
    HWND owner = nullptr;  // the window it is modal for
    Region unpresented;    // painted since the last present, frame pixels
    // Keyboard cues: focus marks show once the keyboard has moved the focus or a mark (Tab,
    // an arrow key) in this window, or in its owner before it opened.
    bool focusCues = false;
    HWND savedFocus = nullptr; // the child that had the focus when the window lost it
    // Destroyed by another program: the backend has let it go, and its modal loop ends.
    bool destroyedOutside = false;
};

// The window behind a handle, null for a null, destroyed or foreign one.
WindowNode* NodeOf(HWND hwnd);
// True for a window that exists (not null, not destroyed).
bool IsLiveWindow(HWND hwnd);

// Declares node as the window behind hwnd, or fails the enclosing function with failValue when
// hwnd is null or destroyed (a debug check in debug builds).
#define QUILLFEN_REQUIRE_WINDOW(node, hwnd, failValue)                                             \
    WindowNode* const node = NodeOf(hwnd);                                                         \
    if (!node) {                                                                                   \
        ASSERT(IsLiveWindow(hwnd));                                                                \
        return failValue;                                                                          \
    }

// The window classes of the layer.
const WindowClass& DefaultChildClass();
const WindowClass& StaticClass();
const WindowClass& DialogClass();

// For drawing: the frame of the window's top-level window, from the backend; an empty one
// while the top-level window is not shown.
Surface& FrameOf(WindowNode* node);
// Where the window's client (0, 0) lies in its frame.
POINT ClientOriginInFrame(const WindowNode* node);
// The window's client area clipped by its ancestors' client areas, in frame pixels.
RECT VisibleRectInFrame(const WindowNode* node);

// Makes a window and links it on top of its parent's children. No message is sent. Null when
// the handle table is full.
WindowNode* CreateWindowNode(CWnd* wnd, const WindowClass& cls, WindowNode* parent,
                             const RECT& rect, DWORD style, DWORD exStyle, UINT id,
                             std::string text);
// Unlinks and frees a window whose children are gone already.
void DeleteWindowNode(WindowNode* node);

// Top-level windows, oldest first; their handles, for a walk in which handlers may open and
// close windows.
const std::vector<WindowNode*>& TopLevelWindows();
std::vector<HWND> TopLevelHandles();
// The top-level window the backend knows by this id, or null.
WindowNode* TopLevelByBackendId(int backendWindow);

// (0, 0, width, height).
RECT ClientRectOf(const WindowNode* node);

// The top-level window a window belongs to (itself for a top-level one).
WindowNode* TopLevelOf(WindowNode* node);
// Visible itself and all its ancestors.
bool IsShown(const WindowNode* node);
