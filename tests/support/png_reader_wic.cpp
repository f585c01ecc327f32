/*
 * Loads the whole file into memory and leaves the decoding, and the verdict on it, to WicDecode.
 */
#include "tests/support/png_reader.h"

#include "platform/gfx/wic_codec.h"

#include <fstream>
#include <iterator>
#include <vector>

bool ReadPngFile(const std::string& path, Surface& surface) {
    // Text mode on Windows would translate line ends inside the PNG data.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    return WicDecode(WicContainer::Png, bytes.data(), bytes.size(), 1LL << 24, surface);
}
