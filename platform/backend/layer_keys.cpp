/*
 * Looks a virtual key up in one table that holds both which keys pass and which still pass while
 * held down.
 */
#include "platform/backend/layer_keys.h"

#include <algorithm>
#include <iterator>

namespace {

struct LayerKey {
    UINT vk;
    bool repeats;
};

constexpr LayerKey kKeys[] = {
    {VK_RETURN, false}, {VK_ESCAPE, false}, {VK_TAB, true},  {VK_SPACE, false}, {VK_LEFT, true},
    {VK_UP, true},      {VK_RIGHT, true},   {VK_DOWN, true}, {VK_HOME, false},  {VK_END, false},
    {VK_PRIOR, false},  {VK_NEXT, false},   {'R', false},
};

} // namespace

bool PassesKey(UINT virtualKey, bool repeat) {
    const auto it = std::find_if(std::begin(kKeys), std::end(kKeys),
                                 [virtualKey](const LayerKey& k) { return k.vk == virtualKey; });
    // An unlisted key fails before the iterator is read; held VK_LEFT passes, held VK_HOME does
    // not.
    return it != std::end(kKeys) && (!repeat || it->repeats);
}
