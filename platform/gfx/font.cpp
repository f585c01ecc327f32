/*
 * Looks up glyphs and adds their advances, a missing one counted as '?', so widths match what is
 * drawn.
 */
#include "platform/gfx/font.h"

#include <cstring>

const FontGlyph& GlyphOf(unsigned char c) {
    const FontGlyph& g = kFontGlyphs[c];
    return g.present ? g : kFontGlyphs[static_cast<unsigned char>('?')];
}

int TextWidth(const char* text, int n) {
    int width = 0;
    for (int i = 0; i < n; ++i)
        width += GlyphOf(static_cast<unsigned char>(text[i])).advance;
    return width;
}
