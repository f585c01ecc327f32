// A child of the layer demo's dialog: paints the demo pattern or a plain field with a word,
// logs the clicks it receives on stdout, and on a right click over the pattern asks a question
// in a message box.
#pragma once

#include "platform/window/cwnd.h"

class CDemoChild : public CWnd {
  public:
    // name is what the log calls it; a child without a cursor shows its class's arrow.
    CDemoChild(const char* name, bool bPattern, HCURSOR hCursor);

  protected:
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    DECLARE_MESSAGE_MAP()

  private:
    const char* m_name;
    bool m_bPattern;
    HCURSOR m_hCursor;
};
