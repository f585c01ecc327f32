// Any bytes given as a .bmp file or as the packed bitmap of an icon image are read or refused;
// an accepted image is whole and consistent, and the transparent load can recolour it.
#include "platform/resource/bmp_reader.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstdint>

namespace {

void CheckImage(const DibImage& img, bool icon) {
    FUZZ_CHECK(img.width >= 1 && img.width <= kMaxDibSide);
    FUZZ_CHECK(img.height >= 1 && img.height <= kMaxDibSide);
    FUZZ_CHECK(img.pixels.Width() == img.width && img.pixels.Height() == img.height);
    const std::size_t count = static_cast<std::size_t>(img.width) * img.height;
    if (img.bitCount <= 8) {
        FUZZ_CHECK(img.indices.size() == count);
        FUZZ_CHECK(img.firstPixelIndex >= 0 &&
                   static_cast<std::size_t>(img.firstPixelIndex) < img.palette.size());
        for (std::uint8_t index : img.indices) {
            FUZZ_CHECK(index < img.palette.size());
        }
    }
    FUZZ_CHECK(img.mask.size() == (icon ? count : 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DibImage file;
    if (ReadBmpFile(data, size, file)) {
        CheckImage(file, false);
        // What LR_LOADTRANSPARENT does with the entry of the first pixel.
        SetPaletteEntry(file, file.firstPixelIndex, 0xFFFFFF);
    }
    DibImage packed;
    if (ReadIconDib(data, size, packed)) {
        CheckImage(packed, true);
    }
    return 0;
}
