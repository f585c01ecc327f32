#include "platform/gfx/device_context.h"

#include "platform/core/debug_check.h"
#include "platform/gfx/cdc.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/retired_storage.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr std::size_t kSpares = 4;

// Clip storage that ended DCs gave back, for the next DCs: a draw makes and ends a memory DC
// per transparent copy. (Only storage: a new DC is a new handle, so an ended one stays dead.)
std::vector<Region>& SpareClips() {
    static std::vector<Region> clips;
    return clips;
}

// Every live DC, so that a released or foreign handle is recognised rather than followed. A
// program holds a handful at a time, so a plain search is quicker than hashing on every call.
std::vector<std::unique_ptr<DeviceContext>>& Contexts() {
    // The drawing objects come first, so that DCs left at exit end before the bitmaps they hold.
    [[maybe_unused]] static const HPEN objectsFirst = StockPen();
    static std::vector<std::unique_ptr<DeviceContext>> contexts;
    return contexts;
}

// Ended DCs' storage, kept a while so that their handles stay dead.
RetiredStorage<DeviceContext, 16>& Retired() {
    static RetiredStorage<DeviceContext, 16> retired;
    return retired;
}

// The two DCs found last: a draw goes back and forth between its source and its target, so
// most look-ups end here without a search.
std::array<HDC, 2> g_recent{};

HDC Add(std::unique_ptr<DeviceContext> dc) {
    HDC h = dc.get();
    Contexts().push_back(std::move(dc));
    return h;
}

void Remove(HDC h) {
    auto& contexts = Contexts();
    const auto it =
        std::find_if(contexts.begin(), contexts.end(),
                     [h](const std::unique_ptr<DeviceContext>& dc) { return dc.get() == h; });
    if (it == contexts.end())
        return;
    for (HDC& recent : g_recent)
        if (recent == h)
            recent = nullptr;
    // Taken out of the table first, so that wrappers ending with it find the handle dead.
    std::unique_ptr<DeviceContext> gone = std::move(*it);
    *it = std::move(contexts.back());
    contexts.pop_back();
    if (SpareClips().size() < kSpares) {
        gone->clip.Clear();
        SpareClips().push_back(std::move(gone->clip));
    }
    Retired().Retire(std::move(gone));
}

RECT Bounds(const Surface& s) {
    return RECT{0, 0, s.Width(), s.Height()};
}

} // namespace

DeviceContext::DeviceContext(Kind k) : kind(k), pen(StockPen()) {
    if (!SpareClips().empty()) {
        clip = std::move(SpareClips().back());
        SpareClips().pop_back();
    }
}

DeviceContext::~DeviceContext() {
    if (owner)
        owner->m_hDC = nullptr;
    if (temporary)
        temporary->m_hDC = nullptr;
    if (bitmap && bitmap->selectedInto == this)
        bitmap->selectedInto = nullptr;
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
    const bool ok = IsLiveDC(hdc) && hdc->kind != DeviceContext::Kind::Memory;
    ASSERT(ok);
    if (ok)
        Remove(hdc);
}

HDC CreateMemoryDC() {
    auto dc = std::make_unique<DeviceContext>(DeviceContext::Kind::Memory);
    SetMemoryBitmap(*dc, StockBitmap());
    return Add(std::move(dc));
}

void SetMemoryBitmap(DeviceContext& dc, BitmapObject* bitmap) {
    dc.bitmap = bitmap;
    dc.clip.Clear(); // keeps its storage: a DC changes bitmaps in every transparent draw
    dc.clip.Add(Bounds(bitmap->pixels));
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
    if (!hdc)
        return false;
    if (hdc == g_recent[0] || hdc == g_recent[1])
        return true;
    const auto& contexts = Contexts();
    const bool live =
        std::any_of(contexts.begin(), contexts.end(),
                    [hdc](const std::unique_ptr<DeviceContext>& dc) { return dc.get() == hdc; });
    if (live)
        g_recent = {hdc, g_recent[0]};
    return live;
}

bool IsSelectedInAnyDC(HGDIOBJ h) {
    for (const auto& dc : Contexts())
        if (static_cast<HGDIOBJ>(dc->bitmap) == h || static_cast<HGDIOBJ>(dc->pen) == h)
            return true;
    return false;
}

Surface* TargetSurface(HDC hdc) {
    ASSERT(IsLiveDC(hdc));
    return IsLiveDC(hdc) ? SurfaceOf(*hdc) : nullptr;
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
    return IsLiveDC(hdc) ? hdc->origin : POINT{0, 0};
}

const Region& TargetClip(HDC hdc) {
    static const Region nothing;
    return TargetSurface(hdc) ? hdc->clip : nothing;
}
