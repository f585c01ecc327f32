/*
 * Owns the bitmaps, pens and brushes behind the handles, in one registry keyed by handle. The
 * create functions validate their arguments, build an object and add it; later calls look the
 * handle up first, so an unknown one gives null, FALSE or 0. Each entry also links the object to
 * its C++ wrapper, either one the program attached or a temporary made on demand. Deletion asks
 * the DCs whether the object is still selected before the entry goes, and removal clears the
 * wrappers' handles.
 */
#include "platform/gdi.h"

#include "platform/cbitmap.h"
#include "platform/cbrush.h"
#include "platform/cpen.h"
#include "platform/debug_check.h"
#include "platform/device_context.h"

#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>

namespace {

struct Entry {
    std::unique_ptr<GdiObject> object;
    CGdiObject* wrapper = nullptr;         // attached by the program
    std::unique_ptr<CGdiObject> temporary; // made by WrapperOf, ends with the object
    bool stock = false;
};

// Every live object, so that a dead or foreign handle is recognised rather than followed.
class Registry {
  public:
    // The stock pair is made with the registry, so new DCs have a pen and memory DCs a bitmap to
    // start with. The 1 by 1 size gives that bitmap a real surface.
    Registry() {
        auto bitmap = std::make_unique<BitmapObject>();
        bitmap->pixels.Resize(1, 1);
        m_stockBitmap = static_cast<HBITMAP>(Add(std::move(bitmap)));
        m_stockPen = static_cast<HPEN>(Add(std::make_unique<PenObject>()));
        m_entries[m_stockBitmap].stock = true;
        m_entries[m_stockPen].stock = true;
    }
    ~Registry() {
        // Temporaries must not try to delete their objects while the registry goes.
        for (auto& [h, e] : m_entries)
            if (e.temporary)
                e.temporary->m_hObject = nullptr;
    }

    // The object's address serves as its handle and is unique while the object lives; a later
    // object may get the same address again.
    HGDIOBJ Add(std::unique_ptr<GdiObject> object) {
        GdiObject* h = object.get();
        m_entries[h].object = std::move(object);
        return h;
    }
    Entry* Find(HGDIOBJ h) {
        auto it = h ? m_entries.find(h) : m_entries.end();
        return it == m_entries.end() ? nullptr : &it->second;
    }
    void Remove(HGDIOBJ h) {
        // Move the entry out first: the temporary's destructor must find the handle dead.
        auto node = m_entries.extract(h);
        if (node.empty())
            return;
        // The program owns this wrapper, so it is only emptied here, while the temporary is
        // destroyed together with the node.
        if (node.mapped().wrapper)
            node.mapped().wrapper->m_hObject = nullptr;
        if (node.mapped().temporary)
            node.mapped().temporary->m_hObject = nullptr;
    }
    HBITMAP StockBitmap() const { return m_stockBitmap; }
    HPEN StockPen() const { return m_stockPen; }

  private:
    std::unordered_map<HGDIOBJ, Entry> m_entries;
    HBITMAP m_stockBitmap = nullptr;
    HPEN m_stockPen = nullptr;
};

// Built on first use, so objects can be created during the start-up of other source files whatever
// their order.
Registry& Objects() {
    static Registry registry;
    return registry;
}

// The product is taken in 64 bits, because two sides that each pass their own limit could still
// overflow an int when multiplied.
bool SizeInRange(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           static_cast<long long>(width) * height <= kMaxBitmapPixels;
}

} // namespace

HBITMAP CreateDeviceBitmap(int width, int height) {
    // Checked before Resize, so zero, negative or huge sizes never reach the allocation. A failed
    // allocation also ends as null rather than as an exception.
    if (!SizeInRange(width, height))
        return nullptr;
    Surface pixels;
    try {
        pixels.Resize(width, height);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return CreateDeviceBitmap(std::move(pixels));
}

HBITMAP CreateDeviceBitmap(Surface pixels) {
    // Checked again because callers can hand in a surface of their own, an empty one included.
    if (!SizeInRange(pixels.Width(), pixels.Height()))
        return nullptr;
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->pixels = std::move(pixels);
    return static_cast<HBITMAP>(Objects().Add(std::move(bitmap)));
}

// Solid pens of width 0 or 1 are accepted. The width is not stored, so both give the same pen.
HPEN CreatePenObject(int style, int width, COLORREF color) {
    if (style != PS_SOLID || width < 0 || width > 1)
        return nullptr;
    auto pen = std::make_unique<PenObject>();
    pen->color = color;
    return static_cast<HPEN>(Objects().Add(std::move(pen)));
}

HBRUSH CreateBrushObject(COLORREF color) {
    auto brush = std::make_unique<BrushObject>();
    brush->color = color;
    return static_cast<HBRUSH>(Objects().Add(std::move(brush)));
}

HBITMAP StockBitmap() {
    return Objects().StockBitmap();
}

HPEN StockPen() {
    return Objects().StockPen();
}

bool IsStockObject(HGDIOBJ h) {
    const Entry* e = Objects().Find(h);
    return e && e->stock;
}

bool IsLiveObject(HGDIOBJ h) {
    return Objects().Find(h) != nullptr;
}

// An attached wrapper wins over a temporary. The temporary is made once and kept in the entry, so
// repeated calls return the same pointer until the object is removed; callers must not delete it
// or use it after that.
CGdiObject* WrapperOf(HGDIOBJ h) {
    Entry* e = Objects().Find(h);
    if (!e)
        return nullptr;
    if (e->wrapper)
        return e->wrapper;
    if (!e->temporary) {
        switch (h->kind) {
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
        e->temporary->m_hObject = h;
    }
    return e->temporary.get();
}

void SetWrapper(HGDIOBJ h, CGdiObject* wrapper) {
    if (Entry* e = Objects().Find(h))
        e->wrapper = wrapper;
}

// Clears the link only if it still names this wrapper, so one that was replaced cannot cut off its
// successor.
void ClearWrapper(HGDIOBJ h, const CGdiObject* wrapper) {
    Entry* e = Objects().Find(h);
    if (e && e->wrapper == wrapper)
        e->wrapper = nullptr;
}

// Refuses dead handles, stock objects and selected objects, in that order, and leaves the object
// untouched in each case.
BOOL DeleteObject(HGDIOBJ h) {
    Entry* e = Objects().Find(h);
    ASSERT(e != nullptr);
    if (!e || e->stock)
        return FALSE;
    // As the platform does: an object still selected into a DC stays.
    const bool selected = IsSelectedInAnyDC(h);
    ASSERT(!selected);
    if (selected)
        return FALSE;
    Objects().Remove(h);
    return TRUE;
}

int GetObject(HGDIOBJ h, int nCount, LPVOID lpObject) {
    const Entry* e = Objects().Find(h);
    ASSERT(e != nullptr);
    if (!e || h->kind != GdiObject::Kind::Bitmap)
        return 0;
    // A null buffer asks for the size needed. A buffer shorter than BITMAP gets nothing, not a
    // partial copy.
    if (!lpObject)
        return static_cast<int>(sizeof(BITMAP));
    if (nCount < static_cast<int>(sizeof(BITMAP)))
        return 0;
    const Surface& pixels = static_cast<const BitmapObject*>(h)->pixels;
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
