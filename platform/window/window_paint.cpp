#include "platform/window/window_paint.h"

#include "platform/backend/backend.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/raster.h"
#include "platform/window/message_loop.h"

namespace {

// A paint handler that keeps invalidating itself must not keep the loop from waiting for input:
// what is still pending after this many passes waits for the next round.
constexpr int kMaxPassesPerRound = 16;

Region Offset(Region r, int dx, int dy) {
    r.Offset(dx, dy);
    return r;
}

// Adds area (client coordinates) to the window and its shown descendants.
void AddUpdate(WindowNode* node, const Region& area, bool erase) {
    const Region r = area.Intersected(ClientRectOf(node));
    if (r.IsEmpty())
        return;
    node->update.Add(r);
    node->erase = node->erase || erase;
    for (WindowNode* child : node->children) {
        if (child->style & WS_VISIBLE)
            AddUpdate(child, Offset(r, -child->rect.left, -child->rect.top), erase);
    }
}

// Sends WM_PAINT for the pending part inside limit (frame pixels; null: all of it). A handler
// that never begins a paint still has its region validated, so it cannot stall the loop. False
// when the handler destroyed the window.
bool PaintOne(WindowNode* node, const RECT* limit) {
    if (node->update.IsEmpty() || node->painting)
        return true;
    Region kept;
    const bool keptErase = node->erase;
    if (limit) {
        const POINT o = ClientOriginInFrame(node);
        const RECT inClient{limit->left - o.x, limit->top - o.y, limit->right - o.x,
                            limit->bottom - o.y};
        kept = node->update;
        kept.Subtract(inClient);
        node->update = node->update.Intersected(inClient);
        if (node->update.IsEmpty()) {
            node->update = kept;
            return true;
        }
    }
    const int paintsBefore = node->paintCount;
    const HWND hwnd = node->Handle();
    SendWindowMessage(node, WM_PAINT, 0, 0);
    if (!IsLiveWindow(hwnd))
        return false;
    if (node->paintCount == paintsBefore) {
        node->update.Clear();
        node->erase = false;
    }
    if (!kept.IsEmpty()) {
        node->update.Add(kept);
        node->erase = node->erase || keptErase;
    }
    return true;
}

// Pre-order: a window, then its children bottom to top. False when a handler destroyed the
// window.
bool PaintTree(WindowNode* node, const RECT* limit) {
    if (!(node->style & WS_VISIBLE))
        return true;
    if (!PaintOne(node, limit))
        return false;
    // A handler may create or destroy windows; walk by index and re-check.
    const HWND hwnd = node->Handle();
    for (std::size_t i = 0; i < node->children.size(); ++i) {
        PaintTree(node->children[i], limit);
        if (!IsLiveWindow(hwnd))
            return false;
    }
    return true;
}

bool HasPending(const WindowNode* node) {
    if (!(node->style & WS_VISIBLE))
        return false;
    if (!node->update.IsEmpty())
        return true;
    for (const WindowNode* child : node->children) {
        if (HasPending(child))
            return true;
    }
    return false;
}

} // namespace

void InvalidateWindow(WindowNode* node, const RECT* rect, bool erase) {
    if (!IsShown(node))
        return;
    const RECT client = ClientRectOf(node);
    Region area = Region(rect ? *rect : client).Intersected(client);
    if (area.IsEmpty())
        return;
    AddUpdate(node, area, erase);
    // Higher siblings, level by level up to the top-level window.
    for (WindowNode* n = node; n->parent; n = n->parent) {
        area.Offset(n->rect.left, n->rect.top);
        area = area.Intersected(ClientRectOf(n->parent));
        const auto& siblings = n->parent->children;
        bool above = false;
        for (WindowNode* s : siblings) {
            if (above && (s->style & WS_VISIBLE))
                AddUpdate(s, Offset(area, -s->rect.left, -s->rect.top), erase);
            above = above || s == n;
        }
    }
}

void PaintAndPresent() {
    for (int pass = 0; pass < kMaxPassesPerRound; ++pass) {
        bool pending = false;
        // Handles: a handler may open or close a top-level window.
        for (HWND hwnd : TopLevelHandles()) {
            WindowNode* top = NodeOf(hwnd);
            if (top && HasPending(top)) {
                pending = true;
                PaintTree(top, nullptr);
            }
        }
        if (!pending)
            break;
    }
    for (WindowNode* top : TopLevelWindows())
        PresentWindow(top);
}

void UpdateWindowNow(WindowNode* node) {
    if (!IsShown(node) || node->update.IsEmpty())
        return;
    const RECT limit = VisibleRectInFrame(node);
    WindowNode* top = TopLevelOf(node);
    if (PaintTree(top, &limit))
        PresentWindow(top);
}

void PresentWindow(WindowNode* top) {
    if (!top->backendWindow || top->unpresented.IsEmpty())
        return;
    const std::vector<RECT> rects = top->unpresented.Rects();
    top->unpresented.Clear();
    CurrentBackend().Present(top->backendWindow, rects);
}

HDC CreateWindowDC(HWND hwnd, const Region* clipInFrame) {
    if (!hwnd)
        return CreateScreenDC();
    QUILLFEN_REQUIRE_WINDOW(node, hwnd, nullptr);
    Surface& frame = FrameOf(node);
    const Region visible =
        Region(VisibleRectInFrame(node)).Intersected(RECT{0, 0, frame.Width(), frame.Height()});
    Region clip;
    if (clipInFrame) {
        for (const RECT& r : visible.Rects())
            clip.Add(clipInFrame->Intersected(r));
    } else {
        clip = visible;
    }
    return CreateFrameDC(frame, ClientOriginInFrame(node), std::move(clip));
}

HDC BeginWindowPaint(WindowNode* node, PAINTSTRUCT* ps) {
    ++node->paintCount;
    const POINT o = ClientOriginInFrame(node);
    Region region = Offset(node->update, o.x, o.y).Intersected(VisibleRectInFrame(node));
    const bool erase = node->erase;
    node->update.Clear();
    node->erase = false;
    node->paintRegion = region;
    node->painting = true;
    TopLevelOf(node)->unpresented.Add(region);

    HDC hdc = CreateWindowDC(node->Handle(), &node->paintRegion);
    const bool erased =
        erase && SendWindowMessage(node, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) != 0;
    ps->hdc = hdc;
    ps->fErase = erase && !erased ? TRUE : FALSE;
    ps->rcPaint = region.IsEmpty() ? RECT{0, 0, 0, 0} : Offset(region, -o.x, -o.y).Bounds();
    return hdc;
}

void EndWindowPaint(WindowNode* node, const PAINTSTRUCT* ps) {
    if (ps->hdc)
        ReleaseWindowDC(ps->hdc);
    node->painting = false;
    node->paintRegion.Clear();
}

BOOL EraseWithClassBrush(WindowNode* node) {
    if (!node->cls->hasBrush || !node->painting)
        return FALSE;
    Surface& frame = FrameOf(node);
    FillRectClipped(frame, node->paintRegion, RECT{0, 0, frame.Width(), frame.Height()},
                    PixelOf(node->cls->brush));
    return TRUE;
}
