/*
 * Finds a resource in the program's own module, then copies as many bytes as the module's table
 * gives for it into a new vector.
 */
#include "tests/platform/resource_test_support.h"

#include "platform/resource/resources.h"

std::vector<std::uint8_t> ResourceBytes(int id, LPCTSTR type) {
    const HMODULE module = AfxGetResourceHandle();
    const HRSRC res = FindResource(module, MAKEINTRESOURCE(id), type);
    if (res == nullptr) {
        return {};
    }
    const auto* data = static_cast<const std::uint8_t*>(LoadResource(module, res));
    return std::vector<std::uint8_t>(data, data + SizeofResource(module, res));
}
