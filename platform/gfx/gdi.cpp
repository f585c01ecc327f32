/*
 * Makes, checks, describes and deletes the bitmaps, pens and brushes behind drawing handles. A
 * Create function fills in an object and Objects::Add moves it into the handle table, which owns
 * it until DeleteObject takes it out. Typed lookups such as BitmapOf go through OfKind and
 * ObjectOf, so a dead handle or one of another kind gives null. An object and its wrappers refer
 * to each other: WrapperOf hands out the wrapper, and the object's destructor clears the handle in
 * it.
 */
#include "platform/gfx/gdi.h"

#include "platform/core/debug_check.h"
#include "platform/gfx/cbitmap.h"
#include "platform/gfx/cbrush.h"
#include "platform/gfx/cpen.h"
#include "platform/gfx/device_context.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

GdiObject::GdiObject(Kind k) : kind(k) {}

GdiObject::~GdiObject() {
    // The wrappers outlive the object: they must find no handle to delete.
    if (wrapper)
        wrapper->m_hObject = nullptr;
    // The temporary's destructor runs after this body and calls CGdiObject::DeleteObject, which
    // returns at once on the null handle.
    if (temporary)
        temporary->m_hObject = nullptr;
}

namespace {

// Makes the layer's drawing objects, keeps the stock ones, and keeps the pixel storage of a
// few deleted bitmaps for the next ones.
class Objects {
  public:
    static Objects& Instance() {
        static Objects objects;
        return objects;
    }

    template <class Object> auto Add(std::unique_ptr<Object> object) {
        using Handle = decltype(object->Handle());
        return HandleOf<Handle>(
            HandleTable::Instance().Add(HandleKind::GdiObject, std::move(object)));
    }
    // A new bitmap, its pixel storage that of a deleted one if there is one.
    std::unique_ptr<BitmapObject> TakeBitmap() {
        auto bitmap = std::make_unique<BitmapObject>();
        if (!m_sparePixels.empty()) {
            // The storage may still have the deleted bitmap's size and contents, so the caller
            // must resize or replace it before Add.
            bitmap->pixels = std::move(m_sparePixels.back());
            m_sparePixels.pop_back();
        }
        return bitmap;
    }
    // Needs h to be a drawing object, which DeleteObject has checked, as the cast does not. The
    // object ends on return, after its pixels have been moved out.
    void Remove(HGDIOBJ h) {
        std::unique_ptr<HandledObject> gone = HandleTable::Instance().Remove(HandleValue(h));
        auto* object = static_cast<GdiObject*>(gone.get());
        // Drawing makes and deletes a small bitmap for every transparent copy: the storage of its
        // pixels is kept for the next one rather than given back each time.
        if (object && object->kind == GdiObject::Kind::Bitmap && m_sparePixels.size() < kSpares) {
            Surface& pixels = static_cast<BitmapObject*>(object)->pixels;
            if (pixels.ByteSize() <= kMaxSpareBytes)
                m_sparePixels.push_back(std::move(pixels));
        }
    }
    HBITMAP StockBitmap() const { return m_stockBitmap; }
    HPEN StockPen() const { return m_stockPen; }

  private:
    static constexpr std::size_t kSpares = 4;
    // Equals 128 x 128 pixels of four bytes, 65536 in all; larger storage is freed with its
    // bitmap.
    static constexpr std::size_t kMaxSpareBytes = 64 * 1024;

    // Calls Add directly: CreateDeviceBitmap and CreatePenObject go through Instance(), which
    // would enter the initialization of the static again while it is still running.
    Objects() {
        auto bitmap = std::make_unique<BitmapObject>();
        bitmap->pixels.Resize(1, 1);
        bitmap->stock = true;
        auto pen = std::make_unique<PenObject>();
        pen->stock = true;
        m_stockBitmap = Add(std::move(bitmap));
        m_stockPen = Add(std::move(pen));
    }

    std::vector<Surface> m_sparePixels;
    HBITMAP m_stockBitmap = nullptr;
    HPEN m_stockPen = nullptr;
};

// The kind passed must be the one that belongs to Object, since the static_cast checks nothing.
template <class Object> Object* OfKind(HGDIOBJ h, GdiObject::Kind kind) {
    GdiObject* object = ObjectOf(h);
    return object && object->kind == kind ? static_cast<Object*>(object) : nullptr;
}

// Sides and area are both limited: 16384 x 4096 is exactly 1 << 26 pixels and passes, while 16384
// x 4097 has allowed sides but too large an area.
bool SizeInRange(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           static_cast<long long>(width) * height <= kMaxBitmapPixels;
}

} // namespace

HBITMAP CreateDeviceBitmap(int width, int height) {
    if (!SizeInRange(width, height))
        return nullptr;
    std::unique_ptr<BitmapObject> bitmap = Objects::Instance().TakeBitmap();
    try {
        bitmap->pixels.Resize(width, height);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return Objects::Instance().Add(std::move(bitmap));
}

HBITMAP CreateDeviceBitmap(Surface pixels) {
    if (!SizeInRange(pixels.Width(), pixels.Height()))
        return nullptr;
    std::unique_ptr<BitmapObject> bitmap = Objects::Instance().TakeBitmap();
    bitmap->pixels = std::move(pixels);
    return Objects::Instance().Add(std::move(bitmap));
}

HPEN CreatePenObject(int style, int width, COLORREF color) {
    if (style != PS_SOLID || width < 0 || width > 1)
        return nullptr;
    // Style and width are not copied: the check leaves only PS_SOLID, and widths 0 and 1 both give
    // a pen with the default width of 1.
    auto pen = std::make_unique<PenObject>();
    pen->color = color;
    return Objects::Instance().Add(std::move(pen));
}

HBRUSH CreateBrushObject(COLORREF color) {
    auto brush = std::make_unique<BrushObject>();
    brush->color = color;
    return Objects::Instance().Add(std::move(brush));
}

HBITMAP StockBitmap() {
    return Objects::Instance().StockBitmap();
}

HPEN StockPen() {
    return Objects::Instance().StockPen();
}

bool IsStockObject(HGDIOBJ h) {
    const GdiObject* object = ObjectOf(h);
    return object && object->stock;
}

bool IsLiveObject(HGDIOBJ h) {
    return ObjectOf(h) != nullptr;
}

GdiObject* ObjectOf(HGDIOBJ h) {
    return static_cast<GdiObject*>(
        HandleTable::Instance().Find(HandleValue(h), HandleKind::GdiObject));
}

BitmapObject* BitmapOf(HGDIOBJ h) {
    return OfKind<BitmapObject>(h, GdiObject::Kind::Bitmap);
}

PenObject* PenOf(HGDIOBJ h) {
    return OfKind<PenObject>(h, GdiObject::Kind::Pen);
}

BrushObject* BrushOf(HGDIOBJ h) {
    return OfKind<BrushObject>(h, GdiObject::Kind::Brush);
}

CGdiObject* WrapperOf(HGDIOBJ h) {
    GdiObject* e = ObjectOf(h);
    if (!e)
        return nullptr;
    if (e->wrapper)
        return e->wrapper;
    if (!e->temporary) {
        switch (e->kind) {
        case GdiObject::Kind::Bitmap:
            e->temporary = std::make_unique<CBitmap>();
            break;
        case GdiObject::Kind::Pen:
            e->temporary = std::make_unique<CPen>();
            break;
        case GdiObject::Kind::Brush:
            e->temporary = std::make_unique<CBrush>();
            break;
        }
        // Set directly rather than through Attach, so that e->wrapper stays null: the program can
        // still attach a wrapper of its own, and that one is then returned ahead of the temporary.
        e->temporary->m_hObject = h;
    }
    return e->temporary.get();
}

void SetWrapper(HGDIOBJ h, CGdiObject* wrapper) {
    if (GdiObject* e = ObjectOf(h))
        e->wrapper = wrapper;
}

// The comparison matters when a temporary wrapper detaches: it was never recorded here, so a
// wrapper the program attached to the same object stays recorded.
void ClearWrapper(HGDIOBJ h, const CGdiObject* wrapper) {
    GdiObject* e = ObjectOf(h);
    if (e && e->wrapper == wrapper)
        e->wrapper = nullptr;
}

BOOL DeleteObject(HGDIOBJ h) {
    GdiObject* e = ObjectOf(h);
    ASSERT(e != nullptr);
    if (!e || e->stock)
        return FALSE;
    // As the platform does: an object still selected into a DC stays.
    const bool selected = IsSelectedInAnyDC(h);
    ASSERT(!selected);
    if (selected)
        return FALSE;
    // Ends the object and its temporary wrapper; an attached wrapper lives on with a null handle.
    Objects::Instance().Remove(h);
    return TRUE;
}

int GetObject(HGDIOBJ h, int nCount, LPVOID lpObject) {
    const GdiObject* e = ObjectOf(h);
    ASSERT(e != nullptr);
    if (!e || e->kind != GdiObject::Kind::Bitmap)
        return 0;
    // Tested before nCount, so that a caller asking for the size may pass a count of 0.
    if (!lpObject)
        return static_cast<int>(sizeof(BITMAP));
    if (nCount < static_cast<int>(sizeof(BITMAP)))
        return 0;
    const Surface& pixels = static_cast<const BitmapObject*>(e)->pixels;
    BITMAP bm{};
    bm.bmType = 0;
    bm.bmWidth = pixels.Width();
    bm.bmHeight = pixels.Height();
    bm.bmWidthBytes = pixels.Stride();
    bm.bmPlanes = 1;
    bm.bmBitsPixel = 32;
    bm.bmBits = nullptr;
    std::memcpy(lpObject, &bm, sizeof bm);
    return static_cast<int>(sizeof bm);
}
