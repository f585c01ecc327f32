// The picture a board must show for its state, made from the rules of painting: sea and grid,
// ship images, the preview, crosses, cleared water and hit markers. Comparing it with what was
// presented finds stale and missing pixels wherever they are.
#pragma once

#include "board/field.h"
#include "platform/gfx/surface.h"

#include <array>
#include <string>

class BoardPixels {
  public:
    using Images = std::array<Surface, CField::SHIP_BITMAPS>;

    // blank: a board that shows only sea and grid; images: the board's nine pictures.
    BoardPixels(Surface blank, Images images);

    // "" when the board's 200x200 pixels in frame, at origin, show its state; else the first
    // pixel that differs. previewMayLag: a ship was dropped and the preview has not moved since,
    // so the next ship's preview may not be painted yet (a drop asks for no repaint).
    std::string Check(const CFieldModel& board, const Surface& frame, POINT origin,
                      bool previewMayLag = false) const;

  private:
    Surface Expected(const CFieldModel& board, bool withPreview) const;
    void DrawShip(Surface& s, const PixelRect& rc) const;

    Surface m_blank;
    Images m_images;
};
