// The player's backend: every top-level window of the layer is an SDL window of its own,
// presented through the plain window surface, and the process sleeps in SDL_WaitEvent while
// nothing happens.
#pragma once

#include "platform/backend/backend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;
struct SDL_Surface;
union SDL_Event;

class Sdl2Backend final : public Backend {
  public:
    // Starts SDL's video on the surface path. Null, with the cause in error, when no display
    // can be opened; nothing of SDL is left running then.
    static std::unique_ptr<Sdl2Backend> Open(std::string& error);
    ~Sdl2Backend() override;

    Sdl2Backend(const Sdl2Backend&) = delete;
    Sdl2Backend& operator=(const Sdl2Backend&) = delete;

    int OpenWindow(int width, int height, const std::string& titleCp1251, int owner) override;
    void CloseWindow(int window) override;
    void SetTitle(int window, const std::string& titleCp1251) override;
    // In the layer's pixels: the screen position divided by the window's scale.
    POINT WindowPosition(int window) const override;
    // At scale 1 on the usual 24-bit X visual, the frame is the window surface itself and a
    // present only shows the rectangles; otherwise the frame is the backend's own, scaled or
    // converted into the window surface by the present.
    Surface* Frame(int window) override;
    void Present(int window, const std::vector<RECT>& changed) override;
    void SetCursor(const CursorImage* cursor) override;
    // Besides input, Exposed tells the layer that a window's surface was made anew (black): the
    // layer paints it all again. An uncovered window is shown again from its surface without
    // the layer.
    BackendEvent WaitEvent() override;

  private:
    struct Window {
        int id = 0;
        SDL_Window* sdl = nullptr;
        int width = 0; // the layer's pixels
        int height = 0;
        int scale = 1;
        int owner = 0;
        std::unique_ptr<Surface> frame; // at one address while the window is open
        bool onSurface = false;         // the frame is over the window surface's pixels
    };
    struct CachedCursor {
        CursorImage image;
        SDL_Cursor* sdl = nullptr;
    };

    explicit Sdl2Backend(int desiredScale) : m_desiredScale(desiredScale) {}

    Window* Find(int id);
    const Window* Find(int id) const;
    Window* FindSdl(std::uint32_t sdlWindowId);
    // The window surface, which SDL makes anew after a change of size, with the frame put
    // over it again where it can be; null when SDL has none.
    SDL_Surface* WindowSurface(Window& w);
    bool Translate(const SDL_Event& event, BackendEvent& out);
    SDL_Cursor* CursorFor(const CursorImage* cursor);

    int m_desiredScale = 1;
    int m_nextId = 1;
    std::vector<Window> m_windows;
    std::unordered_map<const CursorImage*, CachedCursor> m_cursors;
    SDL_Cursor* m_arrow = nullptr;
    std::vector<std::uint32_t> m_scaledRow; // one row of a scaled rectangle
};
