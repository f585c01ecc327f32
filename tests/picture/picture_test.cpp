/*
 * Checks the picture holder: loading from a resource, an open file or a path, measuring, drawing,
 * and letting go of the picture it holds. Reference counts show when the old picture is released,
 * and a counter of failed checks shows which errors are reported to the developer. Drawing is
 * compared with separately decoded pixels, with a stored golden image, or between two canvases.
 * The difference that matters most on failure is whether the data got as far as decoding: before
 * that the old picture stays, afterwards the holder is empty.
 */
#include "picture/picture.h"

#include "platform/io/cmem_file.h"
#include "tests/picture/picture_test_support.h"
#include "tests/platform/drawing_test_support.h"
#include "tests/platform/resource_test_support.h"
#include "tests/support/golden.h"
#include "tests/support/pixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr UINT kShipsNormal = 165, kShipsLit = 166, kOnePlayerNormal = 170, kOnePlayerLit = 169,
               kSeaTile = 171;

// Lets a test hold its own reference to the picture the holder has.
class OpenPicture : public CPicture {
  public:
    // Adds no reference, so a test that needs the picture beyond the holder's own use must call
    // AddRef itself.
    IPicture* Held() const { return m_pPicture; }
};

Bytes ImageBytes(UINT id) {
    return ResourceBytes(static_cast<int>(id), "IMAGE");
}

// Drops one reference that the test took, answering how many are left.
ULONG RefsAfterAnotherLoad(UINT first, void (*next)(OpenPicture&)) {
    OpenPicture holder;
    EXPECT_TRUE(holder.Load(first));
    IPicture* picture = holder.Held();
    picture->AddRef();
    next(holder);
    // Runs while the holder is still alive, so a reference it kept is counted: 0 means it let go,
    // 1 that it still holds the picture.
    return picture->Release();
}

} // namespace

TEST(CPicture, MeasuresEachGamePictureInPixels) {
    struct Case {
        UINT id;
        int width, height;
    } const cases[] = {{kShipsNormal, 98, 88},
                       {kShipsLit, 98, 85},
                       {kOnePlayerNormal, 142, 68},
                       {kOnePlayerLit, 142, 68},
                       {kSeaTile, 50, 50}};
    Canvas canvas(1, 1);
    for (const Case& c : cases) {
        CPicture picture;
        ASSERT_TRUE(picture.Load(c.id)) << c.id;
        EXPECT_EQ(picture.GetImageSize(), CSize(c.width, c.height)) << c.id;
        // The size must be the same whether or not a DC is given.
        EXPECT_EQ(picture.GetImageSize(&canvas.dc), CSize(c.width, c.height)) << c.id;
    }
}

TEST(CPicture, AFailedLoadBeforeDecodingKeepsThePictureHeld) {
    CPicture picture;
    ASSERT_TRUE(picture.Load(kSeaTile));
    EXPECT_FALSE(picture.Load(9999u)) << "no such IMAGE resource";
    EXPECT_FALSE(picture.Load(129u)) << "a bitmap, not an IMAGE";
    EXPECT_FALSE(picture.Load("/nonexistent/quillfen/sea.jpg"));
    // After three failed loads the sea tile is still the picture held.
    EXPECT_EQ(picture.GetImageSize(), CSize(50, 50));
    // Only the low 16 bits name the resource.
    EXPECT_TRUE(picture.Load(0x10000u + kShipsNormal));
    EXPECT_EQ(picture.GetImageSize(), CSize(98, 88));
}

TEST(CPicture, LetsGoOfItsPictureOnReloadFreeAndDestruction) {
    EXPECT_EQ(RefsAfterAnotherLoad(kSeaTile, [](OpenPicture& p) { p.Load(kShipsNormal); }), 0u);
    EXPECT_EQ(RefsAfterAnotherLoad(kSeaTile, [](OpenPicture& p) { p.Free(); }), 0u);
    EXPECT_EQ(RefsAfterAnotherLoad(kSeaTile, [](OpenPicture&) {}), 1u) << "still held";
    // Declared outside the block, so that the holder is destroyed before the last reference is
    // dropped and counted.
    IPicture* picture = nullptr;
    {
        OpenPicture holder;
        holder.Load(kSeaTile);
        picture = holder.Held();
        picture->AddRef();
    }
    EXPECT_EQ(picture->Release(), 0u);
}

TEST(CPicture, DamagedDataEmptiesTheHolderAndTellsTheDeveloper) {
    Bytes damaged = ImageBytes(kShipsNormal);
    // Half of the data still begins like a picture, so the failure comes in decoding and not in
    // finding the data.
    damaged.resize(damaged.size() / 2);
    CPicture picture;
    ASSERT_TRUE(picture.Load(kSeaTile));
    // Made after the good load, so that only the damaged one is counted.
    CheckCounter checks;
    CMemFile file(damaged.data(), static_cast<UINT>(damaged.size()));
    EXPECT_FALSE(picture.Load(file));
    EXPECT_EQ(checks.count, 1);
    EXPECT_EQ(picture.GetImageSize(), CSize(0, 0));
}

TEST(CPicture, LoadsAFile) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("quillfen_picture_" + std::to_string(::getpid()) + ".jpg");
    const Bytes jpeg = ImageBytes(kOnePlayerLit);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()),
               static_cast<std::streamsize>(jpeg.size()));
    CPicture picture;
    // Not an ASSERT, which would leave the test before the temporary file is removed.
    EXPECT_TRUE(picture.Load(path.string().c_str()));
    EXPECT_EQ(picture.GetImageSize(), CSize(142, 68));
    std::filesystem::remove(path);
}

TEST(CPicture, DrawsTheSeaTilePixelForPixel) {
    CPicture picture;
    ASSERT_TRUE(picture.Load(kSeaTile));
    // Ten pixels larger each way than the tile, so drawing past the rectangle would show: 3600 -
    // 2500 leaves 1100 white pixels.
    Canvas canvas(60, 60);
    EXPECT_TRUE(picture.Render(&canvas.dc, CRect(0, 0, 50, 50)));
    EXPECT_TRUE(BlocksEqual(canvas.Pixels(), 0, 0, DecodeJpeg(ImageBytes(kSeaTile)), 0, 0, 50, 50));
    EXPECT_EQ(canvas.Count(Rgb(255, 255, 255)), 60 * 60 - 50 * 50);
}

// The same golden for every build: libjpeg-turbo on Linux and the imaging component on Windows
// must decode the game's pictures to the same pixels.
TEST(CPicture, DrawsEveryGamePictureAsItsGoldenShowsIt) {
    // Wide enough for the five pictures side by side, 530 pixels, and as high as the tallest of
    // them.
    Canvas canvas(98 + 98 + 142 + 142 + 50, 88);
    int x = 0;
    for (const UINT id : {kShipsNormal, kShipsLit, kOnePlayerNormal, kOnePlayerLit, kSeaTile}) {
        CPicture picture;
        ASSERT_TRUE(picture.Load(id)) << id;
        const CSize size = picture.GetImageSize();
        EXPECT_TRUE(picture.Render(&canvas.dc, CRect(x, 0, x + size.cx, size.cy))) << id;
        // The next picture starts where this one ends: at 98, 196, 338 and 480.
        x += size.cx;
    }
    EXPECT_TRUE(MatchesGolden(canvas.Pixels(), "pictures"));
}

TEST(CPicture, DrawsANullRectangleAtNaturalSize) {
    CPicture picture;
    ASSERT_TRUE(picture.Load(kShipsNormal));
    Canvas natural(120, 100), sized(120, 100);
    EXPECT_TRUE(picture.Render(&natural.dc, CRect()));
    picture.Render(&sized.dc, CRect(0, 0, 98, 88));
    // An all-zero rectangle means that no pixel differs. The canvases are larger than the picture,
    // so a wrong size would show as well.
    EXPECT_EQ(DifferenceBounds(natural.Pixels(), sized.Pixels()), (RECT{0, 0, 0, 0}));
}

TEST(CPicture, StretchesTheShipsPictureOverItsWholeButton) {
    CPicture picture;
    ASSERT_TRUE(picture.Load(kShipsNormal));
    // Over two backgrounds: a pixel of the button left undrawn would show the difference.
    Canvas a(103, 88, RGB(1, 2, 3)), b(103, 88, RGB(250, 0, 250));
    EXPECT_TRUE(picture.Render(&a.dc, CRect(0, 0, 103, 88)));
    picture.Render(&b.dc, CRect(0, 0, 103, 88));
    EXPECT_EQ(DifferenceBounds(a.Pixels(), b.Pixels()), (RECT{0, 0, 0, 0}));
    // Stretched, not cropped: the corners are the picture's corners.
    const Surface decoded = DecodeJpeg(ImageBytes(kShipsNormal));
    EXPECT_EQ(a.At(0, 0), decoded.At(0, 0));
    // Column 102 is the last of the 103 drawn and must match column 97, the last of the 98
    // decoded.
    EXPECT_EQ(a.At(102, 87), decoded.At(97, 87));
}

TEST(CPicture, AnEmptyHolderDrawsAndMeasuresNothing) {
    CheckCounter checks;
    CPicture picture;
    Canvas canvas(10, 10);
    // Nonzero at the start, to show that an empty holder writes zeros and does not leave the
    // values alone.
    LONG cx = 5, cy = 5;
    picture.GetSizeHimetric(cx, cy);
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 0);
    EXPECT_EQ(picture.GetImageSize(&canvas.dc), CSize(0, 0));
    EXPECT_FALSE(picture.Render(&canvas.dc, CRect(0, 0, 10, 10)));
    EXPECT_EQ(canvas.Count(Rgb(255, 255, 255)), 100);
    // Drawing with nothing loaded fails quietly, unlike the null DC below, which fails a check.
    EXPECT_EQ(checks.count, 0);
    EXPECT_FALSE(picture.Render(nullptr, CRect(0, 0, 10, 10)));
    EXPECT_EQ(checks.count, 1) << "a missing DC is the caller's fault";
}
