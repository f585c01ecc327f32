// A solid brush for FillRect; handed to the fill, never selected.
#pragma once

#include "platform/gfx/cgdi_object.h"

class CBrush : public CGdiObject {
  public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor);
    BOOL CreateSolidBrush(COLORREF crColor);

    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};
