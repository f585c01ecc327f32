/*
 * Renders the sea picture once, then repeats it by copying the DC's own top-left corner.
 */
#include "board/sea_tile.h"

#include "picture/picture.h"
#include "platform/core/crect.h"
#include "res/resource.h"

namespace {

constexpr int SEA_TILE_PX = 50;

} // namespace

void TileSea(CDC& dc, int nWidth, int nHeight) {
    CPicture m_Fon;
    m_Fon.Load(IDR_SEA_TILE);
    m_Fon.Render(&dc, CRect(0, 0, SEA_TILE_PX, SEA_TILE_PX));
    // The inclusive bounds cover a partial last tile: a height of 120 gives rows 0 to 2.
    for (int i = 0; i <= nWidth / SEA_TILE_PX + 3; ++i)
        for (int j = 0; j <= nHeight / SEA_TILE_PX; ++j)
            dc.BitBlt(SEA_TILE_PX * i, SEA_TILE_PX * j, SEA_TILE_PX, SEA_TILE_PX, &dc, 0, 0,
                      SRCCOPY);
}
