/*
 * Keeps a pixel buffer and a scale for each open window and passes pixels out to the native
 * windows and events back in. Drawing goes from Frame through Present, which enlarges the changed
 * parts before showing them; input comes through WaitEvent, where Translate divides coordinates by
 * the same scale. The native side paints straight from these buffers, so a buffer must outlive its
 * native window, and a reallocated one must be handed over again.
 */
#include "platform/backend/win32/win32_backend.h"

#include "platform/backend/display_scale.h"
#include "platform/backend/layer_keys.h"
#include "platform/backend/scaled_cursor.h"
#include "platform/core/cp1251.h"

namespace {

// Past this no screen holds the window, and the scaled sizes stay far from overflowing.
constexpr int kMaxWindowSide = 16384;

} // namespace

std::unique_ptr<Win32Backend> Win32Backend::Open(std::string& error) {
    std::unique_ptr<NativeWindows> native = NativeWindows::Open(error);
    if (native == nullptr)
        return nullptr;
    return std::unique_ptr<Win32Backend>(new Win32Backend(std::move(native)));
}

Win32Backend::Win32Backend(std::unique_ptr<NativeWindows> native) : m_native(std::move(native)) {
    // m_access is declared before m_native, so it is already constructed here.
    m_native->SetAccessTree(&m_access);
}

// Members are destroyed in reverse order of declaration, so without the explicit reset m_windows
// would free its buffers while m_native still had windows open.
Win32Backend::~Win32Backend() {
    // The windows go before the pixels they show.
    m_native.reset();
}

WindowScale Win32Backend::ScaleFor(int width, int height, const NativeScreen& screen) {
    // The density is the user's setting of the screen's scale, every step of it.
    return FittingScale(WindowScale(screen.dpi), width, height, screen.workWidth,
                        screen.workHeight);
}

// Needs frame to be set. The enlarged copy may move or vanish here, so the caller must give the
// native window the address of Shown() afterwards, as OpenWindow and the DpiChanged case do.
void Win32Backend::Window::Rescale(WindowScale scale) {
    scaler = FrameScaler(scale, frame->Width(), frame->Height());
    if (Unscaled())
        scaled = Surface();
    else
        scaled.Resize(scaler.Width(), scaler.Height());
}

int Win32Backend::OpenWindow(int width, int height, const std::string& titleCp1251, int owner) {
    if (width <= 0 || height <= 0 || width > kMaxWindowSide || height > kMaxWindowSide)
        return 0;
    // Owner 0 means no owner; any other owner must be a window still open here.
    if (owner != 0 && m_windows.count(owner) == 0)
        return 0;
    Window w;
    w.frame = std::make_unique<Surface>(width, height);
    w.Rescale(ScaleFor(width, height, m_native->ScreenOf(owner)));
    // Moving the Surfaces into the map keeps their pixels where they are.
    const Surface& shown = w.Shown();
    const int id = m_native->OpenWindow(shown.Width(), shown.Height(), Cp1251ToUtf8(titleCp1251),
                                        owner, shown.Row(0));
    if (id == 0)
        return 0;
    // Stored only once the native window exists; on failure w simply frees its buffers. The
    // reference shown may point into w.scaled, so it must not be used after this move.
    m_windows.emplace(id, std::move(w));
    return id;
}

void Win32Backend::CloseWindow(int window) {
    // The native window goes first because it paints from the buffers that the erase frees.
    m_native->CloseWindow(window);
    m_windows.erase(window);
}

void Win32Backend::SetTitle(int window, const std::string& titleCp1251) {
    m_native->SetTitle(window, Cp1251ToUtf8(titleCp1251));
}

POINT Win32Backend::WindowPosition(int window) const {
    const auto it = m_windows.find(window);
    if (it == m_windows.end())
        return POINT{0, 0};
    int x = 0, y = 0;
    m_native->ClientOrigin(window, x, y);
    const WindowScale scale = it->second.scaler.Scale();
    // At 144 dpi a client area starting at x = 300 is reported as 601 * 96 / 288 = 200.
    return POINT{scale.ToLayer(x), scale.ToLayer(y)};
}

std::vector<int> Win32Backend::Windows() const {
    std::vector<int> ids;
    for (const auto& [id, w] : m_windows)
        ids.push_back(id);
    return ids;
}

RECT Win32Backend::ScreenPixels(int window, const RECT& layer) const {
    const auto it = m_windows.find(window);
    if (it == m_windows.end())
        return RECT{};
    int x = 0, y = 0;
    m_native->ClientOrigin(window, x, y);
    // Both corners name the same point, so only the offset from it is scaled and the rounding of
    // the position cancels out. At 144 dpi with the client area at x = 301, the layer's corner is
    // 201; a left edge of 211 is 10 further, which becomes 15 and lands on 316.
    return it->second.scaler.Scale().ToScreen(layer, WindowPosition(window), POINT{x, y});
}

// The pointer holds until CloseWindow: Rescale replaces the enlarged copy but not the frame.
Surface* Win32Backend::Frame(int window) {
    const auto it = m_windows.find(window);
    return it != m_windows.end() ? it->second.frame.get() : nullptr;
}

void Win32Backend::Present(int window, const std::vector<RECT>& changed) {
    const auto it = m_windows.find(window);
    if (it == m_windows.end())
        return;
    Window& w = it->second;
    for (const RECT& r : changed) {
        // From here on the rectangle is in window pixels; one that comes out empty is skipped.
        const RECT shown = w.scaler.Cover(r);
        if (shown.left >= shown.right || shown.top >= shown.bottom)
            continue;
        // The enlarged copy must be up to date before the native Show below. At 1x there is
        // nothing to copy, as the window paints from the frame itself.
        if (!w.Unscaled())
            w.scaler.Show(*w.frame, shown, w.scaled.Row(shown.top) + shown.left,
                          w.scaled.Stride() / 4);
        m_native->Show(window, shown.left, shown.top, shown.right, shown.bottom);
    }
}

int Win32Backend::CursorFor(const CursorImage* cursor) {
    // Ids are the map's order, so the lowest open id sets the size; with no window open it is 1x.
    if (cursor == nullptr)
        return 0;
    // As large as the main window is scaled: the cursor is set for every window alike.
    const WindowScale scale =
        m_windows.empty() ? WindowScale() : m_windows.begin()->second.scaler.Scale();
    // Keyed by the layer's object, checked by content: a freed cursor's address may come back
    // with another picture.
    const auto it = m_cursors.find(cursor);
    if (it != m_cursors.end() && it->second.image == *cursor && it->second.scale == scale)
        return it->second.native;
    const ScaledCursor scaled = ScaleCursor(*cursor, scale);
    const int made = m_native->MakeCursor(scaled.width, scaled.height, scaled.andMask.data(),
                                          scaled.xorMask.data(), scaled.hotX, scaled.hotY);
    // A failed creation leaves the cached entry and its native cursor untouched, so the next call
    // tries again.
    if (made == 0)
        return 0;
    // The old cursor's number is overwritten below, so this is the last chance to free it.
    if (it != m_cursors.end())
        m_native->FreeCursor(it->second.native);
    m_cursors[cursor] = CachedCursor{*cursor, scale, made};
    return made;
}

void Win32Backend::SetCursor(const CursorImage* cursor) {
    m_native->SetCursor(CursorFor(cursor));
}

std::optional<BackendEvent> Win32Backend::WaitEvent(int timeoutMs) {
    BackendEvent out;
    // The deadline is fixed once, outside the loop: with a timeout of 100 ms, an event dropped
    // after 30 ms leaves about 70 ms to wait.
    const std::int64_t deadline = DeadlineAfter(timeoutMs);
    for (;;) {
        // Messages that are not for the layer do not lengthen the wait.
        const int left = TimeoutUntil(deadline);
        const std::optional<NativeEvent> event = m_native->WaitEvent(left);
        if (!event)
            return std::nullopt;
        if (Translate(*event, out))
            return out;
    }
}

// Fills out and answers true for an event the layer should see; false sends WaitEvent back to
// waiting. Work on the window itself may be done even when the answer is false.
bool Win32Backend::Translate(const NativeEvent& event, BackendEvent& out) {
    using In = NativeEvent::Type;
    using Out = BackendEvent::Type;
    out = BackendEvent{};
    out.window = event.window;
    // Handled before the lookup, since a wake need not belong to an open window.
    if (event.type == In::Wake) {
        out.type = Out::Wake;
        return true;
    }
    const auto it = m_windows.find(event.window);
    // Close passes even for an id no longer in the map, so its case must not touch it.
    if (it == m_windows.end() && event.type != In::Close)
        return false;
    switch (event.type) {
    case In::MouseMove:
    case In::ButtonDown:
    case In::ButtonUp:
        out.type = event.type == In::MouseMove    ? Out::MouseMove
                   : event.type == In::ButtonDown ? Out::ButtonDown
                                                  : Out::ButtonUp;
        // The frame's length keeps a pixel inside the window from mapping just past the last
        // column or row.
        out.x = it->second.scaler.Scale().ToLayer(event.x, it->second.frame->Width());
        out.y = it->second.scaler.Scale().ToLayer(event.y, it->second.frame->Height());
        out.button = event.button;
        return true;
    case In::Key: {
        // Windows' virtual keys are the layer's own.
        if (!PassesKey(event.key, event.repeat))
            return false;
        out.type = Out::Key;
        out.key = event.key;
        out.shift = event.shift;
        return true;
    }
    case In::Close:
        out.type = Out::Close;
        return true;
    case In::Wake:
        return false; // answered above
    case In::FocusGained:
        out.type = Out::FocusGained;
        return true;
    case In::FocusLost:
        out.type = Out::FocusLost;
        return true;
    case In::CaptureLost:
        out.type = Out::CaptureLost;
        return true;
    case In::DpiChanged: {
        Window& w = it->second;
        NativeScreen screen = m_native->ScreenOf(event.window);
        // The event's density replaces the one ScreenOf reported, while the work area is kept for
        // fitting the scale.
        screen.dpi = event.dpi;
        const WindowScale scale = ScaleFor(w.frame->Width(), w.frame->Height(), screen);
        const bool rescaled = !(scale == w.scaler.Scale());
        // The enlarged copy starts black; Exposed has the layer paint it all again.
        if (rescaled)
            w.Rescale(scale);
        // Windows has resized the window for the new density; its client area gets the
        // frame's size back.
        const Surface& shown = w.Shown();
        // Done even when the scale stays the same, because the window's size has changed anyway.
        // After a Rescale it also passes on the new buffer's address.
        m_native->Resize(event.window, shown.Width(), shown.Height(), shown.Row(0));
        out.type = Out::Exposed;
        return rescaled;
    }
    }
    return false;
}
