// Drives the SDL2 backend alone, without the layer, for the end-to-end tests: a window with a
// known picture, every event printed on stdout, a white mark where the left button goes down,
// a second window owned by the first on a right click (Enter closes it), the cursor of
// argv[1] over the right half, and Escape or the close box ending the program.
#include "platform/backend/sdl2/sdl2_backend.h"
#include "platform/core/cp1251.h"
#include "tests/e2e/demo_pattern.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 325;
constexpr int kBoxWidth = 240;
constexpr int kBoxHeight = 120;
constexpr int kMark = 10;

// The art file: "hot X Y", then 32 rows of '#' black, 'o' white, '.' transparent, '~' inverted.
bool LoadCursor(const char* path, CursorImage& cursor) {
    std::ifstream in(path);
    std::string word;
    // The hot spot is read straight into cursor, so a file that fails here or later may leave it
    // half filled; callers must go by the result.
    if (!(in >> word >> cursor.hotX >> cursor.hotY) || word != "hot")
        return false;
    // The masks have to start at zero, since the loop below only sets bits; the hot spot just read
    // is carried over.
    cursor = CursorImage{{}, {}, cursor.hotX, cursor.hotY};
    for (int y = 0; y < 32; ++y) {
        // Reading with >> skips white space, so a row cannot hold blanks, and transparent pixels
        // need a visible character.
        std::string row;
        if (!(in >> row) || row.size() != 32)
            return false;
        for (int x = 0; x < 32; ++x) {
            const char c = row[static_cast<std::size_t>(x)];
            // Each row takes four bytes with the leftmost pixel in the highest bit. For x = 10 in
            // row 0 that is byte 1 and bit 0x20.
            const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            const int i = y * 4 + x / 8;
            // The two masks together encode four kinds of pixel as AND, XOR: '#' is 0, 0; 'o' is
            // 0, 1; '.' is 1, 0; '~' is 1, 1. Any other character ends up black like '#'.
            if (c == '.' || c == '~')
                cursor.andMask[i] |= bit;
            if (c == 'o' || c == '~')
                cursor.xorMask[i] |= bit;
        }
    }
    return true;
}

// Copies the rectangles of picture into the window's frame and presents them.
void Show(Backend& backend, int window, const Surface& picture, const std::vector<RECT>& rects) {
    Surface* frame = backend.Frame(window);
    if (frame == nullptr)
        return;
    // Copying is clipped to the frame, so a mark near the border is cut off: with x 475 it would
    // reach 485 in a window 480 wide.
    for (const RECT& r : rects)
        for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, frame->Height()); ++y)
            for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, frame->Width());
                 ++x)
                frame->Set(x, y, picture.At(x, y));
    backend.Present(window, rects);
}

void PresentAll(Backend& backend, int window, const Surface& picture) {
    // Two rectangles, so that presenting a list is what shows the whole picture.
    const LONG half = picture.Height() / 2;
    // The second rectangle ends at the full height, so an odd height loses no row: 325 splits into
    // 162 and 163.
    Show(backend, window, picture,
         {RECT{0, 0, picture.Width(), half}, RECT{0, half, picture.Width(), picture.Height()}});
}

} // namespace

int main(int argc, char** argv) {
    CursorImage cross{};
    if (argc != 2 || !LoadCursor(argv[1], cross)) {
        std::fprintf(stderr, "usage: backend_demo <cursor art file>\n");
        return 2;
    }
    std::string error;
    std::unique_ptr<Sdl2Backend> backend = Sdl2Backend::Open(error);
    if (backend == nullptr) {
        std::fprintf(stderr, "backend_demo: %s\n", error.c_str());
        return 1;
    }
    // Output to a pipe is normally held back until a buffer fills; with line buffering a reader
    // gets each event as soon as its line is printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    // Keeps the main window's contents for the whole run. Marks are drawn here before being shown,
    // so a later Exposed event brings them back.
    Surface frame(kWidth, kHeight);
    FillDemoPattern(frame);
    const int main = backend->OpenWindow(kWidth, kHeight, "Проба окна"_cp1251, 0);
    if (main == 0) {
        std::fprintf(stderr, "backend_demo: cannot open the window\n");
        return 1;
    }
    PresentAll(*backend, main, frame);
    std::printf("presented %d\n", main);

    Surface boxFrame(kBoxWidth, kBoxHeight);
    for (int y = 0; y < kBoxHeight; ++y)
        for (int x = 0; x < kBoxWidth; ++x)
            boxFrame.Set(x, y, kBoxColour);
    // Zero means no second window is open, which fits because OpenWindow reports failure as 0 and
    // so does not use it for a window.
    int box = 0;

    for (;;) {
        const BackendEvent e = *backend->WaitEvent(Backend::kNoTimeout);
        using Type = BackendEvent::Type;
        switch (e.type) {
        case Type::MouseMove:
            std::printf("move %d %d %d\n", e.window, e.x, e.y);
            // The comparison with main keeps the cross off the second window, whatever the x
            // position there.
            backend->SetCursor(e.window == main && e.x >= kWidth / 2 ? &cross : nullptr);
            break;
        case Type::ButtonDown:
            std::printf("down %d %d %d %d\n", e.window, e.button, e.x, e.y);
            if (e.window == main && e.button == 1) {
                for (int y = e.y; y < e.y + kMark && y < kHeight; ++y)
                    for (int x = e.x; x < e.x + kMark && x < kWidth; ++x)
                        frame.Set(x, y, 0xFFFFFF);
                Show(*backend, main, frame, {RECT{e.x, e.y, e.x + kMark, e.y + kMark}});
                std::printf("marked %d %d\n", e.x, e.y);
            }
            // A right click while the second window is open does nothing more than print its line,
            // so box never loses track of a window.
            if (e.window == main && e.button == 3 && box == 0) {
                box = backend->OpenWindow(kBoxWidth, kBoxHeight, "Сообщение"_cp1251, main);
                PresentAll(*backend, box, boxFrame);
                const POINT at = backend->WindowPosition(box);
                std::printf("opened %d %d %d\n", box, at.x, at.y);
            }
            break;
        case Type::ButtonUp:
            std::printf("up %d %d %d %d\n", e.window, e.button, e.x, e.y);
            break;
        case Type::Key:
            std::printf("key %d %u\n", e.window, e.key);
            // Each key counts in one window only: Enter in the main window and Escape in the
            // second are just printed.
            if (e.window == box && e.key == VK_RETURN) {
                backend->CloseWindow(box);
                std::printf("closed %d\n", box);
                box = 0;
            } else if (e.window == main && e.key == VK_ESCAPE) {
                return 0;
            }
            break;
        case Type::Close:
        case Type::Destroyed:
            std::printf("%s %d\n", e.type == Type::Close ? "close" : "destroyed", e.window);
            if (e.window == main)
                return 0;
            // Anything that is not the main window must be the second one, so box is reset and a
            // right click can open it again.
            backend->CloseWindow(e.window);
            box = 0;
            break;
        case Type::FocusGained:
        case Type::FocusLost:
            std::printf("focus %d %d\n", e.window, e.type == Type::FocusGained);
            break;
        case Type::Exposed:
            std::printf("exposed %d\n", e.window);
            PresentAll(*backend, e.window, e.window == main ? frame : boxFrame);
            break;
        case Type::Wake:
            break; // no bridge here
        case Type::CaptureLost:
            std::printf("capture lost %d\n", e.window);
            break;
        }
    }
}
