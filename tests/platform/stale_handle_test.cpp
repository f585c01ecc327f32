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

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRounds = 1000;
constexpr int kCrowd = 64;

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
        std::vector<void*> ended;
        int revived = 0;    // rounds in which the handle just ended answered as live
        int secondEnds = 0; // ends through it that succeeded: they ended the successor
        void* previous = kind.make();
        for (int round = 0; round < kRounds; ++round) {
            ASSERT_TRUE(kind.end(previous));
            ended.push_back(previous);
            void* next = kind.make();
            ASSERT_NE(next, nullptr);
            revived += kind.live(previous);
            secondEnds += kind.end(previous);
            if (!kind.live(next))
                next = kind.make();
            previous = next;
        }
        // A crowd of new objects on the memory of all those ended: none of the ended handles
        // may come back, however long ago it ended.
        std::vector<void*> crowd{previous};
        for (int i = 0; i < kCrowd; ++i)
            crowd.push_back(kind.make());
        const auto back = std::count_if(ended.begin(), ended.end(), kind.live);
        for (void* h : crowd)
            EXPECT_TRUE(kind.end(h));
        EXPECT_EQ(revived, 0) << "of " << kRounds;
        EXPECT_EQ(secondEnds, 0) << "of " << kRounds;
        EXPECT_EQ(back, 0) << "of " << kRounds;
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
    int revived = 0; // rounds in which the window just destroyed answered as live
    int back = 0;    // destroyed windows live again among a crowd of new ones
    int misdelivered = 0;
    HeadlessDriver driver;
    OpenDialog(driver, [&](TestDialog& dlg) {
        CheckCounter checks;
        const auto make = [&dlg] {
            auto w = std::make_unique<Counter>();
            EXPECT_TRUE(w->Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 8, 8}, &dlg, 0));
            return w;
        };
        std::vector<HWND> ended;
        std::unique_ptr<Counter> previous = make();
        for (int round = 0; round < kRounds; ++round) {
            const HWND gone = previous->m_hWnd;
            ASSERT_TRUE(previous->DestroyWindow());
            ended.push_back(gone);
            std::unique_ptr<Counter> next = make();
            revived += CWnd::FromHandle(gone) != nullptr;
            misdelivered += SendMessage(gone, kPing, 0, 0) != 0;
            misdelivered += next->pings;
            previous = std::move(next);
        }
        std::vector<std::unique_ptr<Counter>> crowd;
        for (int i = 0; i < kCrowd; ++i)
            crowd.push_back(make());
        for (HWND gone : ended)
            back += CWnd::FromHandle(gone) != nullptr;
    });
    EXPECT_EQ(revived, 0) << "of " << kRounds;
    EXPECT_EQ(back, 0) << "of " << kRounds;
    EXPECT_EQ(misdelivered, 0) << "of " << kRounds;
}

} // namespace
