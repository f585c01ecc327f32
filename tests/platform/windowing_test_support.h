// Windows for the windowing tests: a dialog on the fixture template whose children a test
// builds in OnInitDialog, and a probe child that logs what it receives and paints one colour.
#pragma once

#include "platform/program/headless_driver.h"
#include "platform/window/cdialog.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// What the test windows received, in order; written on the UI thread, read while it is parked.
std::vector<std::string>& Log();

// Logs "dialog setfocus" and "dialog killfocus".
class TestDialog : public CDialog {
  public:
    explicit TestDialog(std::function<void(TestDialog&)> init = {}, UINT id = 102)
        : CDialog(id), m_init(std::move(init)) {}
    BOOL OnInitDialog() override;
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);

  private:
    std::function<void(TestDialog&)> m_init;

    DECLARE_MESSAGE_MAP()
};

// Runs a TestDialog modally on the driver's UI thread; its result becomes driver.Result().
void OpenDialog(HeadlessDriver& driver, std::function<void(TestDialog&)> init = {});

class Probe : public CWnd {
  public:
    explicit Probe(std::string name, COLORREF color = RGB(255, 0, 0))
        : m_name(std::move(name)), m_color(color) {}

    // A child of the default class at rect, visible unless style says otherwise.
    void CreateIn(CWnd& parent, const RECT& rect, DWORD style = WS_CHILD | WS_VISIBLE);

    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnSetFocus(CWnd* pOldWnd);
    void OnDestroy();

    std::string m_name;
    COLORREF m_color;                                // what OnPaint fills the client with
    HCURSOR m_cursor = nullptr;                      // set by OnSetCursor when not null
    std::function<void(Probe&, CPoint)> m_onLButton; // runs inside OnLButtonDown

    DECLARE_MESSAGE_MAP()
};

std::string RectText(const RECT& r);

bool operator==(const RECT& a, const RECT& b);
void PrintTo(const RECT& r, std::ostream* os);
