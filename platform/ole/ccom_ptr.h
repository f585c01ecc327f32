// An owning pointer to a reference-counted interface: it holds one reference, or nothing.
#pragma once

#include "platform/core/debug_check.h"

template <class T> class CComQIPtr {
  public:
    CComQIPtr() = default;
    ~CComQIPtr() {
        if (p)
            p->Release();
    }
    CComQIPtr(const CComQIPtr&) = delete;
    CComQIPtr& operator=(const CComQIPtr&) = delete;

    operator T*() const { return p; }
    bool operator!() const { return p == nullptr; }
    T* operator->() const {
        ASSERT(p != nullptr);
        return p;
    }
    // For calls that hand out a new reference through an output argument; a reference still
    // held here would be lost by that.
    T** operator&() {
        ASSERT(p == nullptr);
        return &p;
    }
    // Clears the pointer before dropping the reference, so that whatever the release sets off
    // never finds this pointer still holding it.
    void Release() {
        T* old = p;
        if (old) {
            p = nullptr;
            old->Release();
        }
    }

  private:
    T* p = nullptr;
};
