#include "platform/core/handle_table.h"

#include <utility>

HandleTable& HandleTable::Instance() {
    static HandleTable table;
    return table;
}

HandleTable::HandleTable() : m_slots(1) {}

HandleTable::~HandleTable() {
    // Objects left at exit end in an order that keeps each one's references valid: windows
    // first, then the DCs they drew on, then the bitmaps and pens those DCs held.
    for (HandleKind kind : {HandleKind::Window, HandleKind::DeviceContext, HandleKind::GdiObject})
        for (Slot& s : m_slots)
            if (s.kind == kind)
                Remove(s.handle);
}

std::uintptr_t HandleTable::Add(HandleKind kind, std::unique_ptr<HandledObject> object) {
    std::size_t slot = 0;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else if (m_slots.size() <= kSlotMask) {
        slot = m_slots.size();
        m_slots.emplace_back();
    } else {
        return 0;
    }
    Slot& s = m_slots[slot];
    ++s.generation;
    s.handle = s.generation << kSlotBits | slot;
    s.kind = kind;
    object->handle = s.handle;
    s.object = std::move(object);
    return s.handle;
}

std::unique_ptr<HandledObject> HandleTable::Remove(std::uintptr_t handle) {
    const std::size_t slot = handle & kSlotMask;
    if (slot >= m_slots.size() || m_slots[slot].handle != handle || handle == 0)
        return nullptr;
    Slot& s = m_slots[slot];
    std::unique_ptr<HandledObject> object = std::move(s.object);
    s.handle = 0;
    s.kind = HandleKind::Free;
    // A slot whose generations are spent is never used again, so no handle ever comes back.
    if (s.generation < kLastGeneration)
        m_free.push_back(static_cast<std::uint32_t>(slot));
    return object;
}
