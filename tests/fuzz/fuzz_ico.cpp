// Any bytes given as an .ico or .cur file are read or refused; an accepted file gives whole
// images and, for a cursor, a hot spot on its 32x32 shape.
#include "platform/resource/ico_reader.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    IconObject icon;
    if (!ReadIconFile(data, size, icon)) {
        return 0;
    }
    FUZZ_CHECK(!icon.images.empty());
    for (const IconImage& image : icon.images) {
        FUZZ_CHECK(image.pixels.Width() == image.width && image.pixels.Height() == image.height);
        FUZZ_CHECK(image.transparent.size() ==
                   static_cast<std::size_t>(image.width) * image.height);
    }
    if (icon.isCursor) {
        FUZZ_CHECK(icon.cursor.hotX >= 0 && icon.cursor.hotX < 32);
        FUZZ_CHECK(icon.cursor.hotY >= 0 && icon.cursor.hotY < 32);
    }
    return 0;
}
