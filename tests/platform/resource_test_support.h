// Reaching the embedded resources of a test program.
#pragma once

#include "platform/core/win_types.h"

#include <cstdint>
#include <vector>

// A copy of a resource's bytes, in a buffer of exactly its size, so that a reader that strays
// past the end is caught by the address sanitizer. Empty when there is no such resource.
std::vector<std::uint8_t> ResourceBytes(int id, LPCTSTR type);
