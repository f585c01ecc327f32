// Drawing a rectangle of a picture stretched or shrunk into a rectangle of a DC, with bilinear
// filtering: a mild stretch stays smooth, and a draw at 1:1 copies the pixels exactly.
#pragma once

#include "platform/core/win_types.h"
#include "platform/gfx/region.h"
#include "platform/gfx/surface.h"

// A rectangle of the source in its pixels, fractions allowed. right < left or bottom < top
// draws it mirrored.
struct SourceArea {
    double left;
    double top;
    double right;
    double bottom;
};

// Fills every pixel of dest (target pixels, right and bottom exclusive) that lies in clip with
// the source area scaled to dest. Samples beyond the source's edges repeat its edge pixels.
void StretchClipped(Surface& target, const Region& clip, const RECT& dest, const Surface& source,
                    const SourceArea& area);

// The same on a DC at (x, y, cx, cy) in its coordinates; a negative cx or cy mirrors. FALSE for
// a dead DC or an empty source; a DC with nothing to draw on (the screen) draws nothing.
BOOL StretchBlit(HDC hdc, int x, int y, int cx, int cy, const Surface& source,
                 const SourceArea& area);
