/*
 * Finds system DLLs and their functions at run time; a failed load gives null, which the function
 * lookup accepts and passes on as null.
 */
#include "platform/backend/win32/system_library.h"

#define UNICODE
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

void* LoadSystemLibrary(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // On a short buffer the call returns the size needed, not a path.
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    return LoadLibraryW((std::wstring(folder, length) + L"\\" + name).c_str());
}

SystemFunctionPointer SystemFunction(void* module, const char* name) {
    if (module == nullptr)
        return nullptr;
    return reinterpret_cast<SystemFunctionPointer>(
        GetProcAddress(static_cast<HMODULE>(module), name));
}
