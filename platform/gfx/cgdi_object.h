// Base of the drawing-object wrappers: owns the object it is attached to.
#pragma once

#include "platform/core/cobject.h"
#include "platform/core/win_types.h"
#include "platform/gfx/gdi.h"

class CGdiObject : public CObject {
  public:
    CGdiObject() = default;
    ~CGdiObject() override; // deletes an attached object
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    int GetObject(int nCount, LPVOID lpObject) const;

    // The wrapper of a handle: the one attached to it, else a temporary one.
    static CGdiObject* FromHandle(HGDIOBJ hObject);

    HGDIOBJ m_hObject = nullptr;
};
