// Windows' own windows behind ints and pixel pointers. <windows.h> defines RECT, POINT, HWND and
// the rest again, differently from the layer, so only native_windows.cpp includes it and this
// header includes neither.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NativeAccessTree;
class NativeAccessibility;

struct NativeEvent {
    enum class Type {
        MouseMove,
        ButtonDown,
        ButtonUp,
        Key,
        Close,
        FocusGained,
        FocusLost,
        DpiChanged,
        CaptureLost, // another window took the mouse while a button was held
        Wake         // no input: an accessibility client asked for an action (window 0)
    };
    Type type = Type::MouseMove;
    int window = 0;
    int x = 0, y = 0;    // client pixels of the window as shown (scaled)
    int button = 0;      // 1 left, 3 right
    unsigned key = 0;    // Windows' virtual key
    bool repeat = false; // the key was already down
    bool shift = false;  // Shift was held with the key
    int dpi = 0;         // DpiChanged: the window's new density
};

// The screen a window opens on: its density and the part that the task bar leaves.
struct NativeScreen {
    int dpi = 96;
    int workLeft = 0, workTop = 0, workWidth = 0, workHeight = 0;
};

// Gives stdout and stderr to the console of the process that started this one, where they
// lead nowhere (a program of the windows subsystem started from a command prompt); streams
// that are redirected, or a process started without a console, keep what they have.
void AttachParentConsole();

// The window procedure of every window NativeWindows opens; Windows calls it.
std::intptr_t NativeWindowProcedure(void* hwnd, unsigned message, std::uintptr_t wParam,
                                    std::intptr_t lParam);

class NativeWindows {
  public:
    // Registers the window class. Null, with the cause in error, when Windows refuses.
    static std::unique_ptr<NativeWindows> Open(std::string& error);
    // The command line as Windows keeps it, wide, in code page 1251 as the layer reads text
    // ('?' for a character it lacks), the first argument replaced by the .exe's full path. The
    // C library's narrow copies go through the system's code page, which may lack the letters.
    static std::vector<std::string> CommandLineCp1251();
    ~NativeWindows();

    NativeWindows(const NativeWindows&) = delete;
    NativeWindows& operator=(const NativeWindows&) = delete;

    // The screen the window is on (a box opens on its owner's), or the primary one for 0.
    NativeScreen ScreenOf(int window) const;
    // A window whose client area is width x height and shows pixels (0x00RRGGBB, width a row,
    // rows top to bottom, kept alive by the caller until the window closes or is resized).
    // An owned window is centred over its owner, which is disabled until the window closes.
    // Returns an id > 0, or 0.
    int OpenWindow(int width, int height, const std::string& titleUtf8, int owner,
                   const std::uint32_t* pixels);
    void CloseWindow(int window);
    void SetTitle(int window, const std::string& titleUtf8);
    // The client area's top-left corner on the screen.
    void ClientOrigin(int window, int& x, int& y) const;
    // Gives the window a client area of width x height showing pixels, its top-left corner
    // where it was.
    void Resize(int window, int width, int height, const std::uint32_t* pixels);
    // Shows the rectangle of the window's pixels on the screen now.
    void Show(int window, int left, int top, int right, int bottom);

    // A width x height cursor from AND and XOR masks of width / 8 bytes a row (width a multiple
    // of 16), top row first. 0 when refused.
    int MakeCursor(int width, int height, const std::uint8_t* andMask, const std::uint8_t* xorMask,
                   int hotX, int hotY);
    void FreeCursor(int cursor);
    // 0 selects the arrow.
    void SetCursor(int cursor);

    // Sleeps until a window has something to tell, or at most timeoutMs (negative: no limit);
    // nothing when the time ran out first. When the message queue fails, the oldest window
    // is closed.
    std::optional<NativeEvent> WaitEvent(int timeoutMs);

    // The tree the windows' accessible objects show (null: none), made on the first question.
    void SetAccessTree(NativeAccessTree* tree) { m_accessTree = tree; }
    // The window's HWND, or null.
    void* NativeHandle(int window) const;
    // WaitEvent returns Wake next.
    void Wake();

  private:
    struct Window;
    struct Cursor;

    friend std::intptr_t NativeWindowProcedure(void* hwnd, unsigned message, std::uintptr_t wParam,
                                               std::intptr_t lParam);

    NativeWindows() = default;
    Window* Find(int id);
    const Window* Find(int id) const;
    // Queues what the layer needs to hear; false leaves the message to Windows' default.
    bool Handle(Window& w, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                std::intptr_t& result);
    void Paint(Window& w);
    void FitClientArea(Window& w, int x, int y);

    int m_nextWindow = 1;
    int m_nextCursor = 1;
    std::vector<std::unique_ptr<Window>> m_windows;
    std::vector<std::unique_ptr<Cursor>> m_cursors;
    int m_cursor = 0;
    bool m_releasingCapture = false; // the capture ends by our own ReleaseCapture
    std::deque<NativeEvent> m_events;
    NativeAccessTree* m_accessTree = nullptr;
    std::unique_ptr<NativeAccessibility> m_accessibility;
};
