// The reference counting every interface of the picture services shares, and the identifiers
// that name interfaces.
#pragma once

#include "platform/core/win_types.h"

#include <cstdint>

using ULONG = std::uint32_t;

constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);

struct IID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];

    friend bool operator==(const IID&, const IID&) = default;
};
using REFIID = const IID&;

// An object shared by reference count: AddRef and Release answer the new count, and the object
// ends when Release brings it to zero. Deleting through the interface is not allowed.
class IUnknown {
  public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

  protected:
    IUnknown() = default;
    ~IUnknown() = default;
};
