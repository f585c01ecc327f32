// Device contexts, bitmaps, pens and brushes: selection, deletion, raw bits, bad handles.
#include "platform/gfx/cbrush.h"
#include "platform/gfx/cpen.h"
#include "platform/gfx/device_context.h"
#include "platform/window/window_paint.h"
#include "tests/platform/drawing_test_support.h"
#include "tests/support/pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Also checks that the call reports the full structure size. The structure starts zeroed, so a
// failed call yields zeros and not stray values.
BITMAP Describe(CBitmap& bitmap) {
    BITMAP bm{};
    EXPECT_EQ(bitmap.GetBitmap(&bm), static_cast<int>(sizeof bm));
    return bm;
}

TEST(DrawingObjects, SelectObjectAnswersWhatWasSelectedBefore) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap first, second;
    ASSERT_TRUE(first.CreateCompatibleBitmap(&dc, 3, 2));
    ASSERT_TRUE(second.CreateCompatibleBitmap(&dc, 5, 4));

    // A new memory DC holds the 1x1 stock bitmap.
    CBitmap* stock = dc.SelectObject(&first);
    ASSERT_NE(stock, nullptr);
    const BITMAP bm = Describe(*stock);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    // The pointer returned is the very wrapper that was selected before, not just some object with
    // the same handle.
    EXPECT_EQ(dc.SelectObject(&second), &first);
    EXPECT_EQ(dc.SelectObject(stock), &second);

    CPen red(PS_SOLID, 1, RGB(255, 0, 0)), blue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* stockPen = dc.SelectObject(&red);
    ASSERT_NE(stockPen, nullptr);
    EXPECT_EQ(dc.SelectObject(&blue), &red);
    EXPECT_EQ(dc.SelectObject(stockPen), &blue);
}

TEST(DrawingObjects, ABitmapIsSelectedIntoOneDcAtATime) {
    CBitmap bitmap; // outlives the DCs, which give it free when they end
    CDC a, b;
    a.CreateCompatibleDC(nullptr);
    b.CreateCompatibleDC(&a);
    bitmap.CreateCompatibleBitmap(&a, 4, 4);
    CBitmap* stockA = a.SelectObject(&bitmap);
    // Refusal is a null result, and the bitmap stays with the first DC until that DC takes its
    // stock bitmap back.
    EXPECT_EQ(b.SelectObject(&bitmap), nullptr);
    a.SelectObject(stockA);
    EXPECT_NE(b.SelectObject(&bitmap), nullptr);
    // The stock bitmap is shared by every DC.
    EXPECT_NE(a.SelectObject(stockA), nullptr);
}

TEST(DrawingObjects, DeletingASelectedObjectIsRefusedUntilDeselected) {
    Canvas canvas(4, 4);
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CPen* oldPen = canvas.dc.SelectObject(&pen);
    {
        // The scope confines the counting to the two refusals, each of which raises one debug
        // check.
        CheckCounter checks;
        EXPECT_FALSE(canvas.bitmap.DeleteObject());
        EXPECT_FALSE(pen.DeleteObject());
        EXPECT_EQ(checks.count, 2);
    }
    // Both are still there and still draw.
    canvas.dc.MoveTo(0, 0);
    // A line leaves out its end point, so drawing to x 4 paints columns 0 to 3, and column 3 is
    // the last one to look at.
    canvas.dc.LineTo(4, 0);
    EXPECT_EQ(canvas.At(3, 0), Rgb(1, 2, 3));
    // The pen can go only once another has taken its place in the DC; deleting it then also clears
    // the wrapper's handle.
    canvas.dc.SelectObject(oldPen);
    EXPECT_TRUE(pen.DeleteObject());
    EXPECT_EQ(pen.m_hObject, nullptr);
}

TEST(DrawingObjects, DeletingADcFreesItsBitmap) {
    // Declared outside the block so that the wrapper is still there after the DC has ended.
    CBitmap bitmap;
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, 2, 2);
        dc.SelectObject(&bitmap);
        // The bitmap is still selected here. Deleting the DC must release it, or the DeleteObject
        // below would be refused as for any selected object.
        EXPECT_TRUE(dc.DeleteDC());
        EXPECT_EQ(dc.m_hDC, nullptr);
    }
    EXPECT_TRUE(bitmap.DeleteObject());
}

TEST(DrawingObjects, CompatibleBitmapsAre32BitAndRefuseSizesOutOfRange) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 630, 325));
    const BITMAP bm = Describe(bitmap);
    EXPECT_EQ(bm.bmWidth, 630);
    EXPECT_EQ(bm.bmHeight, 325);
    // Rows are packed at four bytes a pixel, 2520 bytes for this width, with nothing added at the
    // end.
    EXPECT_EQ(bm.bmWidthBytes, 630 * 4);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmPlanes, 1);

    // A side may be at most 16384, as the 16384 x 1 bitmap below shows. The last entry keeps both
    // sides within that and is refused for its total of 268,435,456 pixels, 1 GiB at four bytes
    // each.
    const SIZE refused[] = {{0, 5},     {5, 0},     {-1, 5},       {5, -1},
                            {16385, 1}, {1, 16385}, {16384, 16384}};
    for (const SIZE& s : refused) {
        CBitmap b;
        EXPECT_FALSE(b.CreateCompatibleBitmap(&dc, s.cx, s.cy)) << s.cx << "x" << s.cy;
        EXPECT_EQ(b.m_hObject, nullptr);
    }
    CBitmap wide;
    EXPECT_TRUE(wide.CreateCompatibleBitmap(&dc, 16384, 1));
}

// Deleted bitmaps leave storage behind for new ones; what a new one shows must not.
TEST(DrawingObjects, ANewBitmapIsBlackAndFreeWhateverCameBefore) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    for (int round = 0; round < 8; ++round) {
        CBitmap bitmap;
        // The widths run 6, 6, 7, 7 and then repeat, so a new bitmap follows now one of its own
        // size and now one of another.
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 6 + round / 2 % 2, 5));
        std::vector<std::uint32_t> bits(static_cast<std::size_t>(6 + round / 2 % 2) * 5);
        bitmap.GetBitmapBits(static_cast<DWORD>(bits.size() * 4), bits.data());
        for (std::uint32_t pixel : bits)
            ASSERT_EQ(pixel, 0u) << "round " << round;
        // Painted white and selected, then deleted as the transparent copy does.
        CBitmap* old = dc.SelectObject(&bitmap);
        ASSERT_NE(old, nullptr);
        const std::vector<std::uint32_t> white(bits.size(), Rgb(255, 255, 255));
        // White is the opposite of the zeros the next round expects, so storage handed on without
        // clearing would show up there.
        bitmap.SetBitmapBits(static_cast<DWORD>(white.size() * 4), white.data());
        // The bitmap must leave the DC first, since a selected one cannot be deleted.
        dc.SelectObject(old);
        EXPECT_TRUE(bitmap.DeleteObject());
    }
}

TEST(DrawingObjects, GetObjectAnswersTheSizeNeededAndRefusesShortBuffers) {
    Canvas canvas(3, 3);
    // A null buffer turns the call into a question about the size needed.
    EXPECT_EQ(canvas.bitmap.GetObject(0, nullptr), static_cast<int>(sizeof(BITMAP)));
    char small[sizeof(BITMAP) - 1];
    // One byte short gives 0 rather than a truncated structure, unlike the bitmap bits, which are
    // copied as far as they go.
    EXPECT_EQ(canvas.bitmap.GetObject(sizeof small, small), 0);
}

TEST(DrawingObjects, BitmapBitsRoundTripAndCopyAtMostTheBitmap) {
    Canvas canvas(3, 2);
    const std::vector<std::uint32_t> pattern = {Rgb(1, 2, 3),    Rgb(4, 5, 6),    Rgb(7, 8, 9),
                                                Rgb(10, 11, 12), Rgb(13, 14, 15), Rgb(16, 17, 18)};
    EXPECT_EQ(canvas.bitmap.SetBitmapBits(24, pattern.data()), 24u);
    // Raw rows top to bottom, bytes blue, green, red, unused.
    std::vector<BYTE> bytes(40, 0xAA);
    // The bitmap holds 3 x 2 pixels of four bytes, so of the 40 bytes asked for only 24 are
    // written, and byte 24 keeps its filler.
    EXPECT_EQ(canvas.bitmap.GetBitmapBits(40, bytes.data()), 24u);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[1], 2);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(bytes[12], 12); // first pixel of the second row
    EXPECT_EQ(bytes[24], 0xAA);
    EXPECT_EQ(canvas.At(2, 1), Rgb(16, 17, 18));

    // Fewer bytes than the bitmap: only those.
    const std::uint32_t black[2] = {0, 0};
    EXPECT_EQ(canvas.bitmap.SetBitmapBits(5, black), 5u);
    EXPECT_EQ(canvas.At(0, 0), 0u);
    // Five bytes cover the first pixel and the blue byte of the second, which turns (4, 5, 6) into
    // (4, 5, 0).
    EXPECT_EQ(canvas.At(1, 0), Rgb(4, 5, 0));
    // More bytes offered than the bitmap holds: only the bitmap's.
    std::vector<BYTE> big(100, 0);
    EXPECT_EQ(canvas.bitmap.SetBitmapBits(100, big.data()), 24u);
}

TEST(DrawingObjects, FromHandleAnswersTheAttachedWrapperElseAStableTemporary) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    EXPECT_EQ(CDC::FromHandle(dc.m_hDC), &dc);

    // This handle comes without a wrapper, so FromHandle has to supply one, and the same one when
    // asked again. The test destroys the handle itself.
    HDC loose = CreateMemoryDC();
    CDC* temporary = CDC::FromHandle(loose);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hDC, loose);
    EXPECT_EQ(CDC::FromHandle(loose), temporary);
    EXPECT_TRUE(DestroyMemoryDC(loose));
    EXPECT_FALSE(IsLiveDC(loose));
}

TEST(DrawingObjects, DeadAndNullHandlesFailCleanlyWithADebugCheck) {
    CDC empty;
    CDC ended;
    ended.CreateCompatibleDC(nullptr);
    // The value is kept before DeleteDC clears the wrapper, to serve below as a handle whose DC
    // has ended. The other CDC never had one.
    HDC gone = ended.m_hDC;
    ended.DeleteDC();
    Canvas canvas(4, 4);
    CBitmap noBitmap;
    CBrush noBrush;
    CPen noPen;
    BYTE buffer[16];

    // Each call returns true when the misuse was refused as expected. The lambdas capture nothing,
    // so they convert to plain function pointers and get their objects as arguments.
    struct Case {
        const char* name;
        bool (*call)(CDC& empty, Canvas& canvas, CBitmap& noBitmap, CBrush& noBrush, CPen& noPen,
                     BYTE* buffer);
    };
    const Case cases[] = {
        {"LineTo without a DC",
         [](CDC& e, Canvas&, CBitmap&, CBrush&, CPen&, BYTE*) { return e.LineTo(1, 1) == FALSE; }},
        {"TextOut without a DC", [](CDC& e, Canvas&, CBitmap&, CBrush&, CPen&,
                                    BYTE*) { return e.TextOut(0, 0, "a", 1) == FALSE; }},
        {"BitBlt from no DC",
         [](CDC&, Canvas& c, CBitmap&, CBrush&, CPen&, BYTE*) {
             return c.dc.BitBlt(0, 0, 2, 2, nullptr, 0, 0, SRCCOPY) == FALSE;
         }},
        {"BitBlt from a DC without a handle",
         [](CDC& e, Canvas& c, CBitmap&, CBrush&, CPen&, BYTE*) {
             return c.dc.BitBlt(0, 0, 2, 2, &e, 0, 0, SRCCOPY) == FALSE;
         }},
        {"selecting a bitmap without a handle",
         [](CDC&, Canvas& c, CBitmap& b, CBrush&, CPen&, BYTE*) {
             return c.dc.SelectObject(&b) == nullptr;
         }},
        {"selecting a pen without a handle",
         [](CDC&, Canvas& c, CBitmap&, CBrush&, CPen& p, BYTE*) {
             return c.dc.SelectObject(&p) == nullptr;
         }},
        {"filling with a brush without a handle",
         [](CDC&, Canvas& c, CBitmap&, CBrush& b, CPen&, BYTE*) {
             const RECT r{0, 0, 4, 4};
             c.dc.FillRect(&r, &b);
             // FillRect gives no result to test, so the pixels are counted: all 16 of the 4 x 4
             // canvas must still be white. The cases share that canvas, so none of them may draw
             // on it.
             return c.Count(Rgb(255, 255, 255)) == 16;
         }},
        {"filling no rectangle",
         [](CDC&, Canvas& c, CBitmap&, CBrush&, CPen&, BYTE*) {
             CBrush brush(RGB(0, 0, 0));
             c.dc.FillRect(nullptr, &brush);
             return c.Count(Rgb(255, 255, 255)) == 16;
         }},
        {"bits of a bitmap without a handle",
         [](CDC&, Canvas&, CBitmap& b, CBrush&, CPen&, BYTE* buf) {
             // Reading and writing are both tried, and each must report 0 bytes.
             return b.GetBitmapBits(16, buf) == 0 && b.SetBitmapBits(16, buf) == 0;
         }},
        {"bits into no buffer", [](CDC&, Canvas& c, CBitmap&, CBrush&, CPen&,
                                   BYTE*) { return c.bitmap.GetBitmapBits(16, nullptr) == 0; }},
        {"a bitmap compatible with no DC",
         [](CDC& e, Canvas&, CBitmap&, CBrush&, CPen&, BYTE*) {
             CBitmap b;
             return b.CreateCompatibleBitmap(&e, 2, 2) == FALSE;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh counter for each case, so that a check raised by one cannot stand in for
        // another. The lower bound leaves room for cases that make more than one failing call.
        CheckCounter checks;
        EXPECT_TRUE(c.call(empty, canvas, noBitmap, noBrush, noPen, buffer));
        EXPECT_GE(checks.count, 1);
    }

    CheckCounter checks;
    EXPECT_FALSE(IsLiveDC(gone));
    EXPECT_EQ(CDC::FromHandle(gone), nullptr);
    EXPECT_EQ(TargetSurface(gone), nullptr);
    EXPECT_TRUE(TargetClip(gone).IsEmpty());
    EXPECT_FALSE(DeleteObject(nullptr));
    EXPECT_EQ(GetObject(nullptr, sizeof(BITMAP), buffer), 0);
    // The count is exact: the six calls above raise five checks, so one of them answers without
    // any.
    EXPECT_EQ(checks.count, 5);

    // An object asked about just before it was deleted is as dead as any.
    HBITMAP deleted = CreateDeviceBitmap(2, 2);
    BITMAP bm{};
    EXPECT_TRUE(IsLiveObject(deleted));
    EXPECT_EQ(GetObject(deleted, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_TRUE(DeleteObject(deleted));
    // Made before the old handle is asked about again, so that reused storage would have its
    // chance to make the dead handle look alive.
    HBITMAP next = CreateDeviceBitmap(2, 2); // may take the deleted one's pixel storage
    EXPECT_FALSE(IsLiveObject(deleted));
    EXPECT_EQ(GetObject(deleted, sizeof bm, &bm), 0);
    // The two questions about the deleted bitmap add just one check to the five.
    EXPECT_EQ(checks.count, 6);
    EXPECT_TRUE(DeleteObject(next));
}

TEST(DrawingObjects, TheScreenDcMeasuresButDrawsNothing) {
    HDC screen = CreateWindowDC(nullptr, nullptr);
    CDC* dc = CDC::FromHandle(screen);
    EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(TargetSurface(screen), nullptr);
    // Drawing calls report success although there is no surface behind them, so code that only
    // measures need not treat this DC apart.
    EXPECT_TRUE(dc->TextOut(0, 0, "x", 1));
    EXPECT_TRUE(dc->LineTo(10, 10));
    SIZE himetric{2540, -5080};
    dc->HIMETRICtoDP(&himetric);
    // HIMETRIC counts hundredths of a millimetre: 2540 is one inch, 96 pixels at 96 dpi. The
    // height of -5080 is two inches and keeps its sign, giving -192.
    EXPECT_EQ(himetric.cx, 96);
    EXPECT_EQ(himetric.cy, -192);
    ReleaseWindowDC(screen);
    EXPECT_FALSE(IsLiveDC(screen));
}

} // namespace
