// Reading device-independent bitmaps: .bmp files and the packed bitmaps inside icons and cursors.
// Every size and offset is checked against the bytes given; a damaged bitmap is refused.
#pragma once

#include "platform/gfx/surface.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct DibImage {
    int width = 0;
    int height = 0;
    int bitCount = 0;                   // 1, 4, 8, 24 or 32, as stored
    std::vector<std::uint32_t> palette; // 0x00RRGGBB colours of the table, empty above 8 bits
    std::vector<std::uint8_t> indices;  // paletted images: the index of each pixel, rows top down
    std::vector<bool> mask;             // icon images: the AND mask, true = transparent
    Surface pixels;                     // the colours, rows top down
    int firstPixelIndex = -1;           // paletted images: index of the first pixel of the bits
};

constexpr int kMaxDibSide = 4096;

// A whole .bmp file: BITMAPFILEHEADER, BITMAPINFOHEADER (or a later, longer version), colour
// table and uncompressed bits, bottom-up or top-down.
bool ReadBmpFile(const std::uint8_t* data, std::size_t size, DibImage& out);

// The image of an icon or cursor: BITMAPINFOHEADER with the height counting the colour bits and
// the AND mask, colour table, colour bits (bottom-up), then the 1-bit AND mask.
bool ReadIconDib(const std::uint8_t* data, std::size_t size, DibImage& out);

// Changes one colour-table entry and the pixels drawn with it.
void SetPaletteEntry(DibImage& image, int index, std::uint32_t colour);
