// The DC of one paint: BeginPaint in the constructor, EndPaint in the destructor.
#pragma once

#include "platform/gfx/cdc.h"

class CWnd;

class CPaintDC : public CDC {
  public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

  private:
    HWND m_hWnd = nullptr;
};
