// The program's objects live as long as they should: dialogs opened, played and closed leave
// the heap as they found it. The layer keeps every live window, device context and drawing
// object in a table, so a forgotten one is still reachable and no leak checker would see it;
// the heap does.
#include "tests/storm/input_storm.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define QUILLFEN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLFEN_ASAN 1
#endif
#endif

#ifdef QUILLFEN_ASAN
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

std::size_t HeapInUse() {
#ifdef QUILLFEN_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Less than one board's sea background (200 x 200 pixels, 160,000 bytes), far less than the
// window's; what varies between runs (the computer's fleet, hash tables) stays well below it.
constexpr std::size_t kSlack = 32 * 1024;

} // namespace

TEST(Lifetime, DialogsPlayedAndClosedLeaveTheHeapAsTheyFoundIt) {
    constexpr long kEvents = 800;
    InputStorm(1).Play(kEvents); // the first dialog fills the layer's caches
    const std::size_t before = HeapInUse();
    // Each storm plays at least one dialog, which ends with the storm's driver.
    for (std::uint32_t seed = 2; seed <= 4; ++seed) {
        ASSERT_EQ(InputStorm(seed).Play(kEvents), "") << "seed " << seed;
    }
    const std::size_t after = HeapInUse();
    EXPECT_LT(after, before + kSlack) << "the heap grew by " << after - before;
}
