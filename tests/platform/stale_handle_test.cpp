// Handles of ended objects stay dead while new objects of the same size take their memory: a
// stale handle is refused, and a call on it never reaches the object made after it. Each round
// ends one object and makes the next, so the allocator has every chance to reuse the storage.
// The test command runs this file in a build without sanitizers too, whose allocator does.
#include "tests/platform/drawing_test_support.h"
#include "tests/platform/windowing_test_support.h"

#include "platform/gfx/device_context.h"
#include "platform/gfx/gdi.h"
#include "platform/window/user.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int kRounds = 1000;

struct Kind {
    const char* name;
    std::function<void*()> make;
    std::function<bool(void*)> end; // true when the object was ended
    std::function<bool(void*)> live;
};

HGDIOBJ Object(void* h) {
    return static_cast<HGDIOBJ>(h);
}

HDC Dc(void* h) {
    return static_cast<HDC>(h);
}

TEST(StaleHandles, AnEndedObjectOrDcStaysDeadAndASecondEndSparesItsSuccessor) {
    const auto objectLive = [](void* h) { return IsLiveObject(Object(h)); };
    const auto deleteObject = [](void* h) { return DeleteObject(Object(h)) != FALSE; };
    const Kind kinds[] = {
        {"bitmap", [] { return static_cast<void*>(CreateDeviceBitmap(2, 2)); }, deleteObject,
         objectLive},
        {"pen", [] { return static_cast<void*>(CreatePenObject(PS_SOLID, 1, RGB(1, 2, 3))); },
         deleteObject, objectLive},
        {"brush", [] { return static_cast<void*>(CreateBrushObject(RGB(1, 2, 3))); }, deleteObject,
         objectLive},
        {"memory DC", [] { return static_cast<void*>(CreateMemoryDC()); },
         [](void* h) { return DestroyMemoryDC(Dc(h)) != FALSE; },
         [](void* h) { return IsLiveDC(Dc(h)); }},
        {"screen DC", [] { return static_cast<void*>(CreateScreenDC()); },
         [](void* h) {
             const bool live = IsLiveDC(Dc(h));
             ReleaseWindowDC(Dc(h));
             return live;
         },
         [](void* h) { return IsLiveDC(Dc(h)); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        CheckCounter checks; // debug builds report every call on a stale handle
        int revived = 0;     // rounds in which the ended handle answered as live
        int successorsLost = 0;
        void* previous = kind.make();
        for (int round = 0; round < kRounds; ++round) {
            ASSERT_TRUE(kind.end(previous));
            void* next = kind.make();
            ASSERT_NE(next, nullptr);
            if (kind.live(previous)) {
                ++revived;
                // A second end through the stale handle must leave the new object alone.
                kind.end(previous);
            }
            if (!kind.live(next)) {
                ++successorsLost;
                next = kind.make();
            }
            previous = next;
        }
        EXPECT_TRUE(kind.end(previous));
        EXPECT_EQ(revived, 0) << "of " << kRounds;
        EXPECT_EQ(successorsLost, 0) << "of " << kRounds;
    }
}

TEST(StaleHandles, AHandleOfAnotherKindNamesNothing) {
    CheckCounter checks;
    const HBITMAP bitmap = CreateDeviceBitmap(2, 2);
    const HDC dc = CreateMemoryDC();
    // Any handle converts to HGDIOBJ, as on the platform; only drawing objects are deleted.
    EXPECT_FALSE(DeleteObject(dc));
    EXPECT_TRUE(IsLiveDC(dc));
    EXPECT_FALSE(IsLiveDC(reinterpret_cast<HDC>(bitmap)));
    EXPECT_FALSE(DestroyMemoryDC(reinterpret_cast<HDC>(bitmap)));
    EXPECT_EQ(CWnd::FromHandle(reinterpret_cast<HWND>(dc)), nullptr);
    const HBRUSH brush = CreateBrushObject(RGB(1, 2, 3));
    EXPECT_EQ(BitmapOf(brush), nullptr);
    EXPECT_NE(BrushOf(brush), nullptr);
    EXPECT_TRUE(IsLiveObject(bitmap));
    EXPECT_TRUE(DestroyMemoryDC(dc));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(brush));
}

constexpr UINT kPing = WM_USER + 7;

class Counter : public CWnd {
  public:
    LRESULT OnPing(WPARAM, LPARAM) { return ++pings; }
    int pings = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Counter, CWnd)
ON_MESSAGE(kPing, &Counter::OnPing)
END_MESSAGE_MAP()

TEST(StaleHandles, ADestroyedWindowStaysDeadAndItsMessagesReachNoNewWindow) {
    int revived = 0;
    int misdelivered = 0;
    HeadlessDriver driver;
    OpenDialog(driver, [&](TestDialog& dlg) {
        CheckCounter checks;
        auto previous = std::make_unique<Counter>();
        ASSERT_TRUE(previous->Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 8, 8}, &dlg, 0));
        for (int round = 0; round < kRounds; ++round) {
            const HWND gone = previous->m_hWnd;
            ASSERT_TRUE(previous->DestroyWindow());
            auto next = std::make_unique<Counter>();
            ASSERT_TRUE(next->Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 8, 8}, &dlg, 0));
            revived += CWnd::FromHandle(gone) != nullptr;
            misdelivered += SendMessage(gone, kPing, 0, 0) != 0;
            misdelivered += next->pings;
            previous = std::move(next);
        }
        previous->DestroyWindow();
    });
    EXPECT_EQ(revived, 0) << "of " << kRounds;
    EXPECT_EQ(misdelivered, 0) << "of " << kRounds;
}

} // namespace
