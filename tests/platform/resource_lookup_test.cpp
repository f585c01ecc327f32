/*
 * Looks up resources in the test program's own module and checks both what is found and what is
 * refused. FindResource turns a module, an id and a type into a handle, which SizeofResource and
 * LoadResource then accept only together with the module it came from. A failed step gives null or
 * size 0 instead of following a bad handle.
 */
#include "platform/resource/resource_module.h"
#include "platform/resource/resources.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ResourceLookup, FindsByIntegerIdAndType) {
    const HMODULE module = AfxGetInstanceHandle();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), module);

    const HRSRC res = FindResource(module, MAKEINTRESOURCE(5), RT_BITMAP);
    ASSERT_NE(res, nullptr);
    // 14 + 40 header bytes and two rows of two 3-byte pixels, each row padded to 8.
    EXPECT_EQ(SizeofResource(module, res), 70u); // rgb24.bmp, the whole file
    const auto* bytes = static_cast<const char*>(LoadResource(module, res));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, "BM", 2), 0);
    EXPECT_EQ(FreeResource(bytes), FALSE);

    // A null module is the executable's.
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(5), RT_BITMAP), res);
}

TEST(ResourceLookup, NamedTypesAreSeparateAndIgnoreCase) {
    const HMODULE module = AfxGetInstanceHandle();
    const HRSRC image = FindResource(module, MAKEINTRESOURCE(5), "IMAGE");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(5), "image"), image);
    // The number 5 is used in both types, so a lookup by number alone would mix up the two files.
    EXPECT_NE(image, FindResource(module, MAKEINTRESOURCE(5), RT_BITMAP));
    EXPECT_EQ(SizeofResource(module, image), 74u); // pal4.bmp
}

TEST(ResourceLookup, UnknownResourcesAndForeignHandlesFindNothing) {
    const HMODULE module = AfxGetInstanceHandle();
    EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(99), RT_BITMAP), nullptr);
    EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(5), RT_CURSOR), nullptr);
    // One letter more or fewer than IMAGE: the whole name has to match.
    EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(5), "IMAGES"), nullptr);
    EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(5), "IMAG"), nullptr);
    EXPECT_EQ(FindResource(module, "NAMED", RT_BITMAP), nullptr);
    EXPECT_EQ(FindResource(module, nullptr, RT_BITMAP), nullptr);
    EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(5), nullptr), nullptr);

    Module other{nullptr, 0};
    EXPECT_EQ(FindResource(&other, MAKEINTRESOURCE(5), RT_BITMAP), nullptr);

    const BYTE byte = 0;
    const ResourceEntry stray{2, nullptr, 5, 0, &byte, 1};
    // The entry is well formed but lies outside the module's table, so its own pointer and size
    // are not believed.
    EXPECT_EQ(SizeofResource(module, &stray), 0u);
    EXPECT_EQ(LoadResource(module, &stray), nullptr);
    EXPECT_EQ(SizeofResource(module, nullptr), 0u);
    EXPECT_EQ(LoadResource(module, nullptr), nullptr);
    const HRSRC res = FindResource(module, MAKEINTRESOURCE(5), RT_BITMAP);
    EXPECT_EQ(LoadResource(&other, res), nullptr);
    // A handle into the middle of an entry is not followed.
    const auto inside = reinterpret_cast<HRSRC>(reinterpret_cast<const char*>(res) + 8);
    EXPECT_EQ(SizeofResource(module, inside), 0u);
    EXPECT_EQ(LoadResource(module, inside), nullptr);
}

} // namespace
