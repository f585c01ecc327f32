// Messages, input and modal loops (internal): sending, the default window procedure, mouse
// capture, focus, the cursor, and the loops that wait for the backend's events.
#pragma once

#include "platform/window/window_node.h"

#include <functional>

// Calls the window's WindowProc now; the window must be live.
LRESULT SendWindowMessage(WindowNode* node, UINT message, WPARAM wParam, LPARAM lParam);
// What a window does with a message no handler took, by its class.
LRESULT DefaultWindowProc(WindowNode* node, UINT message, WPARAM wParam, LPARAM lParam);

struct CurrentMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// The message being handled now (the innermost send), or null outside any handler.
const CurrentMessage* CurrentMessageOf();

// Mouse capture: answers the window that had it, if it still exists.
HWND SetCaptureWindow(HWND hwnd);
HWND CaptureWindow();
HCURSOR SetCursorHandle(HCURSOR cursor);
// The keyboard focus: answers the window that had it, if it still exists.
HWND SetFocusWindow(HWND hwnd);
HWND FocusWindow();

// The windows' timers, which every modal loop keeps: the backend's wait ends at the next one
// due, and each due timer sends WM_TIMER to its window, whichever loop runs. A timer due again
// counts its period from when it fired, so a late one does not fire twice to catch up.
// SetWindowTimer answers id (0 for a window that does not exist); KillWindowTimer whether the
// window had that timer.
UINT_PTR SetWindowTimer(HWND hwnd, UINT_PTR id, UINT elapse);
bool KillWindowTimer(HWND hwnd, UINT_PTR id);

// Runs the modal loop of a top-level window: paints, presents, waits for the backend's events
// and the timers and dispatches them until done() (or the loop is asked to quit, or the window is
// gone). While it runs, only this window gets input; the windows beneath it keep repainting.
// Opening the loop releases the mouse capture. A window that another program destroyed, now or
// while a box held the input, is sent the close box's command and its loop ends.
void RunModalLoop(WindowNode* window, const std::function<bool()>& done);
// The window of the innermost running modal loop, or null.
WindowNode* ActiveModalWindow();

// Makes a top-level window visible: opens it in the backend (centred over its owner, if any)
// and invalidates all of it. False when the backend cannot open it.
bool ShowTopLevel(WindowNode* top);
// WM_DESTROY to the window and then its descendants, closing the backend's window of a
// top-level one; the objects are detached and the nodes freed.
void DestroyWindowTree(WindowNode* node);

// Ends every modal loop and keeps new ones from starting, as a program that is told to quit;
// for ending a UI cleanly from outside (tests). ResetQuit lets loops run again.
void RequestQuit();
bool QuitRequested();
void ResetQuit();
