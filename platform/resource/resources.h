// Finding and reading the program's embedded resources.
#pragma once

#include "platform/core/win_types.h"

// The executable's module; nullptr when the program carries no resources.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

// name: an integer id (MAKEINTRESOURCE); type: an integer type or a type name such as "IMAGE",
// compared without regard to case. A null module means the executable's. Returns nullptr when
// there is no such resource.
HRSRC FindResource(HMODULE hModule, LPCTSTR lpName, LPCTSTR lpType);
// 0 for a handle that is not a resource of the module.
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
// The resource's bytes, read in place; nullptr for a handle that is not a resource of the module.
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
// The bytes are part of the program and stay valid; always answers FALSE.
BOOL FreeResource(HGLOBAL hResData);
