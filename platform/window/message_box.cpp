/*
 * Shows a modal message box that it lays out and draws itself, and answers the id of the chosen
 * button. AfxMessageBox picks an owner and puts a MessageBoxWindow on the stack; Run then lays it
 * out, opens a top-level window and stays in the modal loop until m_answer is no longer 0. Mouse,
 * keyboard and accessibility actions merely set m_answer, and the loop notices it. Layout comes
 * first because the window needs its size and Describe copies its rectangles. g_open lists the
 * boxes for OpenMessageBoxes.
 */
#include "platform/window/message_box.h"

#include "platform/access/access_item.h"
#include "platform/access/access_tree.h"
#include "platform/backend/backend.h"
#include "platform/core/cp1251.h"
#include "platform/gfx/cbrush.h"
#include "platform/gfx/cpen.h"
#include "platform/window/afx.h"
#include "platform/window/cpaint_dc.h"
#include "platform/window/cwin_app.h"
#include "platform/window/cwindow_dc.h"
#include "platform/window/cwnd.h"
#include "platform/window/message_loop.h"
#include "platform/window/user.h"
#include "platform/window/window_access.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;
constexpr int kMinWidth = 180;
constexpr int kFocusInset = 4; // the focus mark inside a button's frame and edges

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(160, 160, 160);
constexpr COLORREF kWarningYellow = RGB(255, 204, 0);

// The end point is left out, as in GDI, so callers that want it drawn pass one pixel more. The old
// pen goes back because the caller's pen is a local that dies before the DC does.
void Line(CDC& dc, CPen& pen, int x0, int y0, int x1, int y1) {
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
    dc.SelectObject(old);
}

void Fill(CDC& dc, int l, int t, int r, int b, COLORREF color) {
    CBrush brush(color);
    const RECT rect{l, t, r, b};
    dc.FillRect(&rect, &brush);
}

// The exclamation sign: a yellow triangle with a black rim and a black "!".
void DrawExclamation(CDC& dc, int x, int y) {
    CPen yellow(PS_SOLID, 1, kWarningYellow);
    CPen black(PS_SOLID, 1, kBlack);
    const int cx = x + kIconSize / 2;
    const int top = y + 1;
    const int bottom = y + kIconSize - 2;
    for (int row = top; row <= bottom; ++row) {
        // The half width grows from 0 at the tip to 15 at the base: bottom - top is 29, so row 14
        // gives 14 * 15 / 29 = 7, a line of 15 pixels, and the last row gives 31.
        const int half = (row - top) * (kIconSize / 2 - 1) / (bottom - top);
        Line(dc, yellow, cx - half, row, cx + half + 1, row);
    }
    // The rim is drawn after the filling, so that black covers the yellow edge pixels.
    const int halfBase = kIconSize / 2 - 1;
    Line(dc, black, cx, top, cx - halfBase, bottom);
    Line(dc, black, cx, top, cx + halfBase, bottom);
    Line(dc, black, cx - halfBase, bottom, cx + halfBase + 1, bottom);
    Fill(dc, cx - 1, y + 10, cx + 2, y + 22, kBlack);
    Fill(dc, cx - 1, y + 24, cx + 2, y + 27, kBlack);
}

class MessageBoxWindow;
// Not owning: the constructor adds a box and the destructor takes it out. Boxes live on the stack
// of nested calls, so the innermost stands last.
std::vector<MessageBoxWindow*> g_open;

class MessageBoxWindow : public CWnd {
  public:
    MessageBoxWindow(LPCTSTR text, UINT type) : m_text(text ? text : ""), m_type(type) {
        g_open.push_back(this);
    }
    ~MessageBoxWindow() override { g_open.erase(std::find(g_open.begin(), g_open.end(), this)); }

    // Runs the box modally over owner; 0 when it cannot be shown.
    int Run(WindowNode* owner) {
        if (!Layout())
            return 0;
        WindowNode* node =
            CreateWindowNode(this, DialogClass(), nullptr, RECT{0, 0, m_width, m_height},
                             WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, Caption());
        if (!node)
            return 0;
        // Needed before ShowTopLevel, which opens the box over its owner and takes over the
        // owner's focus marks; DestroyWindowTree later gives the focus back to it.
        node->owner = owner ? owner->Handle() : nullptr;
        const HWND hwnd = node->Handle();
        // CWnd::Create makes only child windows, so the handle is set by hand here, and before
        // Describe, which captures it.
        m_hWnd = hwnd;
        Describe();
        // If the backend opens no window, the loop is skipped but the cleaning up below still
        // runs, and the answer stays 0.
        if (ShowTopLevel(node)) {
            AccessTree::Get().Root().Append(&m_alert);
            RunModalLoop(node, [this] { return m_answer != 0; });
        }
        AccessTree::Get().Root().Remove(&m_alert);
        // The loop also ends when the window has been destroyed or a quit was requested, so the
        // node is looked up again before it is used.
        if ((node = NodeOf(hwnd))) {
            // Gone under its player's eyes, the box is answered as Enter would have answered it.
            if (node->destroyedOutside && m_answer == 0)
                m_answer = m_buttons[m_focus].id;
            DestroyWindowTree(node);
        }
        return m_answer;
    }

    MessageBoxInfo Info() const {
        const WindowNode* node = NodeOf(m_hWnd);
        return MessageBoxInfo{node ? node->backendWindow : 0, m_text,
                              node ? node->text : std::string(), MB_ICONEXCLAMATION, m_buttons};
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_LBUTTONDOWN:
            // A press outside the buttons gives 0, which means none held. With a button held, the
            // capture brings the moves and the release here even from outside the box.
            m_pressed = ButtonAt(p);
            if (m_pressed) {
                m_pressedInside = true;
                SetCapture();
                Invalidate();
            }
            return 0;
        case WM_MOUSEMOVE:
            // Repaints only when the mouse crosses the held button's edge. Dragged off it,
            // ButtonAt no longer matches while m_pressedInside is still true, so the flag flips
            // and the button is drawn raised.
            if (m_pressed && (ButtonAt(p) == m_pressed) != m_pressedInside) {
                m_pressedInside = !m_pressedInside;
                Invalidate();
            }
            return 0;
        case WM_CAPTURECHANGED:
            // The mouse went elsewhere with the button held: no button-up will come.
            if (m_pressed) {
                m_pressed = 0;
                Invalidate();
            }
            return 0;
        case WM_LBUTTONUP:
            if (m_pressed) {
                const int id = m_pressed;
                // Cleared before the capture is released, so that a WM_CAPTURECHANGED sent by the
                // release finds no button held; id keeps the value for the test below.
                m_pressed = 0;
                ReleaseCapture();
                Invalidate();
                // Only a release over the button that was pressed counts; letting go elsewhere
                // cancels the press.
                if (ButtonAt(p) == id)
                    m_answer = id;
            }
            return 0;
        case WM_COMMAND:
            // Enter presses the focused button; Escape and the close box end only an OK box.
            if (LOWORD(wParam) == IDOK)
                m_answer = m_buttons[m_focus].id;
            else if (LOWORD(wParam) == IDCANCEL && (m_type & MB_TYPEMASK) == MB_OK)
                m_answer = IDOK;
            return 0;
        case WM_NEXTDLGCTL:
            // Shift+Tab arrives with wParam 1 and goes back, Tab with 0 goes forward.
            MoveFocus(wParam ? -1 : 1);
            return 0;
        // Enter, Escape and Tab do not come here: for a dialog class DeliverKey turns them into
        // WM_COMMAND and WM_NEXTDLGCTL.
        case WM_KEYDOWN:
            if (wParam == VK_SPACE)
                m_answer = m_buttons[m_focus].id;
            else if (wParam == VK_LEFT || wParam == VK_UP)
                MoveFocus(-1);
            else if (wParam == VK_RIGHT || wParam == VK_DOWN)
                MoveFocus(1);
            return 0;
        case WM_UPDATEUISTATE:
            Invalidate();
            return 0;
        // A close request passes through the default handling, which for a dialog class turns it
        // into WM_COMMAND with IDCANCEL.
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }

  private:
    // An alert named by its caption, holding its text as a label and its buttons; the focused
    // button has the focus and is the default.
    void Describe() {
        const HWND hwnd = m_hWnd;
        m_alert.SetName(Cp1251ToUtf8(NodeOf(hwnd)->text));
        // The callbacks hold the handle and not the node, so they never keep a pointer to a node
        // that has been deleted.
        m_alert.SetStatesFrom([hwnd] { return WindowAccessStates(hwnd); });
        m_alert.SetRectFrom([hwnd] { return WindowScreenRect(hwnd, nullptr); });
        m_alert.SetFocusFrom([this] { return m_buttonItems[m_focus].get(); });
        m_textLabel.SetName(Cp1251ToUtf8(m_text));
        const RECT textRect{m_textLeft, m_textTop, m_width - kMargin,
                            m_textTop + m_lineHeight * static_cast<int>(m_lines.size())};
        m_textLabel.SetRectFrom([hwnd, textRect] { return WindowScreenRect(hwnd, &textRect); });
        m_alert.Append(&m_textLabel);
        for (std::size_t i = 0; i < m_buttons.size(); ++i) {
            const MessageBoxButton& b = m_buttons[i];
            auto item = std::make_unique<AccessItem>(AccessRole::PushButton);
            item->SetName(Cp1251ToUtf8(b.label));
            // Evaluated when asked for, so the default state follows m_focus without being set
            // anew.
            item->SetStatesFrom([this, i] {
                const AccessStates focusable = kAccessEnabled | kAccessVisible | kAccessFocusable;
                return static_cast<int>(i) == m_focus ? focusable | kAccessDefault : focusable;
            });
            const RECT rect = b.rect;
            item->SetRectFrom([hwnd, rect] { return WindowScreenRect(hwnd, &rect); });
            // Answers as a mouse click would; the modal loop ends at its next check of m_answer.
            item->SetAction("click", "нажать", [this, id = b.id] { m_answer = id; });
            m_alert.Append(item.get());
            m_buttonItems.push_back(std::move(item));
        }
        DescribeWindow(hwnd, &m_alert);
    }

    static std::string Caption() {
        const CWinApp* app = AfxGetApp();
        return app && app->m_pszAppName ? app->m_pszAppName : "";
    }

    bool Layout() {
        const UINT buttons = m_type & MB_TYPEMASK;
        if (buttons == MB_OK) {
            m_buttons.push_back({IDOK, "OK", {}});
        } else if (buttons == MB_YESNO) {
            m_buttons.push_back({IDYES, "Да"_cp1251, {}});
            m_buttons.push_back({IDNO, "Нет"_cp1251, {}});
        } else {
            // Other button sets are not supported: the assertion fires, and Run answers 0 without
            // creating a window.
            ASSERT(buttons == MB_OK || buttons == MB_YESNO);
            return false;
        }
        // The box has no window yet, so the text is measured on a screen DC.
        CWindowDC screen(nullptr);
        int textWidth = 0;
        // Splits at line feeds only, without wrapping, so the longest line sets the width. Without
        // a further line feed, find gives npos, which min cuts to the text's end. An empty text
        // makes one empty line, and "a\n" makes "a" and an empty one.
        for (std::size_t start = 0;;) {
            const std::size_t end = std::min(m_text.find('\n', start), m_text.size());
            m_lines.push_back(m_text.substr(start, end - start));
            const CSize extent =
                screen.GetTextExtent(m_lines.back().c_str(), static_cast<int>(end - start));
            textWidth = std::max(textWidth, static_cast<int>(extent.cx));
            m_lineHeight = std::max(m_lineHeight, static_cast<int>(extent.cy));
            if (end == m_text.size())
                break;
            start = end + 1;
        }
        const int textHeight = m_lineHeight * static_cast<int>(m_lines.size());
        m_textLeft = kMargin + kIconSize + kMargin;
        // Text lower than the icon is centred on it: one line of 13 pixels starts at 12 + (32 -
        // 13) / 2 = 21. Taller text starts level with the icon at 12.
        m_textTop = kMargin + std::max(0, (kIconSize - textHeight) / 2);
        // The last button has no gap after it: two buttons take 2 * 83 - 8 = 158.
        const int rowWidth =
            static_cast<int>(m_buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
        // The widest need wins. Text 200 pixels wide asks for 56 + 200 + 24 = 280; a row of two
        // buttons asks for 158 + 24 = 182, just above the minimum.
        m_width = std::max({kMinWidth, m_textLeft + textWidth + 2 * kMargin, rowWidth + 2 * kMargin,
                            CurrentBackend().LeastWidthForTitle(Caption())});
        // The row stands below the icon or the text, whichever reaches lower. With one line of 13
        // pixels that is max(44, 34) + 18 = 62, and the height becomes 62 + 23 + 12 = 97.
        const int buttonTop =
            std::max(kMargin + kIconSize, m_textTop + textHeight) + kMargin + kMargin / 2;
        m_height = buttonTop + kButtonHeight + kMargin;
        int x = (m_width - rowWidth) / 2;
        for (MessageBoxButton& b : m_buttons) {
            b.rect = RECT{x, buttonTop, x + kButtonWidth, buttonTop + kButtonHeight};
            x += kButtonWidth + kButtonGap;
        }
        return true;
    }

    // The focus goes round the buttons; the focused one is the default, which Enter presses.
    void MoveFocus(int step) {
        const int n = static_cast<int>(m_buttons.size());
        // Adding n keeps the remainder from going negative: from button 0 of 2, a step of -1 gives
        // (0 - 1 + 2) % 2 = 1. A single button keeps the focus.
        m_focus = (m_focus + step + n) % n;
        Invalidate();
        // The default state has moved to another button along with the focus, so both are
        // announced.
        m_alert.ChildrenChanged();
        RefreshAccessFocus();
    }

    // The right and bottom edges lie outside, as in drawing. 0 can stand for no button because no
    // button has that id.
    int ButtonAt(POINT p) const {
        for (const MessageBoxButton& b : m_buttons) {
            if (p.x >= b.rect.left && p.x < b.rect.right && p.y >= b.rect.top &&
                p.y < b.rect.bottom)
                return b.id;
        }
        return 0;
    }

    void Paint() {
        CPaintDC dc(this);
        dc.SetBkMode(TRANSPARENT);
        DrawExclamation(dc, kMargin, kMargin);
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            dc.TextOut(m_textLeft, m_textTop + static_cast<int>(i) * m_lineHeight,
                       m_lines[i].c_str(), static_cast<int>(m_lines[i].size()));
        }
        // The default handling answers UISF_HIDEFOCUS until the keyboard has been used to move
        // about, so a box worked by mouse shows no focus mark.
        const bool marks = (SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS) == 0;
        for (std::size_t i = 0; i < m_buttons.size(); ++i) {
            const MessageBoxButton& b = m_buttons[i];
            const bool focused = static_cast<int>(i) == m_focus;
            DrawButton(dc, b, focused, m_pressed == b.id && m_pressedInside);
            if (focused && marks) {
                const RECT mark{b.rect.left + kFocusInset, b.rect.top + kFocusInset,
                                b.rect.right - kFocusInset, b.rect.bottom - kFocusInset};
                dc.DrawFocusRect(&mark);
            }
        }
    }

    // A raised button (sunken while pressed); the default button has a black frame.
    static void DrawButton(CDC& dc, const MessageBoxButton& b, bool isDefault, bool pressed) {
        // Only edges and label are drawn; the face is the erased background. State changes
        // therefore invalidate with erasing, or the old label would remain under the shifted one.
        CPen white(PS_SOLID, 1, kWhite);
        CPen shadow(PS_SOLID, 1, kShadow);
        CPen black(PS_SOLID, 1, kBlack);
        RECT r = b.rect;
        if (isDefault) {
            // Each line starts at the corner the one before left out, which closes the frame. The
            // raised edges then move one pixel inwards.
            Line(dc, black, r.left, r.top, r.right - 1, r.top);
            Line(dc, black, r.right - 1, r.top, r.right - 1, r.bottom - 1);
            Line(dc, black, r.right - 1, r.bottom - 1, r.left, r.bottom - 1);
            Line(dc, black, r.left, r.bottom - 1, r.left, r.top);
            r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        }
        // Swapping the pens makes the button look sunken: dark at the top left, light at the
        // bottom right.
        CPen& light = pressed ? shadow : white;
        CPen& dark = pressed ? white : black;
        Line(dc, light, r.left, r.bottom - 1, r.left, r.top);
        Line(dc, light, r.left, r.top, r.right - 1, r.top);
        Line(dc, dark, r.right - 1, r.top, r.right - 1, r.bottom - 1);
        // Runs to one pixel left of the edge, so that the corner pixel is drawn too.
        Line(dc, dark, r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1);
        if (!pressed) {
            Line(dc, shadow, r.right - 2, r.top + 1, r.right - 2, r.bottom - 2);
            Line(dc, shadow, r.right - 2, r.bottom - 2, r.left, r.bottom - 2);
        }
        const int len = static_cast<int>(b.label.size());
        const CSize extent = dc.GetTextExtent(b.label.c_str(), len);
        const int shift = pressed ? 1 : 0;
        // Centred in the full rectangle and not in r, so the label stays put when the button gains
        // or loses the default frame.
        dc.TextOut((b.rect.left + b.rect.right - extent.cx) / 2 + shift,
                   (b.rect.top + b.rect.bottom - extent.cy) / 2 + shift, b.label.c_str(), len);
    }

    std::string m_text;
    UINT m_type;
    std::vector<std::string> m_lines;
    std::vector<MessageBoxButton> m_buttons;
    int m_lineHeight = 0;
    int m_textLeft = 0;
    int m_textTop = 0;
    int m_width = 0;
    int m_height = 0;
    int m_focus = 0;   // index of the focused button
    int m_pressed = 0; // the button held down, 0 for none
    // Has a meaning only while m_pressed is not 0.
    bool m_pressedInside = false;
    // The id of the chosen button; 0 keeps the modal loop running.
    int m_answer = 0;
    AccessItem m_alert{AccessRole::Alert};
    AccessItem m_textLabel{AccessRole::Label};
    // Owns the items, of which m_alert is given plain pointers; their addresses hold while the
    // vector grows.
    std::vector<std::unique_ptr<AccessItem>> m_buttonItems;
};

} // namespace

std::vector<MessageBoxInfo> OpenMessageBoxes() {
    std::vector<MessageBoxInfo> boxes;
    for (const MessageBoxWindow* box : g_open) {
        // A box is listed from its construction on, before it has a window and after losing it;
        // such a box is passed over.
        if (IsLiveWindow(box->GetSafeHwnd()))
            boxes.push_back(box->Info());
    }
    return boxes;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    // Once a quit is requested a modal loop ends at once, so no box is opened and the answer is 0.
    if (QuitRequested())
        return 0;
    // A box opened from within another modal window belongs to that one; otherwise the main
    // window's top level is the owner, and without a main window there is none.
    WindowNode* owner = ActiveModalWindow();
    if (!owner) {
        const CWinApp* app = AfxGetApp();
        WindowNode* main =
            app && app->m_pMainWnd ? NodeOf(app->m_pMainWnd->GetSafeHwnd()) : nullptr;
        if (main)
            owner = TopLevelOf(main);
    }
    MessageBoxWindow box(lpszText, nType);
    return box.Run(owner);
}
