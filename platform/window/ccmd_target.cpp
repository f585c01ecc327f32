/*
 * Looks up message handlers by walking a chain of static maps from the most derived class to this
 * one, where the chain ends.
 */
#include "platform/window/ccmd_target.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const MessageMap* CCmdTarget::GetThisMessageMap() {
    // The entry with message 0 ends the table; FindMessageEntry's loop has no other bound.
    static const MessageMapEntry entries[] = {{0, 0, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT message, UINT id) const {
    for (const MessageMap* map = GetMessageMap(); map;
         map = map->getBaseMap ? map->getBaseMap() : nullptr) {
        for (const MessageMapEntry* e = map->entries; e->message != 0; ++e) {
            if (e->message == message && (message != WM_COMMAND || e->id == id))
                return e;
        }
    }
    return nullptr;
}
