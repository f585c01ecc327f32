// The Windows backend: every top-level window of the layer is a window of its own, enlarged
// with the screen's density (125 %, 150 %, 200 % ...), whose pixels the backend keeps so that
// Windows can have them painted again at any time: at 100 % the layer's frame itself, else its
// enlarged copy.
// The process sleeps in GetMessage while nothing happens.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/frame_scaler.h"
#include "platform/backend/win32/native_windows.h"
#include "platform/backend/win32/win32_access_tree.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

class Win32Backend final : public Backend {
  public:
    // Null, with the cause in error, when Windows refuses the window class.
    static std::unique_ptr<Win32Backend> Open(std::string& error);
    ~Win32Backend() override;

    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    int OpenWindow(int width, int height, const std::string& titleCp1251, int owner) override;
    void CloseWindow(int window) override;
    void SetTitle(int window, const std::string& titleCp1251) override;
    // In the layer's pixels: the screen position mapped back by the window's scale.
    POINT WindowPosition(int window) const override;
    RECT ScreenPixels(int window, const RECT& layer) const override;
    Surface* Frame(int window) override;
    void Present(int window, const std::vector<RECT>& changed) override;
    void SetCursor(const CursorImage* cursor) override;
    // Nothing to do: every window of ours has the shell's icon, the one Explorer shows, from
    // its class, in the sizes the system asks for.
    void SetIcon(const std::vector<IconPicture>&) override {}
    // Besides input, Exposed when a window moved to a screen of another density: it was
    // rescaled and wants the whole frame presented again.
    // Besides input, Wake when an accessibility client asked for an action.
    std::optional<BackendEvent> WaitEvent(int timeoutMs) override;

    // The node of the layer's accessible tree that stands for a window, for the clients of
    // Windows' accessibility.
    void DescribeWindowsBy(std::function<AccessNode*(int window)> nodeOf) {
        m_access.DescribeWindowsBy(std::move(nodeOf));
    }
    // The windows open now.
    std::vector<int> Windows() const;

  private:
    struct Window {
        FrameScaler scaler;
        std::unique_ptr<Surface> frame; // the layer's pixels, at its address while open
        Surface scaled;                 // what is shown at a scale above 1x
        bool Unscaled() const { return scaler.Scale() == WindowScale(); }
        // What Windows paints from.
        const Surface& Shown() const { return Unscaled() ? *frame : scaled; }
        // A new scale: the enlarged copy starts black.
        void Rescale(WindowScale scale);
    };
    struct CachedCursor {
        CursorImage image;
        WindowScale scale;
        int native = 0;
    };

    explicit Win32Backend(std::unique_ptr<NativeWindows> native);

    static WindowScale ScaleFor(int width, int height, const NativeScreen& screen);
    bool Translate(const NativeEvent& event, BackendEvent& out);
    int CursorFor(const CursorImage* cursor);

    Win32AccessTree m_access{*this}; // outlives the native windows' objects
    std::unique_ptr<NativeWindows> m_native;
    std::map<int, Window> m_windows; // by id
    std::unordered_map<const CursorImage*, CachedCursor> m_cursors;
};
