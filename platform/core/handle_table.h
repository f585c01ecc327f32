// The one table behind the layer's HGDIOBJ, HDC and HWND handles. A handle names a slot of the
// table and the generation of that slot; ending an object advances the generation, so the
// handle of an ended object stays dead while its slot, and its memory, serve new objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

enum class HandleKind : std::uint8_t { Free, Window, DeviceContext, GdiObject };

// What a handle names; the table owns it from Add to Remove.
struct HandledObject {
    HandledObject() = default;
    virtual ~HandledObject() = default;
    HandledObject(const HandledObject&) = delete;
    HandledObject& operator=(const HandledObject&) = delete;

    std::uintptr_t handle = 0; // the object's own handle, set by Add
};

class HandleTable {
  public:
    static HandleTable& Instance();
    ~HandleTable();

    // Takes the object and answers its new handle (never 0); 0, and the object ended, when
    // every slot is taken.
    std::uintptr_t Add(HandleKind kind, std::unique_ptr<HandledObject> object);
    // The object of a live handle of that kind, else null: a stale, foreign or null handle, or
    // one of another kind.
    HandledObject* Find(std::uintptr_t handle, HandleKind kind) const {
        const std::size_t slot = handle & kSlotMask;
        if (slot >= m_slots.size())
            return nullptr;
        const Slot& s = m_slots[slot];
        return s.handle == handle && s.kind == kind ? s.object.get() : nullptr;
    }
    // Gives the object of a live handle back to the caller (null for a dead handle); from here
    // on its handle is dead.
    std::unique_ptr<HandledObject> Remove(std::uintptr_t handle);

  private:
    static constexpr int kSlotBits = 24;
    static constexpr std::uintptr_t kSlotMask = (std::uintptr_t{1} << kSlotBits) - 1;
    static constexpr std::uintptr_t kLastGeneration = ~std::uintptr_t{0} >> kSlotBits;

    HandleTable();

    struct Slot {
        std::uintptr_t handle = 0; // generation << kSlotBits | slot, while taken
        std::uintptr_t generation = 0;
        HandleKind kind = HandleKind::Free;
        std::unique_ptr<HandledObject> object;
    };

    std::vector<Slot> m_slots;         // slot 0 stays free, so that no handle is 0
    std::vector<std::uint32_t> m_free; // free slots whose generation can still advance
};

// A handle's value as a typed handle, and back.
template <class H> H HandleOf(std::uintptr_t value) {
    return reinterpret_cast<H>(value);
}
inline std::uintptr_t HandleValue(const void* handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}
