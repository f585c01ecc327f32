/*
 * Decodes a PNG with libpng's simplified API straight into the pixels of a local surface, which
 * replaces the caller's only after the whole read has succeeded.
 */
#include "tests/support/png_reader.h"

#include <png.h>

bool ReadPngFile(const std::string& path, Surface& surface) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_BGRA; // the byte order of a surface's pixels
    Surface read(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, read.Bytes(), read.Stride(), nullptr))
        return false;
    // The top byte holds alpha after the read; 0xFF102030 becomes 0x00102030.
    for (int y = 0; y < read.Height(); ++y)
        for (int x = 0; x < read.Width(); ++x)
            read.Set(x, y, read.At(x, y) & 0x00FFFFFFu);
    surface = std::move(read);
    return true;
}
