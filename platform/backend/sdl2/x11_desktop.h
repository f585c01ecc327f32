// What the SDL2 backend does itself on an X server, where SDL alone falls short: waiting for
// input without SDL's wake-up messages, surviving errors about windows already gone, the
// program's icon, a title that every reader decodes alike, and the resource database's density.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/sdl2/wait_source.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;
struct _XDisplay;

class X11Desktop {
  public:
    // Replaces Xlib's default error handler, which ends the process, for every connection of
    // the process: an error about a window this program had is dropped (the window is gone,
    // and with it whatever was asked of it), any other error is reported on stderr in a line.
    // A lost connection ends the program with a line and status 1.
    static void HandleErrors();
    // Xft.dpi of the X resource database, as its text; empty when unset or unreadable. And
    // the density the default screen measures, from its size in pixels and millimetres, in
    // hdpi and vdpi; 0 when it does not tell (SDL does not measure an X screen without
    // RandR's sizes, as on Xvfb).
    static std::string ResourceDpi(float& hdpi, float& vdpi);

    // The X side of SDL's windows, reached through one of them; null when that window is not
    // on X11.
    static std::unique_ptr<X11Desktop> Attach(SDL_Window* window);

    // A new window, still unmapped: known from now on as one of the program's. A box is placed
    // by its own inside, so that centring it over its owner holds whatever the frames are.
    void Adopt(SDL_Window* window, bool box);
    void SetIcon(SDL_Window* window, const std::vector<IconPicture>& pictures);
    // WM_NAME as compound text, read alike by every tool; SDL leaves UTF-8 bytes in it that
    // readers take for Latin-1.
    void SetTitle(SDL_Window* window, const std::string& utf8);
    // Waits until the server has answered every request sent so far, so that their errors
    // meet this handler rather than whatever SDL leaves in place while it shuts down.
    void Settle();
    enum class Woken { Input, Work, TimeUp };
    // Sleeps until the server sends something (Input), other (if not null) has work for the
    // layer (Work), or at most timeoutMs (negative: no limit; TimeUp). Call only once SDL's
    // queue and Xlib's are drained (SDL_PollEvent found nothing): requests still buffered are
    // sent first.
    Woken WaitForInput(WaitSource* other, int timeoutMs);
    // Whether the event is a system event telling that the window was destroyed, which only
    // another program does to it.
    bool Destroys(const SDL_Event& event, SDL_Window* window) const;
    // Before SDL_DestroyWindow on a window destroyed from outside: SDL unmaps a window it
    // still takes for shown and waits for the server to confirm, which for a window that no
    // longer exists it never does. The confirmation is queued here instead.
    void PrepareToForget(SDL_Window* window);

  private:
    explicit X11Desktop(_XDisplay* display) : m_display(display) {}
    unsigned long XWindow(SDL_Window* window) const;

    _XDisplay* m_display;
};
