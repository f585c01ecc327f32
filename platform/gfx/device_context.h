// The layer's device contexts behind HDC handles: where a drawing goes and what clips it.
#pragma once

#include "platform/core/win_types.h"
#include "platform/gfx/gdi_object.h"
#include "platform/gfx/region.h"
#include "platform/gfx/surface.h"

#include <memory>

class CDC;

struct DeviceContext : HandledObject {
    // Window: a window's client area in its top-level frame. Memory: the selected bitmap.
    // Screen: measures (96 dpi) but has nothing to draw on.
    enum class Kind { Window, Memory, Screen };
    explicit DeviceContext(Kind k);
    ~DeviceContext() override;

    HDC Handle() const { return HandleOf<HDC>(handle); }

    const Kind kind;
    Surface* frame = nullptr; // Window: the top-level framebuffer
    POINT origin{0, 0};       // Window: the client origin in the frame
    // Window: visible client area (and paint region), frame pixels. Memory: the selected
    // bitmap's bounds, kept with the selection so that drawing reads it without building one.
    Region clip;
    // Set through SetMemoryBitmap and SetPen, which keep each object's count of selections.
    BitmapObject* bitmap = nullptr; // Memory: the selected bitmap, the stock 1x1 one at first
    PenObject* pen = nullptr;       // the selected pen, the stock black one at first
    int bkMode = OPAQUE;
    POINT position{0, 0}; // the current position of MoveTo/LineTo, in DC coordinates

    CDC* owner = nullptr;           // the CDC attached to this DC, let go when the DC ends
    std::unique_ptr<CDC> temporary; // the wrapper CDC::FromHandle made; ends with the DC
};

// The screen DC: measures, draws nothing.
HDC CreateScreenDC();
// A DC drawing on a window's frame with its client origin at origin, clipped to clip (frame
// pixels, within the frame's bounds). The window code makes a window's DCs with it (GetDC,
// BeginPaint); ReleaseWindowDC ends them and the screen DC.
HDC CreateFrameDC(Surface& frame, POINT origin, Region clip);
void ReleaseWindowDC(HDC hdc);

// A memory DC holding the stock 1x1 bitmap; DestroyMemoryDC gives its bitmap free again.
HDC CreateMemoryDC();
// Makes the bitmap the one a memory DC draws on.
void SetMemoryBitmap(DeviceContext& dc, BitmapObject* bitmap);
// Makes the pen the one the DC draws lines with.
void SetPen(DeviceContext& dc, PenObject* pen);
BOOL DestroyMemoryDC(HDC hdc);

// False for null, for DCs that were released or deleted, and for handles of anything else.
bool IsLiveDC(HDC hdc);
// The DC behind a live handle, else null.
DeviceContext* ContextOf(HDC hdc);
// Whether some live DC has the object selected (a bitmap or a pen).
bool IsSelectedInAnyDC(HGDIOBJ h);

// What a DC draws on, for drawing code outside CDC (the picture scaler): the target surface
// (null for the screen DC), where DC (0, 0) lies on it, and the clip in target pixels (already
// within the surface's bounds).
Surface* TargetSurface(HDC hdc);
// The same for a DC known to be live, without looking it up again.
Surface* SurfaceOf(DeviceContext& dc);
POINT TargetOrigin(HDC hdc);
const Region& TargetClip(HDC hdc);
