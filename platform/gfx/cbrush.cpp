/*
 * Creates a solid brush for an empty wrapper and refuses one that already holds an object.
 */
#include "platform/gfx/cbrush.h"

#include "platform/core/debug_check.h"

CBrush::CBrush(COLORREF crColor) {
    CreateSolidBrush(crColor);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    ASSERT(m_hObject == nullptr);
    if (m_hObject)
        return FALSE;
    return Attach(CreateBrushObject(crColor));
}
