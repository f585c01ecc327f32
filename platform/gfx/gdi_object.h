// The layer's drawing objects behind HGDIOBJ, HBITMAP, HPEN and HBRUSH handles.
#pragma once

#include "platform/core/win_types.h"
#include "platform/gfx/surface.h"

class CGdiObject;

struct GdiObject {
    enum class Kind { Bitmap, Pen, Brush };
    explicit GdiObject(Kind k) : kind(k) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    const Kind kind;
    HDC selectedInto = nullptr; // the memory surface a bitmap is selected into, if any
};

// A device-compatible bitmap: always in the display's 32-bit format.
struct BitmapObject : GdiObject {
    BitmapObject() : GdiObject(Kind::Bitmap) {}
    Surface pixels;
};

struct PenObject : GdiObject {
    PenObject() : GdiObject(Kind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = RGB(0, 0, 0);
};

struct BrushObject : GdiObject {
    BrushObject() : GdiObject(Kind::Brush) {}
    COLORREF color = RGB(255, 255, 255);
};
