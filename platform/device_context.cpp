/*
 * Keeps a table that owns every DC, and answers what a DC draws on: a surface, an origin and a
 * clip. A window DC borrows the frame's surface and is clipped to the window's visible part; a
 * memory DC draws on its selected bitmap; a screen DC has no surface. Creation adds a record to
 * the table, and release or destruction takes it out, which ends the record and clears the
 * wrappers that point at it.
 */
#include "platform/device_context.h"

#include "platform/cdc.h"
#include "platform/debug_check.h"
#include "platform/gdi.h"
#include "platform/window_node.h"

#include <unordered_map>

namespace {

// Every live DC, so that a released or foreign handle is recognised rather than followed.
std::unordered_map<HDC, std::unique_ptr<DeviceContext>>& Contexts() {
    // The drawing objects come first, so that DCs left at exit end before the bitmaps they hold.
    [[maybe_unused]] static const HPEN objectsFirst = StockPen();
    static std::unordered_map<HDC, std::unique_ptr<DeviceContext>> contexts;
    return contexts;
}

HDC Add(std::unique_ptr<DeviceContext> dc) {
    HDC h = dc.get();
    Contexts()[h] = std::move(dc);
    return h;
}

void Remove(HDC h) {
    // Taken out of the table first, so that wrappers ending with it find the handle dead.
    auto node = Contexts().extract(h);
}

RECT Bounds(const Surface& s) {
    return RECT{0, 0, s.Width(), s.Height()};
}

} // namespace

DeviceContext::DeviceContext(Kind k) : kind(k), pen(StockPen()) {}

DeviceContext::~DeviceContext() {
    if (owner)
        owner->m_hDC = nullptr;
    // The temporary CDC is destroyed after this body; with a null handle its destructor does not
    // try to end this DC a second time.
    if (temporary)
        temporary->m_hDC = nullptr;
    if (bitmap && bitmap->selectedInto == this)
        bitmap->selectedInto = nullptr;
}

HDC CreateWindowDC(HWND hwnd, const Region* clipInFrame) {
    if (!hwnd)
        return Add(std::make_unique<DeviceContext>(DeviceContext::Kind::Screen));
    QUILLFEN_REQUIRE_WINDOW(hwnd, nullptr);
    auto dc = std::make_unique<DeviceContext>(DeviceContext::Kind::Window);
    dc->frame = &FrameOf(hwnd);
    dc->origin = ClientOriginInFrame(hwnd);
    // Cut to the frame's bounds as well, so a window partly outside the frame never yields a clip
    // beyond the surface.
    const Region visible = Region(VisibleRectInFrame(hwnd)).Intersected(Bounds(*dc->frame));
    if (clipInFrame) {
        for (const RECT& r : visible.Rects())
            dc->clip.Add(clipInFrame->Intersected(r));
    } else {
        dc->clip = visible;
    }
    return Add(std::move(dc));
}

void ReleaseWindowDC(HDC hdc) {
    const bool ok = IsLiveDC(hdc) && hdc->kind != DeviceContext::Kind::Memory;
    ASSERT(ok);
    if (ok)
        Remove(hdc);
}

HDC CreateMemoryDC() {
    auto dc = std::make_unique<DeviceContext>(DeviceContext::Kind::Memory);
    // A memory DC holds a bitmap from the start, which lets TargetSurface and CDC::SelectObject
    // use the pointer without a null test.
    SetMemoryBitmap(*dc, StockBitmap());
    return Add(std::move(dc));
}

// Replaces bitmap and clip together, since the clip must match the new bitmap's size. The
// selectedInto mark is left to the caller.
void SetMemoryBitmap(DeviceContext& dc, BitmapObject* bitmap) {
    dc.bitmap = bitmap;
    dc.clip = Region(Bounds(bitmap->pixels));
}

BOOL DestroyMemoryDC(HDC hdc) {
    const bool ok = IsLiveDC(hdc) && hdc->kind == DeviceContext::Kind::Memory;
    ASSERT(ok);
    if (!ok)
        return FALSE;
    Remove(hdc);
    return TRUE;
}

bool IsLiveDC(HDC hdc) {
    return hdc && Contexts().count(hdc) != 0;
}

// Walks all DCs; DeleteObject relies on this to keep DCs from holding dead bitmaps or pens.
bool IsSelectedInAnyDC(HGDIOBJ h) {
    for (const auto& [hdc, dc] : Contexts())
        if (static_cast<HGDIOBJ>(dc->bitmap) == h || static_cast<HGDIOBJ>(dc->pen) == h)
            return true;
    return false;
}

Surface* TargetSurface(HDC hdc) {
    ASSERT(IsLiveDC(hdc));
    if (!IsLiveDC(hdc))
        return nullptr;
    switch (hdc->kind) {
    case DeviceContext::Kind::Window:
        return hdc->frame;
    case DeviceContext::Kind::Memory:
        return &hdc->bitmap->pixels;
    case DeviceContext::Kind::Screen:
        break;
    }
    return nullptr;
}

POINT TargetOrigin(HDC hdc) {
    return IsLiveDC(hdc) ? hdc->origin : POINT{0, 0};
}

// Returns a reference into the DC's record, so it must not be kept past the DC's end. A dead or
// screen DC gets the shared empty region.
const Region& TargetClip(HDC hdc) {
    static const Region nothing;
    return TargetSurface(hdc) ? hdc->clip : nothing;
}
