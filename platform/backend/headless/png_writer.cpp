/*
 * Flattens the surface into packed 8-bit RGB rows, row 0 first, and hands them to libpng's
 * simplified writer; the top byte of each pixel is dropped.
 */
#include "platform/backend/headless/png_writer.h"

#include <png.h>

#include <vector>

bool WritePngFile(const std::string& path, const Surface& surface) {
    if (surface.Width() == 0 || surface.Height() == 0)
        return false;
    std::vector<png_byte> rgb(static_cast<std::size_t>(surface.Width()) * surface.Height() * 3);
    std::size_t i = 0;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            const std::uint32_t p = surface.At(x, y);
            // Red sits in bits 16 to 23, so 0x00112233 becomes the bytes 11 22 33.
            rgb[i++] = static_cast<png_byte>(p >> 16);
            rgb[i++] = static_cast<png_byte>(p >> 8);
            rgb[i++] = static_cast<png_byte>(p);
        }
    }
    // The simplified interface reports errors through its result, without longjmp.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.Width());
    image.height = static_cast<png_uint_32>(surface.Height());
    image.format = PNG_FORMAT_RGB;
    // Row stride 0 tells libpng that the rows are packed, width * 3 bytes apart.
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}
