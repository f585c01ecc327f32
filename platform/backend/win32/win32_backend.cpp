#include "platform/backend/win32/win32_backend.h"

#include "platform/backend/display_scale.h"
#include "platform/backend/layer_keys.h"
#include "platform/core/cp1251.h"

#include <algorithm>
#include <cstring>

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

Win32Backend::~Win32Backend() {
    // The windows go before the pixels they show.
    m_native.reset();
}

int Win32Backend::ScaleFor(int width, int height, const NativeScreen& screen) const {
    DisplayDensity density;
    density.hdpi = density.vdpi = static_cast<float>(screen.dpi);
    return FittingScale(DesiredScale(density), width, height, screen.workWidth, screen.workHeight);
}

int Win32Backend::OpenWindow(int width, int height, const std::string& titleCp1251, int owner) {
    if (width <= 0 || height <= 0 || width > kMaxWindowSide || height > kMaxWindowSide)
        return 0;
    if (owner != 0 && m_windows.count(owner) == 0)
        return 0;
    Window w;
    w.scale = ScaleFor(width, height, m_native->ScreenOf(owner));
    w.frame = std::make_unique<Surface>(width, height);
    if (w.scale > 1)
        w.scaled.Resize(width * w.scale, height * w.scale);
    // Moving the Surfaces into the map keeps their pixels where they are.
    const Surface& shown = w.Shown();
    const int id = m_native->OpenWindow(shown.Width(), shown.Height(), Cp1251ToUtf8(titleCp1251),
                                        owner, shown.Row(0));
    if (id == 0)
        return 0;
    m_windows.emplace(id, std::move(w));
    return id;
}

void Win32Backend::CloseWindow(int window) {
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
    return POINT{ToLayerPixels(x, it->second.scale), ToLayerPixels(y, it->second.scale)};
}

Surface* Win32Backend::Frame(int window) {
    const auto it = m_windows.find(window);
    return it != m_windows.end() ? it->second.frame.get() : nullptr;
}

void Win32Backend::Present(int window, const std::vector<RECT>& changed) {
    const auto it = m_windows.find(window);
    if (it == m_windows.end())
        return;
    Window& w = it->second;
    const Surface& frame = *w.frame;
    const int s = w.scale;
    for (const RECT& r : changed) {
        const int left = std::max<int>(r.left, 0);
        const int top = std::max<int>(r.top, 0);
        const int right = std::min<int>(r.right, frame.Width());
        const int bottom = std::min<int>(r.bottom, frame.Height());
        if (left >= right || top >= bottom)
            continue;
        for (int y = top; s > 1 && y < bottom; ++y) {
            const std::uint32_t* source = frame.Row(y) + left;
            std::uint32_t* first = w.scaled.Row(y * s) + left * s;
            // Nearest neighbour by whole factors: every pixel becomes an s x s block.
            for (int i = 0; i < right - left; ++i)
                std::fill_n(first + i * s, s, source[i]);
            for (int k = 1; k < s; ++k)
                std::memcpy(w.scaled.Row(y * s + k) + left * s, first,
                            static_cast<std::size_t>(right - left) * s * 4);
        }
        m_native->Show(window, left * s, top * s, right * s, bottom * s);
    }
}

int Win32Backend::CursorFor(const CursorImage* cursor) {
    if (cursor == nullptr)
        return 0;
    // Keyed by the layer's object, checked by content: a freed cursor's address may come back
    // with another picture.
    const auto it = m_cursors.find(cursor);
    if (it != m_cursors.end() && it->second.image == *cursor)
        return it->second.native;
    const int made =
        m_native->MakeCursor(cursor->andMask, cursor->xorMask, cursor->hotX, cursor->hotY);
    if (made == 0)
        return 0;
    if (it != m_cursors.end())
        m_native->FreeCursor(it->second.native);
    m_cursors[cursor] = CachedCursor{*cursor, made};
    return made;
}

void Win32Backend::SetCursor(const CursorImage* cursor) {
    m_native->SetCursor(CursorFor(cursor));
}

BackendEvent Win32Backend::WaitEvent() {
    BackendEvent out;
    while (!Translate(m_native->WaitEvent(), out)) {
    }
    return out;
}

bool Win32Backend::Translate(const NativeEvent& event, BackendEvent& out) {
    using In = NativeEvent::Type;
    using Out = BackendEvent::Type;
    out = BackendEvent{};
    out.window = event.window;
    const auto it = m_windows.find(event.window);
    if (it == m_windows.end() && event.type != In::Close)
        return false;
    switch (event.type) {
    case In::MouseMove:
    case In::ButtonDown:
    case In::ButtonUp:
        out.type = event.type == In::MouseMove    ? Out::MouseMove
                   : event.type == In::ButtonDown ? Out::ButtonDown
                                                  : Out::ButtonUp;
        out.x = ToLayerPixels(event.x, it->second.scale);
        out.y = ToLayerPixels(event.y, it->second.scale);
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
        const int width = w.frame->Width();
        const int height = w.frame->Height();
        NativeScreen screen = m_native->ScreenOf(event.window);
        screen.dpi = event.dpi;
        const int scale = ScaleFor(width, height, screen);
        const bool rescaled = scale != w.scale;
        if (rescaled) {
            // The enlarged copy starts black; Exposed has the layer paint it all again.
            w.scale = scale;
            if (scale > 1)
                w.scaled.Resize(width * scale, height * scale);
            else
                w.scaled = Surface();
        }
        // Windows has resized the window for the new density; its client area gets the
        // frame's size back.
        const Surface& shown = w.Shown();
        m_native->Resize(event.window, shown.Width(), shown.Height(), shown.Row(0));
        out.type = Out::Exposed;
        return rescaled;
    }
    }
    return false;
}
