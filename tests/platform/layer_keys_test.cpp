// The keys every player backend passes on, and the ones that go on while held down.
#include "platform/backend/layer_keys.h"

#include <gtest/gtest.h>

namespace {

TEST(LayerKeys, OnlyTheGameKeysPassAndOnlyTabAndTheArrowsRepeat) {
    struct Case {
        UINT vk;
        bool passes;
        bool repeats;
    };
    const Case cases[] = {
        {VK_TAB, true, true},     {VK_LEFT, true, true},   {VK_UP, true, true},
        {VK_RIGHT, true, true},   {VK_DOWN, true, true},   {VK_RETURN, true, false},
        {VK_ESCAPE, true, false}, {VK_SPACE, true, false}, {VK_HOME, true, false},
        {VK_END, true, false},    {VK_PRIOR, true, false}, {VK_NEXT, true, false},
        {'R', true, false},       {'r', false, false}, // letters are their capitals
        {'Q', false, false},      {0, false, false},   // a key the backend could not name
        {0x10, false, false},                          // Shift alone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PassesKey(c.vk, false), c.passes) << c.vk;
        EXPECT_EQ(PassesKey(c.vk, true), c.repeats) << c.vk << " held down";
    }
}

} // namespace
