/*
 * Gives the windowing tests a dialog and a child window that turn messages into lines of text.
 * OpenDialog hands a lambda to the driver, the dialog's OnInitDialog runs the test's callback to
 * build children, and the handlers append to the one list behind Log(). That list is static and
 * nothing here clears it, so lines from earlier windows stay in it.
 */
#include "tests/platform/windowing_test_support.h"

#include "platform/gfx/cbrush.h"
#include "platform/window/cpaint_dc.h"
#include "platform/window/user.h"

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

std::string RectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void PrintTo(const RECT& r, std::ostream* os) {
    *os << "(" << RectText(r) << ")";
}

namespace {

std::string PointText(CPoint p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

} // namespace

BEGIN_MESSAGE_MAP(TestDialog, CDialog)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void OpenDialog(HeadlessDriver& driver, std::function<void(TestDialog&)> init) {
    // The closure owns the callback, so it does not depend on the caller's argument staying alive.
    driver.Start([init = std::move(init)] {
        TestDialog dlg(init);
        return dlg.DoModal();
    });
}

void TestDialog::OnSetFocus(CWnd*) {
    Log().push_back("dialog setfocus");
}

void TestDialog::OnKillFocus(CWnd*) {
    Log().push_back("dialog killfocus");
}

BOOL TestDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_init)
        m_init(*this);
    return TRUE;
}

BEGIN_MESSAGE_MAP(Probe, CWnd)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_SETCURSOR()
ON_WM_SETFOCUS()
ON_WM_DESTROY()
END_MESSAGE_MAP()

void Probe::CreateIn(CWnd& parent, const RECT& rect, DWORD style) {
    Create(nullptr, nullptr, style, rect, &parent, 0);
}

void Probe::OnPaint() {
    // The paint DC must exist before rcPaint is read. The log shows the update rectangle, while
    // the fill below covers the whole client area.
    CPaintDC dc(this);
    Log().push_back(m_name + " paint " + RectText(dc.m_ps.rcPaint));
    RECT client;
    GetClientRect(&client);
    CBrush brush(m_color);
    dc.FillRect(&client, &brush);
}

void Probe::OnMouseMove(UINT, CPoint point) {
    Log().push_back(m_name + " move " + PointText(point));
}

void Probe::OnLButtonDown(UINT nFlags, CPoint point) {
    // Logged before the callback, so lines the callback causes come after this one.
    Log().push_back(m_name + " ldown " + PointText(point) + " flags " + std::to_string(nFlags));
    if (m_onLButton)
        m_onLButton(*this, point);
}

BOOL Probe::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // Without a cursor of its own the probe leaves the choice to CWnd.
    if (!m_cursor)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    SetCursor(m_cursor);
    return TRUE;
}

void Probe::OnSetFocus(CWnd*) {
    Log().push_back(m_name + " setfocus");
}

void Probe::OnDestroy() {
    Log().push_back(m_name + " destroy");
    CWnd::OnDestroy();
}
