// Free functions of the class library.
#pragma once

#include "platform/core/win_types.h"

// A modal message box of the layer over the active window, captioned with the application's
// name, with the exclamation icon when nType names none. Answers IDOK, IDYES or IDNO, or 0 when
// the box cannot be shown.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);

// Control containers need no set-up in this layer.
inline void AfxEnableControlContainer() {}
