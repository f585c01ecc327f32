/*
 * Encodes the surface in memory first, so a failed encoding neither creates nor truncates the
 * file.
 */
#include "platform/backend/headless/png_writer.h"

#include "platform/gfx/wic_codec.h"

#include <cstdio>
#include <memory>

bool WritePngFile(const std::string& path, const Surface& surface) {
    std::vector<std::uint8_t> png;
    if (!WicEncode(WicContainer::Png, surface, png))
        return false;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                               std::fclose);
    // The deleter drops fclose's result, so the flush is what reports a late write error.
    return file && std::fwrite(png.data(), 1, png.size(), file.get()) == png.size() &&
           std::fflush(file.get()) == 0;
}
