/*
 * Opens and attaches a window DC, or a screen DC for null.
 */
#include "platform/cwindow_dc.h"

#include "platform/cwnd.h"
#include "platform/device_context.h"

CWindowDC::CWindowDC(CWnd* pWnd) {
    if (HDC h = CreateWindowDC(pWnd ? pWnd->GetSafeHwnd() : nullptr, nullptr))
        Attach(h);
}
