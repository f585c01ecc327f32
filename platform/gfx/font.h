// The built-in bitmap font for code page 1251: proportional, a 16-pixel cell, one bit a pixel.
// The baseline runs under cell row 10: capitals and digits take rows 4..10, descenders 11..12.
// Digits advance exactly 8 pixels and the blank 4. The glyphs are data (font_data.cpp, made by
// tools/make_font.py); no font file is read at run time.
#pragma once

#include <cstdint>

constexpr int kFontHeight = 16;

struct FontGlyph {
    std::uint8_t advance;            // pixels the pen moves on
    std::int8_t left;                // x of the ink's first column, from the pen position
    std::uint8_t width;              // columns of ink (at most 32)
    bool present;                    // false: the byte has no glyph and draws as '?'
    std::uint32_t rows[kFontHeight]; // bit i set: ink at column left + i
};

// Every byte's glyph, indexed by the byte (font_data.cpp).
extern const FontGlyph kFontGlyphs[256];

// The glyph of a byte; a byte without one gives the glyph of '?'.
const FontGlyph& GlyphOf(unsigned char c);
// The advance sum of the first n bytes of text.
int TextWidth(const char* text, int n);
