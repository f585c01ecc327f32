#include "platform/gfx/cgdi_object.h"

#include "platform/core/debug_check.h"
#include "platform/gfx/device_context.h"

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    const bool ok = m_hObject == nullptr && IsLiveObject(hObject);
    ASSERT(ok);
    if (!ok)
        return FALSE;
    m_hObject = hObject;
    SetWrapper(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    ClearWrapper(h, this);
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    // A refused deletion (the object is still selected) keeps the object attached here.
    const bool selected = IsSelectedInAnyDC(m_hObject);
    ASSERT(!selected);
    if (selected || IsStockObject(m_hObject))
        return FALSE;
    // May end this very wrapper, if it is a temporary one: nothing of it is used after.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const {
    return ::GetObject(m_hObject, nCount, lpObject);
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
    return WrapperOf(hObject);
}
