// The narrow seam between the layer and what shows its windows: the SDL2 backend for players,
// the headless backend for tests and screenshots. Input enters the layer only through
// WaitEvent, for every backend.
#pragma once

#include "platform/core/win_types.h"
#include "platform/gfx/surface.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A cursor shape: 32x32, one bit per pixel in each mask, rows top to bottom, 4 bytes a row,
// most significant bit leftmost (the layout of a monochrome cursor resource).
struct CursorImage {
    std::uint8_t andMask[128];
    std::uint8_t xorMask[128];
    int hotX = 0;
    int hotY = 0;

    friend bool operator==(const CursorImage&, const CursorImage&) = default;
};

// One size of the program's icon: width x height pixels as 0xAARRGGBB, rows top to bottom.
struct IconPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

struct BackendEvent {
    enum class Type {
        MouseMove,
        ButtonDown,
        ButtonUp,
        Key,
        Close,
        Destroyed, // another program destroyed the window: nothing the layer does shows in it
        FocusGained,
        FocusLost,
        Exposed,     // the window's frame lost its pixels: the layer paints all of it again
        CaptureLost, // another window took the mouse: the held buttons count as let go
        Wake // no input: an accessibility bridge queued work for the layer's loop (window 0)
    };
    Type type = Type::MouseMove;
    int window = 0;     // the id OpenWindow gave
    int x = 0, y = 0;   // client pixels of that window (the layer's pixels, never scaled)
    int button = 0;     // 1 left, 3 right
    UINT key = 0;       // a virtual key: VK_RETURN, VK_TAB, VK_LEFT, 'R', ...
    bool shift = false; // Shift was held with the key
};

class Backend {
  public:
    virtual ~Backend() = default;

    // Opens a top-level window with a client area of width x height and a title in code
    // page 1251. owner is the id of the window it is modal for, or 0: an owned window is
    // centred over its owner, an unowned one on the screen. Returns an id > 0, or 0 on failure.
    virtual int OpenWindow(int width, int height, const std::string& titleCp1251, int owner) = 0;
    virtual void CloseWindow(int window) = 0;
    virtual void SetTitle(int window, const std::string& titleCp1251) = 0;
    // Top-left corner of the window's client area on the screen.
    virtual POINT WindowPosition(int window) const = 0;
    // A rectangle on the screen in the layer's pixels (as WindowPosition places the window) in
    // the screen's own, as the window shows it: what assistive technology is told. The same
    // where the backend shows the window at the layer's size.
    virtual RECT ScreenPixels(int window, const RECT& layer) const {
        (void)window;
        return layer;
    }
    // The window's frame, which the backend owns and the layer draws in: width x height pixels,
    // where the backend can the very pixels it shows (a window surface, a DIB section), else
    // its own copy of them. The surface stays at its address while the window is open; its
    // pixels may move when the backend makes them anew, so a drawing fetches it each time.
    // Null for a window that is not open.
    virtual Surface* Frame(int window) = 0;
    // Shows the given rectangles of the frame (client pixels; clipped by the backend).
    virtual void Present(int window, const std::vector<RECT>& changed) = 0;
    // nullptr selects the system arrow.
    virtual void SetCursor(const CursorImage* cursor) = 0;
    // The program's icon in every size it has, for window lists, task switchers and title
    // bars: given to the top-level windows open now and opened later.
    virtual void SetIcon(const std::vector<IconPicture>& pictures) = 0;
    static constexpr int kNoTimeout = -1;
    // Blocks until the next input event, or until timeoutMs milliseconds of Now() have passed
    // (kNoTimeout: as long as it takes); nothing when the time ran out first. The layer's
    // timers wait here, so a backend sleeps through the timeout rather than polling.
    virtual std::optional<BackendEvent> WaitEvent(int timeoutMs) = 0;
    // Milliseconds on the monotonic clock the timeouts count on: the steady clock, unless the
    // backend keeps a clock of its own (the headless one, for tests).
    virtual std::int64_t Now() const;
    // The least width of a client area (the layer's pixels) under which a title bar the
    // program draws itself shows the whole title beside its buttons; 0 where the desktop's
    // title bar fits the title to any window.
    virtual int LeastWidthForTitle(const std::string& titleCp1251) const {
        (void)titleCp1251;
        return 0;
    }

  protected:
    // For a wait that may go round several times: the Now() where timeoutMs runs out (-1 for
    // kNoTimeout), and the timeout left until then (kNoTimeout for -1, never below 0).
    std::int64_t DeadlineAfter(int timeoutMs) const;
    int TimeoutUntil(std::int64_t deadline) const;
};

// The backend the layer talks to; set once at start by main() or by a test.
Backend& CurrentBackend();
void SetCurrentBackend(Backend* backend);
