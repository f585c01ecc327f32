// The storage of ended objects whose address is their handle, kept until N more have ended: the
// allocator would give a freed address to the next object at once, and a handle just ended
// would seem alive again.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

template <class T, std::size_t N> class RetiredStorage {
  public:
    // Ends the object now; its storage goes when N more objects have ended.
    void Retire(std::unique_ptr<T> object) {
        T* p = object.release();
        void* storage = MostDerived(p);
        p->~T();
        m_storage[m_next].reset(storage);
        m_next = (m_next + 1) % N;
    }

  private:
    static void* MostDerived(T* p) {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<void*>(p);
        else
            return p;
    }
    struct Free {
        void operator()(void* p) const { ::operator delete(p); }
    };

    std::array<std::unique_ptr<void, Free>, N> m_storage;
    std::size_t m_next = 0;
};
