/*
 * Links windows to the accessible tree through the access pointer that each window's node carries.
 * DescribeWindow sets the pointer, and the focus, lookup and action code read it later. The
 * pointer does not own the AccessNode, so it must be replaced or cleared before that node goes
 * away while the window lives on.
 */
#include "platform/window/window_access.h"

#include "platform/access/access_tree.h"
#include "platform/backend/backend.h"
#include "platform/window/message_loop.h"
#include "platform/window/window_node.h"

void DescribeWindow(HWND hwnd, AccessNode* node) {
    if (WindowNode* window = NodeOf(hwnd))
        window->access = node;
    // hwnd may hold the focus already, and then the tree has to move to the new node, or off the
    // old one when node is null.
    RefreshAccessFocus();
}

void RefreshAccessFocus() {
    const WindowNode* focus = NodeOf(FocusWindow());
    AccessNode* node = focus ? focus->access : nullptr;
    AccessTree::Get().SetFocus(node ? node->FocusTarget() : nullptr);
}

RECT WindowScreenRect(HWND hwnd, const RECT* part) {
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return RECT{};
    WindowNode* top = TopLevelOf(node);
    if (!top->backendWindow)
        return RECT{};
    const POINT screen = CurrentBackend().WindowPosition(top->backendWindow);
    const POINT origin = ClientOriginInFrame(node);
    const RECT r = part ? *part : ClientRectOf(node);
    // A child at (10, 20) in a window at screen (300, 200) turns part (0, 0, 50, 15) into (310,
    // 220, 360, 235), which ScreenPixels then converts.
    const LONG dx = screen.x + origin.x;
    const LONG dy = screen.y + origin.y;
    return CurrentBackend().ScreenPixels(
        top->backendWindow, RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
}

AccessStates WindowAccessStates(HWND hwnd) {
    WindowNode* node = NodeOf(hwnd);
    if (!node)
        return 0;
    AccessStates states = kAccessEnabled | kAccessVisible;
    for (const WindowNode* n = node; n; n = n->parent)
        if (!(n->style & WS_VISIBLE))
            states &= ~kAccessVisible;
    if (!node->parent) {
        const WindowNode* focus = NodeOf(FocusWindow());
        if (focus && TopLevelOf(const_cast<WindowNode*>(focus)) == node)
            states |= kAccessActive;
        if (node->owner)
            states |= kAccessModal;
    }
    return states;
}

AccessNode* AccessNodeOfBackendWindow(int backendWindow) {
    const WindowNode* top = TopLevelByBackendId(backendWindow);
    return top ? top->access : nullptr;
}

void RunAccessActions() {
    WindowNode* modal = ActiveModalWindow();
    const AccessNode* input = modal ? modal->access : nullptr;
    // Climbs to the node just below the Application, or to the root if there is none, and compares
    // it with the modal window's node. Without a modal window, or when it has no node, input is
    // null and the filter refuses the action.
    AccessTree::Get().RunPendingActions([input](const AccessNode* node) {
        while (node && node->Parent() && node->Parent()->Role() != AccessRole::Application)
            node = node->Parent();
        return input && node == input;
    });
}
