#include "platform/cwindow_dc.h"

#include "platform/cwnd.h"
#include "platform/device_context.h"

CWindowDC::CWindowDC(CWnd* pWnd) {
    Attach(CreateWindowDC(pWnd ? pWnd->GetSafeHwnd() : nullptr, nullptr));
}
