// An object that owns a message map.
#pragma once

#include "platform/core/cobject.h"
#include "platform/window/message_map.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

  public:
    virtual const MessageMap* GetMessageMap() const;
    // The entry for a message (for WM_COMMAND, the one of the command id) in the maps of this
    // class and its bases, the most derived first; null when no map names it.
    const MessageMapEntry* FindMessageEntry(UINT message, UINT id) const;

  protected:
    static const MessageMap* GetThisMessageMap();
};
