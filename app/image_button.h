// A child window showing one of two pictures: the lit one while the mouse is over it or it has
// the focus, the normal one otherwise. A left click, or Space while it has the focus, reports
// the button's code to the parent.
#pragma once

#include "picture/picture.h"
#include "platform/access/access_item.h"
#include "platform/core/crect.h"
#include "platform/window/cwnd.h"

class CImageButton : public CWnd {
  public:
    CImageButton() = default;
    ~CImageButton() override;

    // Called right after creation: the type (BTN_TYPE_*) decides the pictures and the code sent.
    void Init(int nType, CWnd* pParent);

    // The hover test: only the rectangle's size counts, and its right and bottom edges are
    // inside, so the area is one pixel wider and taller than the window.
    static bool IsPointInside(const CRect& rc, CPoint point);

    // The button for screen readers: a push button named by the words on its picture.
    AccessItem& GetAccessible() { return m_access; }

  protected:
    void OnKillFocus(CWnd* pNewWnd);
    void OnSetFocus(CWnd* pOldWnd);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnUpdateUIState(UINT nAction, UINT nUIElement);

    DECLARE_MESSAGE_MAP()

  private:
    void SetLit(BOOL bLit);
    void Press();

    CWnd* m_pParent = nullptr; // receives the click report
    CPicture m_picHover;
    CPicture m_picNormal;
    int m_nType = 0;
    int m_xLast = -1; // the last mouse position seen; (-1, -1) = none, which counts as outside
    int m_yLast = -1;
    AccessItem m_access{AccessRole::PushButton};

  public:
    BOOL m_bLit = 0; // the lit picture is shown; the dialog clears it after the one-player click
};
