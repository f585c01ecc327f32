// Windows' own DLLs and their functions, looked up at run time: for a library the program
// loads only when it is needed, or a function not every Windows has.
#pragma once

using SystemFunctionPointer = void (*)();

// A DLL of the system's folder, by its full path: never a file of that name beside the
// program. Null when there is none.
void* LoadSystemLibrary(const wchar_t* name);
// The function of that name in the module (null: none), or null.
SystemFunctionPointer SystemFunction(void* module, const char* name);

// Sets function to the module's function of that name, or null.
template <typename Function> void Resolve(Function& function, void* module, const char* name) {
    // Through the one function type that converts to any other without a warning.
    function = reinterpret_cast<Function>(SystemFunction(module, name));
}
