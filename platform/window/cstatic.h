// A static control: a window of the "STATIC" class. Without SS_NOTIFY it lets the mouse through
// to the window beneath it.
#pragma once

#include "platform/window/cwnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)

  public:
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID = 0xffff);
};
