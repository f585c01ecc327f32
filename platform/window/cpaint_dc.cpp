/*
 * Binds one paint to a scope; with no window nothing is attached, so Detach answers null and
 * EndPaint is skipped.
 */
#include "platform/window/cpaint_dc.h"

#include "platform/core/debug_check.h"
#include "platform/window/cwnd.h"
#include "platform/window/user.h"

CPaintDC::CPaintDC(CWnd* pWnd) {
    ASSERT(pWnd != nullptr);
    m_hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (m_hWnd)
        Attach(BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
    // EndPaint ends the DC itself.
    if (Detach())
        EndPaint(m_hWnd, &m_ps);
}
