/*
 * Checks how bitmaps, cursors and icons are loaded from numbered resources, down to single pixels
 * and mask bits. Bitmaps come from LoadImage as separate objects that the tests delete, while
 * cursors and icons come back as the same shared handle on each load and are not deleted. Requests
 * with an unknown id, a wrong type, an unsuitable size or a missing instance must give null.
 */
#include "platform/gfx/gdi.h"
#include "platform/gfx/gdi_object.h"
#include "platform/resource/icon_object.h"
#include "platform/resource/image_loader.h"
#include "platform/resource/resources.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kBlack = 0x000000, kRed = 0xFF0000, kWhite = 0xFFFFFF;

// The reference points into the bitmap object, so it may be used only until the handle is deleted.
const Surface& Pixels(HANDLE bitmap) {
    return BitmapOf(bitmap)->pixels;
}

HANDLE Load(int id, UINT flags) {
    return LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, flags);
}

TEST(LoadImage, TransparentLoadWhitensTheFirstPixelsColourTableEntry) {
    struct {
        int id;
        // Rows are listed from the top as displayed, whatever the order in the resource. In the
        // first case the stored first pixel is therefore rows[1][0], and its entry turns white
        // wherever it is used, also at rows[0][1].
        std::vector<std::vector<std::uint32_t>> rows;
    } const cases[] = {
        // Bottom-up: the first pixel is the bottom-left one, entry 2 (green).
        {1, {{kBlack, kWhite, kRed}, {kWhite, kRed, kBlack}}},
        // Top-down: entry 0 (black) turns white; entry 3, also black, stays.
        {2, {{kWhite, 0x00FF00, kRed}, {0x00FF00, kRed, kBlack}}},
        // No colour table: nothing changes.
        {5, {{kBlack, kRed}, {0x00FF00, 0x0000FF}}},
    };
    for (const auto& c : cases) {
        const HANDLE bitmap = Load(c.id, LR_LOADTRANSPARENT | LR_DEFAULTSIZE);
        ASSERT_NE(bitmap, nullptr) << c.id;
        const Surface& s = Pixels(bitmap);
        ASSERT_EQ(s.Height(), 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < s.Width(); ++x) {
                EXPECT_EQ(s.At(x, y), c.rows[y][x]) << c.id << " at " << x << "," << y;
            }
        }
        EXPECT_TRUE(DeleteObject(static_cast<HGDIOBJ>(bitmap)));
    }

    // Without the transparent flag the same bottom-left pixel keeps its green, which shows that
    // the flag caused the whitening and that the earlier load did not alter the resource.
    const HANDLE plain = Load(1, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Pixels(plain).At(0, 1), 0x00FF00u);
    DeleteObject(static_cast<HGDIOBJ>(plain));
}

TEST(LoadImage, EachLoadIsANewBitmap) {
    const HANDLE a = Load(5, LR_LOADTRANSPARENT);
    const HANDLE b = Load(5, LR_LOADTRANSPARENT);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(DeleteObject(static_cast<HGDIOBJ>(a)));
    // Deleting the first bitmap must leave the second alive with its pixels intact, so loads
    // cannot share one object.
    EXPECT_TRUE(IsLiveObject(static_cast<HGDIOBJ>(b)));
    EXPECT_EQ(Pixels(b).At(1, 0), kRed);
    DeleteObject(static_cast<HGDIOBJ>(b));
}

TEST(LoadImage, RefusesWhatItCannotGive) {
    const HINSTANCE inst = AfxGetInstanceHandle();
    EXPECT_EQ(LoadImage(inst, MAKEINTRESOURCE(99), IMAGE_BITMAP, 0, 0, 0), nullptr);
    EXPECT_EQ(LoadImage(inst, MAKEINTRESOURCE(6), IMAGE_ICON, 0, 0, 0), nullptr);
    EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(5), IMAGE_BITMAP, 0, 0, 0), nullptr);
    // Resource 5 is 2 x 2, so asking for 4 x 4 is refused rather than stretched, while its own
    // size is accepted below.
    EXPECT_EQ(LoadImage(inst, MAKEINTRESOURCE(5), IMAGE_BITMAP, 4, 4, 0), nullptr);
    const HANDLE own = LoadImage(inst, MAKEINTRESOURCE(5), IMAGE_BITMAP, 2, 2, 0);
    EXPECT_NE(own, nullptr);
    DeleteObject(static_cast<HGDIOBJ>(own));
}

TEST(LoadCursorAndIcon, AreSharedAndOfTheirOwnType) {
    const HINSTANCE inst = AfxGetInstanceHandle();
    const HCURSOR cursor = LoadCursor(inst, MAKEINTRESOURCE(7));
    ASSERT_NE(cursor, nullptr);
    EXPECT_TRUE(cursor->isCursor);
    EXPECT_EQ(cursor->cursor.hotX, 15);
    // Comparing handles shows that the second load returns the existing object instead of building
    // another.
    EXPECT_EQ(LoadCursor(inst, MAKEINTRESOURCE(7)), cursor);

    const HICON icon = LoadIcon(inst, MAKEINTRESOURCE(6));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->isCursor);
    EXPECT_EQ(icon->images.size(), 2u);
    EXPECT_EQ(LoadIcon(inst, MAKEINTRESOURCE(6)), icon);

    // Ids 6 and 7 exist but are an icon and a cursor, so each loader must check the type and not
    // just find the id.
    EXPECT_EQ(LoadCursor(inst, MAKEINTRESOURCE(6)), nullptr);
    EXPECT_EQ(LoadIcon(inst, MAKEINTRESOURCE(7)), nullptr);
    EXPECT_EQ(LoadCursor(inst, MAKEINTRESOURCE(99)), nullptr);
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(7)), nullptr);
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(6)), nullptr);
}

TEST(LoadCursorAndIcon, NullInstanceArrowIsTheSystemArrow) {
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_EQ(arrow, SystemArrowCursor());
    EXPECT_TRUE(arrow->isCursor);
    EXPECT_EQ(arrow->cursor.hotX, 0);
    EXPECT_EQ(arrow->cursor.hotY, 0);
    // A clear AND bit lets the cursor's own pixel be drawn and a set bit keeps the screen. The
    // high bit of a byte is its leftmost pixel, so 0x80 of byte 0 is the top-left corner, where
    // the hot spot (0, 0) lies.
    EXPECT_EQ(arrow->cursor.andMask[0] & 0x80, 0);   // the tip is drawn
    EXPECT_EQ(arrow->cursor.andMask[127] & 0x01, 1); // the far corner is see-through
}

} // namespace
