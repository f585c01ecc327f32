/*
 * Runs a modal dialog from a resource template. DoModal loads the template, creates a hidden
 * window, sends WM_CREATE and then WM_INITDIALOG, and shows the window and enters the modal loop
 * only if it still exists and has not been ended. EndDialog merely records a result and raises
 * m_ended, which the loop watches; destroying the window is left to DoModal.
 */
#include "platform/window/cdialog.h"

#include "platform/access/access_tree.h"
#include "platform/core/cp1251.h"
#include "platform/gfx/gdi.h"
#include "platform/resource/dialog_template.h"
#include "platform/resource/resources.h"
#include "platform/window/message_loop.h"
#include "platform/window/window_access.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {

// The base units of the layer's dialog font: a dialog unit is a quarter of 6 pixels across
// and an eighth of 13 pixels down.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

// A damaged template may ask for any size: the layer builds no window larger than a bitmap.
bool FitsABitmap(const DialogTemplate& t) {
    // Dialog units to pixels: 200 across is 200 * 6 / 4 = 300, and 80 down is 80 * 13 / 8 = 130.
    const long long width = t.cx * kBaseUnitX / 4;
    const long long height = t.cy * kBaseUnitY / 8;
    return width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           width * height <= kMaxBitmapPixels;
}

bool LoadDialogTemplate(UINT id, DialogTemplate& out) {
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC res = FindResource(module, MAKEINTRESOURCE(id), RT_DIALOG);
    if (!res)
        return false;
    const void* bytes = LoadResource(module, res);
    return bytes && ParseDialogTemplate(bytes, SizeofResource(module, res), out) &&
           FitsABitmap(out);
}

} // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParent) : m_templateId(nIDTemplate), m_parent(pParent) {}

INT_PTR CDialog::DoModal() {
    DialogTemplate tpl;
    // An object whose window is already open cannot be run a second time.
    const bool ok = !m_hWnd && LoadDialogTemplate(m_templateId, tpl);
    ASSERT(ok);
    if (!ok || QuitRequested())
        return -1;
    const int width = tpl.cx * kBaseUnitX / 4;
    const int height = tpl.cy * kBaseUnitY / 8;
    WindowNode* parent = m_parent ? NodeOf(m_parent->m_hWnd) : nullptr;
    // The owner is a top-level window even when the parent is a child; without a parent window the
    // active modal one serves.
    WindowNode* owner = parent ? TopLevelOf(parent) : ActiveModalWindow();
    // Shown only once OnInitDialog has built it.
    WindowNode* node = CreateWindowNode(this, DialogClass(), nullptr, RECT{0, 0, width, height},
                                        tpl.style & ~WS_VISIBLE, tpl.exStyle, 0, tpl.caption);
    if (!node)
        return -1;
    node->owner = owner ? owner->Handle() : nullptr;
    const HWND hwnd = node->Handle();
    m_hWnd = hwnd;
    // Cleared on each run, so an earlier result does not end this one at once.
    m_ended = false;
    m_modalResult = -1;
    // The callbacks keep the handle, not the node, and look it up when asked, since the node may
    // be gone by then.
    m_access.SetNameFrom([hwnd] {
        const WindowNode* n = NodeOf(hwnd);
        return n ? Cp1251ToUtf8(n->text) : std::string();
    });
    m_access.SetStatesFrom([hwnd] { return WindowAccessStates(hwnd); });
    m_access.SetRectFrom([hwnd] { return WindowScreenRect(hwnd, nullptr); });
    DescribeWindow(hwnd, &m_access);

    CREATESTRUCT cs{nullptr,
                    AfxGetInstanceHandle(),
                    nullptr,
                    height,
                    width,
                    0,
                    0,
                    static_cast<LONG>(tpl.style),
                    tpl.caption.c_str(),
                    nullptr,
                    tpl.exStyle};
    const bool created = SendWindowMessage(node, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) != -1;
    // Handlers may destroy the window, so the node is looked up again after each message instead
    // of reusing the old pointer.
    if (created && (node = NodeOf(hwnd)))
        SendWindowMessage(node, WM_INITDIALOG, 0, 0);
    // If OnInitDialog already called EndDialog, the window is never shown, yet its result is still
    // returned.
    if (created && !m_ended && (node = NodeOf(hwnd))) {
        if (ShowTopLevel(node)) {
            AccessTree::Get().Root().Append(&m_access);
            RunModalLoop(node, [this] { return m_ended; });
        }
    }
    AccessTree::Get().Root().Remove(&m_access);
    // Without EndDialog, as when the window vanished or the loop stopped for another reason, the
    // answer is -1.
    const INT_PTR result = m_ended ? m_modalResult : -1;
    if ((node = NodeOf(hwnd)))
        DestroyWindowTree(node);
    return result;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
    CDataExchange dx;
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

// If called again before DoModal reads the result, the later value wins.
void CDialog::EndDialog(int nResult) {
    m_modalResult = nResult;
    m_ended = true;
}

// Data is exchanged before the end is flagged; OnCancel skips the exchange.
void CDialog::OnOK() {
    CDataExchange dx;
    DoDataExchange(&dx);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}
