/*
 * Attaches a window DC only if one was created; otherwise stays empty.
 */
#include "platform/window/cwindow_dc.h"

#include "platform/window/cwnd.h"
#include "platform/window/window_paint.h"

CWindowDC::CWindowDC(CWnd* pWnd) {
    if (HDC h = CreateWindowDC(pWnd ? pWnd->GetSafeHwnd() : nullptr, nullptr))
        Attach(h);
}
