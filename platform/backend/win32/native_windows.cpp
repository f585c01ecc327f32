#include "platform/backend/win32/native_windows.h"

#include "platform/backend/win32/native_accessibility.h"
#include "platform/backend/win32/system_library.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define UNICODE
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <shellapi.h>
#include <shellscalingapi.h>

#include <algorithm>
#include <cstdio>

struct NativeWindows::Window {
    NativeWindows* system = nullptr;
    int id = 0;
    HWND hwnd = nullptr;
    int owner = 0;
    int width = 0; // of the client area and of pixels
    int height = 0;
    const std::uint32_t* pixels = nullptr;
};

struct NativeWindows::Cursor {
    int id = 0;
    HCURSOR handle = nullptr;
};

namespace {

constexpr wchar_t kClassName[] = L"Quillfen";

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

// The program's first icon group, the one Explorer shows, in the size the system asks for
// (its metrics at the system's density), or null.
HICON ShellIcon(int widthMetric, int heightMetric) {
    ULONG_PTR first = 0;
    EnumResourceNamesW(
        Instance(), RT_GROUP_ICON,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
            // The game names no group; a name would not outlive the enumeration.
            if (IS_INTRESOURCE(name))
                *reinterpret_cast<ULONG_PTR*>(found) = reinterpret_cast<ULONG_PTR>(name);
            return FALSE;
        },
        reinterpret_cast<LONG_PTR>(&first));
    if (first == 0)
        return nullptr;
    return static_cast<HICON>(LoadImageW(Instance(), MAKEINTRESOURCEW(first), IMAGE_ICON,
                                         GetSystemMetrics(widthMetric),
                                         GetSystemMetrics(heightMetric), 0));
}

std::wstring Wide(const std::string& utf8) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                            length);
    return wide;
}

// Neither kind can be resized or maximised: the layer's windows have one size. A box has no
// minimise button, as its owner waits for it.
DWORD StyleOf(bool owned) {
    return owned ? WS_POPUP | WS_CAPTION | WS_SYSMENU
                 : WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
}

DWORD ExStyleOf(bool owned) {
    return owned ? WS_EX_DLGMODALFRAME : 0;
}

// The density calls of Windows 8.1 and 10, looked up when first needed: imported, they would
// keep the program from starting on Windows 7. Null where the system lacks them.
struct DensityCalls {
    HRESULT(WINAPI* getDpiForMonitor)(HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*) = nullptr;
    BOOL(WINAPI* adjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
};

const DensityCalls& Density() {
    static const DensityCalls calls = [] {
        DensityCalls c;
        Resolve(c.getDpiForMonitor, LoadSystemLibrary(L"shcore.dll"), "GetDpiForMonitor");
        Resolve(c.adjustWindowRectExForDpi, GetModuleHandleW(L"user32.dll"),
                "AdjustWindowRectExForDpi");
        return c;
    }();
    return calls;
}

// The system's one density, which Windows 7 and 8 give every screen.
int SystemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int Dpi(HMONITOR monitor) {
    UINT x = 0, y = 0;
    const auto get = Density().getDpiForMonitor;
    if (get == nullptr || get(monitor, MDT_EFFECTIVE_DPI, &x, &y) != S_OK || x == 0 || y == 0)
        return SystemDpi();
    return static_cast<int>(std::min(x, y));
}

// The outer frame around a client area, drawn at the density of the window's screen.
void AdjustFrame(RECT& frame, DWORD style, DWORD exStyle, int dpi) {
    if (const auto adjust = Density().adjustWindowRectExForDpi)
        adjust(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi));
    else
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
}

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return NativeWindowProcedure(hwnd, message, wParam, lParam);
}

// A wide text in code page 1251, the layer's.
std::string Cp1251(const wchar_t* wide) {
    constexpr UINT kCp1251 = 1251;
    const int length = WideCharToMultiByte(kCp1251, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return std::string();
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(kCp1251, 0, wide, -1, text.data(), length, nullptr, nullptr);
    text.pop_back(); // the terminating zero
    return text;
}

// The .exe's full path, however long.
std::wstring ModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

std::vector<std::string> NativeWindows::CommandLineCp1251() {
    std::vector<std::string> arguments{Cp1251(ModulePath().c_str())};
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments.push_back(Cp1251(wide[i]));
        LocalFree(wide);
    }
    return arguments;
}

std::intptr_t NativeWindowProcedure(void* handle, unsigned message, std::uintptr_t wParam,
                                    std::intptr_t lParam) {
    const HWND hwnd = static_cast<HWND>(handle);
    if (message == WM_NCCREATE) {
        auto* w = static_cast<NativeWindows::Window*>(
            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        w->hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w));
    }
    auto* w = reinterpret_cast<NativeWindows::Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    std::intptr_t result = 0;
    if (w != nullptr && w->system->Handle(*w, message, wParam, lParam, result))
        return result;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::unique_ptr<NativeWindows> NativeWindows::Open(std::string& error) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = Instance();
    windowClass.hIcon = ShellIcon(SM_CXICON, SM_CYICON);
    windowClass.hIconSm = ShellIcon(SM_CXSMICON, SM_CYSMICON);
    windowClass.lpszClassName = kClassName;
    // No class cursor and no background: the client area's cursor is set on WM_SETCURSOR, and
    // every pixel of it is painted from the frame.
    if (RegisterClassExW(&windowClass) == 0) {
        error = "cannot register the window class (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    return std::unique_ptr<NativeWindows>(new NativeWindows());
}

NativeWindows::~NativeWindows() {
    m_accessibility.reset();
    // Boxes before their owners.
    while (!m_windows.empty())
        CloseWindow(m_windows.back()->id);
    for (const auto& c : m_cursors)
        DestroyCursor(c->handle);
    UnregisterClassW(kClassName, Instance());
}

NativeWindows::Window* NativeWindows::Find(int id) {
    for (const auto& w : m_windows)
        if (w->id == id)
            return w.get();
    return nullptr;
}

const NativeWindows::Window* NativeWindows::Find(int id) const {
    return const_cast<NativeWindows*>(this)->Find(id);
}

void* NativeWindows::NativeHandle(int window) const {
    const Window* w = Find(window);
    return w != nullptr ? w->hwnd : nullptr;
}

void NativeWindows::Wake() {
    NativeEvent e;
    e.type = NativeEvent::Type::Wake;
    m_events.push_back(e);
}

NativeScreen NativeWindows::ScreenOf(int window) const {
    const Window* w = Find(window);
    const HMONITOR monitor = w != nullptr ? MonitorFromWindow(w->hwnd, MONITOR_DEFAULTTONEAREST)
                                          : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    NativeScreen screen;
    screen.dpi = Dpi(monitor);
    if (GetMonitorInfoW(monitor, &info)) {
        screen.workLeft = info.rcWork.left;
        screen.workTop = info.rcWork.top;
        screen.workWidth = info.rcWork.right - info.rcWork.left;
        screen.workHeight = info.rcWork.bottom - info.rcWork.top;
    }
    return screen;
}

int NativeWindows::OpenWindow(int width, int height, const std::string& titleUtf8, int owner,
                              const std::uint32_t* pixels) {
    const Window* parent = nullptr;
    if (owner != 0 && (parent = Find(owner)) == nullptr)
        return 0;
    auto w = std::make_unique<Window>();
    w->system = this;
    w->id = m_nextWindow;
    w->owner = owner;
    w->width = width;
    w->height = height;
    w->pixels = pixels;

    const bool owned = parent != nullptr;
    const NativeScreen screen = ScreenOf(owner);
    RECT frame{0, 0, width, height};
    AdjustFrame(frame, StyleOf(owned), ExStyleOf(owned), screen.dpi);
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    // Centred over the owner or on the screen, and kept inside what the task bar leaves.
    RECT around{screen.workLeft, screen.workTop, screen.workLeft + screen.workWidth,
                screen.workTop + screen.workHeight};
    if (owned)
        GetWindowRect(parent->hwnd, &around);
    const int x = std::max(
        screen.workLeft, std::min<int>(around.left + (around.right - around.left - frameWidth) / 2,
                                       screen.workLeft + screen.workWidth - frameWidth));
    const int y = std::max(
        screen.workTop, std::min<int>(around.top + (around.bottom - around.top - frameHeight) / 2,
                                      screen.workTop + screen.workHeight - frameHeight));

    const HWND hwnd = CreateWindowExW(ExStyleOf(owned), kClassName, Wide(titleUtf8).c_str(),
                                      StyleOf(owned), x, y, frameWidth, frameHeight,
                                      owned ? parent->hwnd : nullptr, nullptr, Instance(), w.get());
    if (hwnd == nullptr)
        return 0;
    FitClientArea(*w, x, y);
    Window& shown = *m_windows.emplace_back(std::move(w));
    ++m_nextWindow;
    // The owner takes no input while its box is up, as under a modal dialog.
    if (owned)
        EnableWindow(parent->hwnd, FALSE);
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    UpdateWindow(hwnd);
    return shown.id;
}

void NativeWindows::FitClientArea(Window& w, int x, int y) {
    // The frame Windows computes from the style can differ from the one it draws (a window
    // manager's under Wine, for one): measured, and corrected once.
    RECT client{}, outer{};
    GetClientRect(w.hwnd, &client);
    GetWindowRect(w.hwnd, &outer);
    const int dx = w.width - (client.right - client.left);
    const int dy = w.height - (client.bottom - client.top);
    SetWindowPos(w.hwnd, nullptr, x, y, outer.right - outer.left + dx,
                 outer.bottom - outer.top + dy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void NativeWindows::CloseWindow(int window) {
    const auto it = std::find_if(m_windows.begin(), m_windows.end(),
                                 [window](const auto& w) { return w->id == window; });
    if (it == m_windows.end())
        return;
    const int owner = (*it)->owner;
    Window* parent = Find(owner);
    const bool lastBox = parent != nullptr &&
                         std::count_if(m_windows.begin(), m_windows.end(),
                                       [owner](const auto& w) { return w->owner == owner; }) == 1;
    // Enabled before the box goes, so that Windows hands the activation back to the owner.
    if (lastBox)
        EnableWindow(parent->hwnd, TRUE);
    // What the window says while it goes down is of no interest to anyone.
    SetWindowLongPtrW((*it)->hwnd, GWLP_USERDATA, 0);
    DestroyWindow((*it)->hwnd);
    m_windows.erase(it);
    if (lastBox)
        SetForegroundWindow(parent->hwnd);
}

void NativeWindows::SetTitle(int window, const std::string& titleUtf8) {
    if (const Window* w = Find(window))
        SetWindowTextW(w->hwnd, Wide(titleUtf8).c_str());
}

void NativeWindows::ClientOrigin(int window, int& x, int& y) const {
    POINT origin{0, 0};
    if (const Window* w = Find(window))
        ClientToScreen(w->hwnd, &origin);
    x = origin.x;
    y = origin.y;
}

void NativeWindows::Resize(int window, int width, int height, const std::uint32_t* pixels) {
    Window* w = Find(window);
    if (w == nullptr)
        return;
    w->width = width;
    w->height = height;
    w->pixels = pixels;
    RECT outer{};
    GetWindowRect(w->hwnd, &outer);
    FitClientArea(*w, outer.left, outer.top);
    InvalidateRect(w->hwnd, nullptr, FALSE);
}

namespace {

// Copies the rectangle of pixels to the device context at the same place. Only the rows of the
// rectangle are handed over, as a top-down DIB of their own, so no row is converted twice and
// the source rows need no bottom-up arithmetic.
void Blit(HDC dc, const std::uint32_t* pixels, int width, int height, RECT r) {
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, width);
    r.bottom = std::min<LONG>(r.bottom, height);
    if (pixels == nullptr || r.left >= r.right || r.top >= r.bottom)
        return;
    const int rows = r.bottom - r.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -rows;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, r.left, r.top, static_cast<DWORD>(r.right - r.left),
                      static_cast<DWORD>(rows), r.left, 0, 0, static_cast<UINT>(rows),
                      pixels + static_cast<std::ptrdiff_t>(r.top) * width, &info, DIB_RGB_COLORS);
}

} // namespace

void NativeWindows::Show(int window, int left, int top, int right, int bottom) {
    const Window* w = Find(window);
    if (w == nullptr)
        return;
    const HDC dc = GetDC(w->hwnd);
    Blit(dc, w->pixels, w->width, w->height, RECT{left, top, right, bottom});
    ReleaseDC(w->hwnd, dc);
}

void NativeWindows::Paint(Window& w) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(w.hwnd, &paint);
    Blit(dc, w.pixels, w.width, w.height, paint.rcPaint);
    EndPaint(w.hwnd, &paint);
}

int NativeWindows::MakeCursor(int width, int height, const std::uint8_t* andMask,
                              const std::uint8_t* xorMask, int hotX, int hotY) {
    const HCURSOR handle =
        CreateCursor(Instance(), std::clamp(hotX, 0, width - 1), std::clamp(hotY, 0, height - 1),
                     width, height, andMask, xorMask);
    if (handle == nullptr)
        return 0;
    m_cursors.push_back(std::make_unique<Cursor>(Cursor{m_nextCursor, handle}));
    return m_nextCursor++;
}

void NativeWindows::FreeCursor(int cursor) {
    const auto it = std::find_if(m_cursors.begin(), m_cursors.end(),
                                 [cursor](const auto& c) { return c->id == cursor; });
    if (it == m_cursors.end())
        return;
    if (m_cursor == cursor)
        SetCursor(0);
    DestroyCursor((*it)->handle);
    m_cursors.erase(it);
}

void NativeWindows::SetCursor(int cursor) {
    m_cursor = cursor;
    HCURSOR handle = LoadCursorW(nullptr, IDC_ARROW);
    for (const auto& c : m_cursors)
        if (c->id == cursor)
            handle = c->handle;
    ::SetCursor(handle);
}

bool NativeWindows::Handle(Window& w, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                           std::intptr_t& result) {
    using Type = NativeEvent::Type;
    NativeEvent e;
    e.window = w.id;
    switch (message) {
    case WM_PAINT:
        Paint(w);
        return true;
    case WM_ERASEBKGND:
        result = 1; // the paint covers every pixel
        return true;
    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCLIENT)
            return false;
        SetCursor(m_cursor);
        result = TRUE;
        return true;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        e.type = message == WM_MOUSEMOVE                                  ? Type::MouseMove
                 : message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN ? Type::ButtonDown
                                                                          : Type::ButtonUp;
        e.button = message == WM_LBUTTONDOWN || message == WM_LBUTTONUP   ? 1
                   : message == WM_RBUTTONDOWN || message == WM_RBUTTONUP ? 3
                                                                          : 0;
        // Signed: outside the window while a button holds the mouse.
        e.x = static_cast<short>(LOWORD(lParam));
        e.y = static_cast<short>(HIWORD(lParam));
        // The window keeps the mouse while a button is down, as a dragged button expects.
        if (e.type == Type::ButtonDown)
            SetCapture(w.hwnd);
        else if (e.type == Type::ButtonUp && (wParam & (MK_LBUTTON | MK_RBUTTON)) == 0) {
            m_releasingCapture = true;
            ReleaseCapture();
            m_releasingCapture = false;
        }
        break;
    case WM_CAPTURECHANGED:
        if (m_releasingCapture)
            return false;
        e.type = Type::CaptureLost;
        break;
    case WM_KEYDOWN:
        e.type = Type::Key;
        e.key = static_cast<unsigned>(wParam);
        e.repeat = (lParam & (1 << 30)) != 0;
        e.shift = GetKeyState(VK_SHIFT) < 0;
        break;
    case WM_CLOSE:
        e.type = Type::Close; // the layer decides whether the window goes
        break;
    case WM_SETFOCUS:
        e.type = Type::FocusGained;
        break;
    case WM_KILLFOCUS:
        e.type = Type::FocusLost;
        break;
    case WM_GETOBJECT:
        // lParam is a 32-bit id, however Windows widened it.
        if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT ||
            m_accessTree == nullptr)
            return false;
        if (m_accessibility == nullptr)
            m_accessibility = std::make_unique<NativeAccessibility>(*m_accessTree, *this);
        result = m_accessibility->ClientObject(w.id, wParam);
        return result != 0;
    case WM_DPICHANGED: {
        // Where Windows suggests, so that the window does not jump back to the other screen;
        // the layer's frame gets its new scale and exact size when the event is answered.
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(w.hwnd, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        e.type = Type::DpiChanged;
        e.dpi = std::min(LOWORD(wParam), HIWORD(wParam));
        break;
    }
    default:
        return false;
    }
    m_events.push_back(e);
    result = 0;
    return true;
}

void AttachParentConsole() {
    const auto leadsNowhere = [](DWORD stream) {
        const HANDLE h = GetStdHandle(stream);
        return h == nullptr || h == INVALID_HANDLE_VALUE;
    };
    const bool out = leadsNowhere(STD_OUTPUT_HANDLE);
    const bool err = leadsNowhere(STD_ERROR_HANDLE);
    if (!(out || err) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (out && std::freopen("CONOUT$", "w", stdout) == nullptr)
        return;
    if (err)
        std::freopen("CONOUT$", "w", stderr);
}

std::optional<NativeEvent> NativeWindows::WaitEvent(int timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(timeoutMs, 0));
    for (;;) {
        if (!m_events.empty()) {
            const NativeEvent e = m_events.front();
            m_events.pop_front();
            return e;
        }
        MSG message{};
        BOOL got = 0;
        if (timeoutMs < 0) {
            got = GetMessageW(&message, nullptr, 0, 0);
        } else if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            got = message.message == WM_QUIT ? 0 : 1; // as GetMessage answers
        } else {
            // Asleep until a message comes or the time runs out, as in GetMessage.
            const ULONGLONG now = GetTickCount64();
            if (now >= deadline ||
                MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now),
                                            QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT)
                return std::nullopt;
            continue;
        }
        if (got == 0 || got == -1) {
            NativeEvent e;
            e.type = NativeEvent::Type::Close;
            e.window = m_windows.empty() ? 0 : m_windows.front()->id;
            return e;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
