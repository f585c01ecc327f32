/*
 * Creates pens and attaches each new object to its CPen, which then deletes it.
 */
#include "platform/gfx/cpen.h"

#include "platform/core/debug_check.h"

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
    CreatePen(nPenStyle, nWidth, crColor);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    ASSERT(m_hObject == nullptr);
    if (m_hObject)
        return FALSE;
    HPEN h = CreatePenObject(nPenStyle, nWidth, crColor);
    ASSERT(h != nullptr);
    return h ? Attach(h) : FALSE;
}

// Null when the handle's wrapper is not a CPen, as for a brush's temporary one.
CPen* CPen::FromHandle(HPEN hPen) {
    return dynamic_cast<CPen*>(CGdiObject::FromHandle(hPen));
}
