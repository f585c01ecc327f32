// The layer demo's dialog on the headless backend: writes what it presents as a binary PPM,
// which the end-to-end tests hold against the screenshot of the real window.
#include "platform/program/headless_driver.h"
#include "tests/e2e/demo_dialog.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: layer_demo_headless <out.ppm>\n");
        return 2;
    }
    HeadlessDriver driver;
    driver.Start([] {
        CDemoDlg dlg;
        return dlg.DoModal();
    });
    const Surface& frame = driver.Frame();
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "layer_demo_headless: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", frame.Width(), frame.Height());
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            const std::uint32_t p = frame.At(x, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                          static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            std::fwrite(rgb, 1, 3, out);
        }
    const bool written = std::fclose(out) == 0;
    driver.Key(VK_ESCAPE);
    return written ? 0 : 1;
}
