#include "platform/gfx/gdi.h"

#include "platform/core/debug_check.h"
#include "platform/gfx/cbitmap.h"
#include "platform/gfx/cbrush.h"
#include "platform/gfx/cpen.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/retired_storage.h"

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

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

    HGDIOBJ Add(std::unique_ptr<GdiObject> object) {
        GdiObject* h = object.get();
        if (m_spareNodes.empty()) {
            m_entries[h].object = std::move(object);
            return h;
        }
        Node node = std::move(m_spareNodes.back());
        m_spareNodes.pop_back();
        node.key() = h;
        node.mapped().object = std::move(object);
        m_entries.insert(std::move(node));
        return h;
    }
    // A new bitmap, its pixel storage that of a deleted one if there is one. (Only storage: a
    // new bitmap is a new handle, so a deleted one stays dead.)
    std::unique_ptr<BitmapObject> TakeBitmap() {
        auto bitmap = std::make_unique<BitmapObject>();
        if (!m_sparePixels.empty()) {
            bitmap->pixels = std::move(m_sparePixels.back());
            m_sparePixels.pop_back();
        }
        return bitmap;
    }
    Entry* Find(HGDIOBJ h) {
        if (!h)
            return nullptr;
        for (const Recent& r : m_recent)
            if (r.handle == h)
                return r.entry;
        auto it = m_entries.find(h);
        if (it == m_entries.end())
            return nullptr;
        m_recent = {Recent{h, &it->second}, m_recent[0]};
        return &it->second;
    }
    void Remove(HGDIOBJ h) {
        // Move the entry out first: the temporary's destructor must find the handle dead.
        auto node = m_entries.extract(h);
        if (node.empty())
            return;
        for (Recent& r : m_recent)
            if (r.handle == h)
                r = Recent{};
        Entry& e = node.mapped();
        if (e.wrapper)
            e.wrapper->m_hObject = nullptr;
        if (e.temporary)
            e.temporary->m_hObject = nullptr;
        std::unique_ptr<GdiObject> object = std::move(e.object);
        e = Entry{};
        // Drawing makes and deletes a small bitmap for every transparent copy: the storage of its
        // pixels and of its entry is kept for the next one rather than given back each time.
        if (m_spareNodes.size() < kSpares)
            m_spareNodes.push_back(std::move(node));
        if (object->kind == GdiObject::Kind::Bitmap && m_sparePixels.size() < kSpares) {
            Surface& pixels = static_cast<BitmapObject*>(object.get())->pixels;
            if (pixels.ByteSize() <= kMaxSpareBytes)
                m_sparePixels.push_back(std::move(pixels));
        }
        m_retired.Retire(std::move(object));
    }
    HBITMAP StockBitmap() const { return m_stockBitmap; }
    HPEN StockPen() const { return m_stockPen; }

  private:
    using Node = std::unordered_map<HGDIOBJ, Entry>::node_type;
    static constexpr std::size_t kSpares = 4;
    static constexpr std::size_t kMaxSpareBytes = 64 * 1024;

    // The two objects found last (entries keep their place in the table): a draw asks about the
    // same few objects over and over.
    struct Recent {
        HGDIOBJ handle = nullptr;
        Entry* entry = nullptr;
    };

    std::unordered_map<HGDIOBJ, Entry> m_entries;
    std::array<Recent, 2> m_recent{};
    std::vector<Node> m_spareNodes;
    std::vector<Surface> m_sparePixels;
    RetiredStorage<GdiObject, 16> m_retired; // so that deleted handles stay dead
    HBITMAP m_stockBitmap = nullptr;
    HPEN m_stockPen = nullptr;
};

Registry& Objects() {
    static Registry registry;
    return registry;
}

bool SizeInRange(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           static_cast<long long>(width) * height <= kMaxBitmapPixels;
}

} // namespace

HBITMAP CreateDeviceBitmap(int width, int height) {
    if (!SizeInRange(width, height))
        return nullptr;
    std::unique_ptr<BitmapObject> bitmap = Objects().TakeBitmap();
    try {
        bitmap->pixels.Resize(width, height);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return static_cast<HBITMAP>(Objects().Add(std::move(bitmap)));
}

HBITMAP CreateDeviceBitmap(Surface pixels) {
    if (!SizeInRange(pixels.Width(), pixels.Height()))
        return nullptr;
    std::unique_ptr<BitmapObject> bitmap = Objects().TakeBitmap();
    bitmap->pixels = std::move(pixels);
    return static_cast<HBITMAP>(Objects().Add(std::move(bitmap)));
}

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

void ClearWrapper(HGDIOBJ h, const CGdiObject* wrapper) {
    Entry* e = Objects().Find(h);
    if (e && e->wrapper == wrapper)
        e->wrapper = nullptr;
}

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
