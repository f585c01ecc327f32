#include "platform/resource/resources.h"

#include "platform/resource/resource_module.h"

#include <cctype>
#include <cstdint>

namespace {

// Null when the program has no resources.
const Module* ExecutableModule() {
    return quillfenExecutableModule.entries ? &quillfenExecutableModule : nullptr;
}

// The module a handle stands for: null means the executable's; any other module is unknown.
const Module* ResolveModule(HMODULE hModule) {
    const Module* exe = ExecutableModule();
    if (hModule == nullptr || hModule == exe) {
        return exe;
    }
    return nullptr;
}

bool SameTypeName(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (std::toupper(static_cast<unsigned char>(*a)) !=
            std::toupper(static_cast<unsigned char>(*b))) {
            return false;
        }
    }
    return *a == *b;
}

bool TypeMatches(const ResourceEntry& e, LPCTSTR type) {
    if (IS_INTRESOURCE(type)) {
        return e.typeName == nullptr && e.typeId == reinterpret_cast<std::uintptr_t>(type);
    }
    return e.typeName != nullptr && SameTypeName(e.typeName, type);
}

// True when the handle is one of the module's entries; anything else is refused, not followed.
// Compared as addresses: a handle inside the table but not at the start of an entry is no entry.
bool OwnsEntry(const Module* module, HRSRC hResInfo) {
    if (module == nullptr || hResInfo == nullptr || module->count == 0) {
        return false;
    }
    const auto first = reinterpret_cast<std::uintptr_t>(module->entries);
    const auto handle = reinterpret_cast<std::uintptr_t>(hResInfo);
    if (handle < first) {
        return false;
    }
    const std::uintptr_t offset = handle - first;
    return offset % sizeof(ResourceEntry) == 0 && offset / sizeof(ResourceEntry) < module->count;
}

} // namespace

HINSTANCE AfxGetInstanceHandle() {
    return const_cast<Module*>(ExecutableModule());
}

HINSTANCE AfxGetResourceHandle() {
    return AfxGetInstanceHandle();
}

HRSRC FindResource(HMODULE hModule, LPCTSTR lpName, LPCTSTR lpType) {
    const Module* module = ResolveModule(hModule);
    if (module == nullptr || lpName == nullptr || lpType == nullptr || !IS_INTRESOURCE(lpName)) {
        return nullptr;
    }
    const auto name = reinterpret_cast<std::uintptr_t>(lpName);
    for (std::size_t i = 0; i < module->count; ++i) {
        const ResourceEntry& e = module->entries[i];
        if (e.nameId == name && TypeMatches(e, lpType)) {
            return &e;
        }
    }
    return nullptr;
}

DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo) {
    return OwnsEntry(ResolveModule(hModule), hResInfo) ? hResInfo->size : 0;
}

HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo) {
    return OwnsEntry(ResolveModule(hModule), hResInfo) ? hResInfo->data : nullptr;
}

BOOL FreeResource(HGLOBAL) {
    return FALSE;
}
