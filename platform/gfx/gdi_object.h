// The layer's drawing objects behind HGDIOBJ, HBITMAP, HPEN and HBRUSH handles.
#pragma once

#include "platform/core/handle_table.h"
#include "platform/core/win_types.h"
#include "platform/gfx/surface.h"

#include <memory>

class CGdiObject;
struct DeviceContext;

struct GdiObject : HandledObject {
    enum class Kind { Bitmap, Pen, Brush };
    explicit GdiObject(Kind k); // out of line, like the destructor, for the wrapper's sake
    ~GdiObject() override;      // lets go of its wrappers

    HGDIOBJ Handle() const { return HandleOf<HGDIOBJ>(handle); }

    const Kind kind;
    bool stock = false;
    int selections = 0;                    // live DCs that have it selected
    DeviceContext* selectedInto = nullptr; // the memory DC a bitmap is selected into, if any
    CGdiObject* wrapper = nullptr;         // attached by the program
    std::unique_ptr<CGdiObject> temporary; // made by WrapperOf, ends with the object
};

// A device-compatible bitmap: always in the display's 32-bit format.
struct BitmapObject : GdiObject {
    BitmapObject() : GdiObject(Kind::Bitmap) {}
    HBITMAP Handle() const { return HandleOf<HBITMAP>(handle); }
    Surface pixels;
};

struct PenObject : GdiObject {
    PenObject() : GdiObject(Kind::Pen) {}
    HPEN Handle() const { return HandleOf<HPEN>(handle); }
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = RGB(0, 0, 0);
};

struct BrushObject : GdiObject {
    BrushObject() : GdiObject(Kind::Brush) {}
    HBRUSH Handle() const { return HandleOf<HBRUSH>(handle); }
    COLORREF color = RGB(255, 255, 255);
};
