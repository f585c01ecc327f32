/*
 * Makes, looks up and ends the device contexts behind HDC handles. Each Create function fills in a
 * DeviceContext and moves it into the handle table, which owns it from then on; lookups go through
 * ContextOf. Pens and bitmaps count their selections, raised in SetPen and SetMemoryBitmap and
 * lowered there or in the destructor, and IsSelectedInAnyDC reads that count to hold off deletion.
 */
#include "platform/gfx/device_context.h"

#include "platform/core/debug_check.h"
#include "platform/gfx/cdc.h"
#include "platform/gfx/gdi.h"

#include <vector>

namespace {

constexpr std::size_t kSpares = 4;

// Clip storage that ended DCs gave back, for the next DCs: a draw makes and ends a memory DC
// per transparent copy.
std::vector<Region>& SpareClips() {
    static std::vector<Region> clips;
    return clips;
}

HDC Add(std::unique_ptr<DeviceContext> dc) {
    return HandleOf<HDC>(HandleTable::Instance().Add(HandleKind::DeviceContext, std::move(dc)));
}

// The caller must have checked that h is a DC, as the cast does not. The DC itself ends on return,
// after its clip has been moved out.
void Remove(HDC h) {
    // Out of the table first, so that wrappers ending with it find the handle dead.
    std::unique_ptr<HandledObject> gone = HandleTable::Instance().Remove(HandleValue(h));
    if (gone && SpareClips().size() < kSpares) {
        Region& clip = static_cast<DeviceContext*>(gone.get())->clip;
        clip.Clear();
        SpareClips().push_back(std::move(clip));
    }
}

RECT Bounds(const Surface& s) {
    return RECT{0, 0, s.Width(), s.Height()};
}

} // namespace

DeviceContext::DeviceContext(Kind k) : kind(k) {
    // From here on pen is not null, which the destructor relies on.
    SetPen(*this, PenOf(StockPen()));
    if (!SpareClips().empty()) {
        clip = std::move(SpareClips().back());
        SpareClips().pop_back();
    }
}

DeviceContext::~DeviceContext() {
    if (owner)
        owner->m_hDC = nullptr;
    // Cleared here because the wrapper's own destructor runs after this body and must not find the
    // ending DC.
    if (temporary)
        temporary->m_hDC = nullptr;
    if (bitmap) {
        --bitmap->selections;
        if (bitmap->selectedInto == this)
            bitmap->selectedInto = nullptr;
    }
    --pen->selections;
}

HDC CreateScreenDC() {
    return Add(std::make_unique<DeviceContext>(DeviceContext::Kind::Screen));
}

HDC CreateFrameDC(Surface& frame, POINT origin, Region clip) {
    auto dc = std::make_unique<DeviceContext>(DeviceContext::Kind::Window);
    dc->frame = &frame;
    dc->origin = origin;
    dc->clip = std::move(clip);
    return Add(std::move(dc));
}

void ReleaseWindowDC(HDC hdc) {
    const DeviceContext* dc = ContextOf(hdc);
    const bool ok = dc && dc->kind != DeviceContext::Kind::Memory;
    ASSERT(ok);
    if (ok)
        Remove(hdc);
}

HDC CreateMemoryDC() {
    auto dc = std::make_unique<DeviceContext>(DeviceContext::Kind::Memory);
    // Selected before the handle exists, so that SurfaceOf can read the bitmap without a null
    // test.
    SetMemoryBitmap(*dc, BitmapOf(StockBitmap()));
    return Add(std::move(dc));
}

// Needs a non-null bitmap. Selecting a new one over the stock bitmap takes one from the stock
// count and lifts the new one's from 0 to 1; DeleteObject then refuses it until it is replaced or
// the DC ends.
void SetMemoryBitmap(DeviceContext& dc, BitmapObject* bitmap) {
    if (dc.bitmap)
        --dc.bitmap->selections;
    ++bitmap->selections;
    dc.bitmap = bitmap;
    dc.clip.Clear(); // keeps its storage: a DC changes bitmaps in every transparent draw
    dc.clip.Add(Bounds(bitmap->pixels));
}

void SetPen(DeviceContext& dc, PenObject* pen) {
    if (dc.pen)
        --dc.pen->selections;
    ++pen->selections;
    dc.pen = pen;
}

BOOL DestroyMemoryDC(HDC hdc) {
    const DeviceContext* dc = ContextOf(hdc);
    const bool ok = dc && dc->kind == DeviceContext::Kind::Memory;
    ASSERT(ok);
    if (!ok)
        return FALSE;
    Remove(hdc);
    return TRUE;
}

bool IsLiveDC(HDC hdc) {
    return ContextOf(hdc) != nullptr;
}

DeviceContext* ContextOf(HDC hdc) {
    return static_cast<DeviceContext*>(
        HandleTable::Instance().Find(HandleValue(hdc), HandleKind::DeviceContext));
}

bool IsSelectedInAnyDC(HGDIOBJ h) {
    const GdiObject* object = ObjectOf(h);
    return object && object->selections > 0;
}

Surface* TargetSurface(HDC hdc) {
    DeviceContext* dc = ContextOf(hdc);
    ASSERT(dc != nullptr);
    return dc ? SurfaceOf(*dc) : nullptr;
}

Surface* SurfaceOf(DeviceContext& dc) {
    switch (dc.kind) {
    case DeviceContext::Kind::Window:
        return dc.frame;
    case DeviceContext::Kind::Memory:
        return &dc.bitmap->pixels;
    case DeviceContext::Kind::Screen:
        break;
    }
    return nullptr;
}

POINT TargetOrigin(HDC hdc) {
    const DeviceContext* dc = ContextOf(hdc);
    return dc ? dc->origin : POINT{0, 0};
}

// The reference points into the DC and holds only while that lives. A dead handle or the screen DC
// gives the shared empty region, so clipped drawing changes nothing.
const Region& TargetClip(HDC hdc) {
    static const Region nothing;
    return TargetSurface(hdc) ? ContextOf(hdc)->clip : nothing;
}
