/*
 * Checks OleLoadPicture and the picture object it returns. JPEG bytes are made from a gradient,
 * served through a test stream and loaded; the picture is then drawn on a canvas and compared with
 * what DecodeJpeg makes of the same bytes. Comparing with the decoded pixels and not the gradient
 * matters because JPEG compression loses detail. Damaged data, wrong arguments and an endless
 * stream must fail and leave no picture behind.
 */
#include "platform/ole/ole_picture.h"

#include "platform/core/mul_div.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/stretch_blit.h"
#include "tests/picture/picture_test_support.h"
#include "tests/platform/drawing_test_support.h"
#include "tests/support/pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The picture's own reference, dropped at the end of the test.
struct Loaded {
    HRESULT hr = E_FAIL;
    IPicture* picture = nullptr;
    ~Loaded() {
        if (picture)
            picture->Release();
    }
};

// Takes over the one reference that a successful load returns. Use a fresh Loaded for each call: a
// second load into the same one would overwrite the pointer without releasing it.
void Load(IStream& stream, Loaded& out, LONG size = 0) {
    void* pv = reinterpret_cast<void*>(1); // must be cleared on failure
    out.hr = OleLoadPicture(&stream, size, FALSE, IID_IPicture, &pv);
    out.picture = static_cast<IPicture*>(pv);
}

// Offset of the first segment with this marker.
std::size_t FindMarker(const Bytes& jpeg, std::uint8_t marker) {
    // Starts behind the two-byte start marker. If nothing matches, the answer is the size of the
    // data, which callers can test for.
    for (std::size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker)
            return i;
    return jpeg.size();
}

// Works on its own copy, so one good JPEG serves all the cases; at() throws if the offset lies
// past the end.
Bytes Flipped(Bytes bytes, std::size_t at) {
    bytes.at(at) ^= 0xFF;
    return bytes;
}

Bytes Truncated(const Bytes& bytes, std::size_t size) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

} // namespace

TEST(OleLoadPicture, DecodesAColourJpegReadInShortPieces) {
    const Surface source = Gradient(30, 20);
    const Bytes jpeg = EncodeJpeg(source);
    // Seven bytes at a time: a larger read comes back short with S_FALSE although more data
    // follows, so the loader must not take a short read for the end.
    BytesStream stream(jpeg, 7);
    Loaded loaded;
    Load(stream, loaded);
    ASSERT_EQ(loaded.hr, S_OK);
    ASSERT_NE(loaded.picture, nullptr);
    LONG width = 0, height = 0;
    EXPECT_EQ(loaded.picture->get_Width(&width), S_OK);
    EXPECT_EQ(loaded.picture->get_Height(&height), S_OK);
    // HIMETRIC counts 2540 units to the inch, so at 96 pixels per inch 30 pixels are 793.75,
    // rounded to 794, and 20 are 529.
    EXPECT_EQ(width, MulDiv(30, 2540, 96));
    EXPECT_EQ(height, MulDiv(20, 2540, 96));

    Canvas canvas(30, 20);
    // HIMETRIC heights run upwards from the bottom edge. Starting at the full height with a
    // negative extent therefore draws the picture upright.
    EXPECT_EQ(
        loaded.picture->Render(canvas.dc.m_hDC, 0, 0, 30, 20, 0, height, width, -height, nullptr),
        S_OK);
    EXPECT_TRUE(BlocksEqual(canvas.Pixels(), 0, 0, DecodeJpeg(jpeg), 0, 0, 30, 20));
}

TEST(OleLoadPicture, RefusesDamagedAndForeignData) {
    const Surface source = Gradient(24, 16);
    const Bytes jpeg = EncodeJpeg(source);
    const std::size_t sof = FindMarker(jpeg, 0xC0);
    const std::size_t sos = FindMarker(jpeg, 0xDA);
    ASSERT_LT(sos, jpeg.size());
    struct Case {
        std::string what;
        Bytes bytes;
    } const cases[] = {
        {"empty", {}},
        {"not a JPEG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 1, 2, 3, 4, 5, 6, 7}},
        {"the start marker only", Truncated(jpeg, 2)},
        {"cut inside the headers", Truncated(jpeg, sof + 5)},
        {"cut at the start of the scan", Truncated(jpeg, sos + 2)},
        {"cut in the middle of the scan", Truncated(jpeg, (sos + jpeg.size()) / 2)},
        {"without the end marker", Truncated(jpeg, jpeg.size() - 2)},
        {"start marker flipped", Flipped(jpeg, 1)},
        {"sample precision flipped", Flipped(jpeg, sof + 4)},
        {"component count flipped", Flipped(jpeg, sof + 9)},
        {"scan marker flipped", Flipped(jpeg, sos + 1)},
        {"greyscale", EncodeJpeg(source, JpegLayout::Grey)},
        {"CMYK", EncodeJpeg(source, JpegLayout::Cmyk)},
    };
    for (const Case& c : cases) {
        BytesStream stream(c.bytes);
        Loaded loaded;
        Load(stream, loaded);
        EXPECT_TRUE(FAILED(loaded.hr)) << c.what;
        EXPECT_EQ(loaded.picture, nullptr) << c.what;
    }
}

TEST(OleLoadPicture, StopsReadingAStreamThatNeverEnds) {
    EndlessStream stream;
    Loaded loaded;
    Load(stream, loaded);
    EXPECT_TRUE(FAILED(loaded.hr));
    EXPECT_EQ(loaded.picture, nullptr);
    // The one byte over the limit leaves room for a loader to find out that the stream is longer
    // than allowed.
    EXPECT_LE(stream.served, kMaxPictureStreamBytes + std::uint64_t{1});
}

TEST(OleLoadPicture, ReadsExactlyTheGivenSize) {
    Bytes jpeg = EncodeJpeg(Gradient(8, 8));
    const LONG size = static_cast<LONG>(jpeg.size());
    jpeg.insert(jpeg.end(), 100, 0xEE); // whatever follows is not read
    {
        BytesStream stream(jpeg);
        Loaded loaded;
        Load(stream, loaded, size);
        EXPECT_EQ(loaded.hr, S_OK);
    }
    {
        // One byte less than the size passed in, so the stream ends before the loader has what it
        // was told to expect.
        BytesStream stream(Truncated(jpeg, static_cast<std::size_t>(size) - 1));
        Loaded loaded;
        Load(stream, loaded, size);
        EXPECT_TRUE(FAILED(loaded.hr)) << "shorter than promised";
    }
}

TEST(OleLoadPicture, RefusesBadArguments) {
    BytesStream stream(EncodeJpeg(Gradient(8, 8)));
    void* pv = nullptr;
    const IID other = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    EXPECT_EQ(OleLoadPicture(&stream, 0, FALSE, IID_IPicture, nullptr), E_POINTER);
    EXPECT_EQ(OleLoadPicture(nullptr, 0, FALSE, IID_IPicture, &pv), E_POINTER);
    EXPECT_EQ(OleLoadPicture(&stream, 0, FALSE, other, &pv), E_NOINTERFACE);
    EXPECT_EQ(OleLoadPicture(&stream, -1, FALSE, IID_IPicture, &pv), E_INVALIDARG);
    // None of the refused calls may leave a pointer behind.
    EXPECT_EQ(pv, nullptr);
}

// A 30 by 20 gradient loaded as a picture, its decoded pixels and HIMETRIC size at hand.
class IPictureRender : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the tests can use the picture
    // without checking it for null.
    void SetUp() override {
        Load(stream, loaded);
        ASSERT_NE(loaded.picture, nullptr);
        loaded.picture->get_Width(&w);
        loaded.picture->get_Height(&h);
    }

    // Members are initialized in this order, so the JPEG must stay ahead of the surface and the
    // stream made from it.
    const Bytes jpeg = EncodeJpeg(Gradient(30, 20));
    const Surface decoded = DecodeJpeg(jpeg);
    BytesStream stream{jpeg};
    Loaded loaded;
    LONG w = 0;
    LONG h = 0;
};

TEST_F(IPictureRender, MapsTheHimetricSourceRectangle) {
    IPicture& picture = *loaded.picture;

    // Taken from the bottom edge up, the picture comes out upside down.
    Canvas flipped(30, 20);
    picture.Render(flipped.dc.m_hDC, 0, 0, 30, 20, 0, 0, w, h, nullptr);
    // Canvas row 0 must show decoded row 19, and row 19 decoded row 0.
    for (int y = 0; y < 20; ++y)
        EXPECT_TRUE(BlocksEqual(flipped.Pixels(), 0, y, decoded, 0, 19 - y, 30, 1)) << "row " << y;

    // The left half (15 pixels are exactly half of the HIMETRIC width), drawn at (5, 0).
    Canvas half(30, 20);
    // 15 pixels are 396.875 units, rounded to 397, which is half of the full width of 794.
    picture.Render(half.dc.m_hDC, 5, 0, 15, 20, 0, h, MulDiv(15, 2540, 96), -h, nullptr);
    EXPECT_TRUE(BlocksEqual(half.Pixels(), 5, 0, decoded, 0, 0, 15, 20));

    Canvas untouched(30, 20);
    // An empty target is a success that draws nothing, while an empty source or a missing DC is an
    // error. The white count below shows that none of the three touched the canvas.
    EXPECT_EQ(picture.Render(untouched.dc.m_hDC, 0, 0, 0, 20, 0, h, w, -h, nullptr), S_OK);
    EXPECT_EQ(picture.Render(untouched.dc.m_hDC, 0, 0, 30, 20, 0, h, 0, -h, nullptr), E_INVALIDARG);
    EXPECT_EQ(picture.Render(nullptr, 0, 0, 30, 20, 0, h, w, -h, nullptr), E_INVALIDARG);
    EXPECT_EQ(untouched.Count(Rgb(255, 255, 255)), 30 * 20);
}

TEST_F(IPictureRender, RepeatedScaledDrawsMatchAFreshScale) {
    // Partly off the canvas first, then whole; then at another size: each draw must be the
    // picture scaled to that draw, whatever an earlier draw left clipped or kept.
    struct Draw {
        int x, cx, cy;
    };
    // The second draw repeats the size of the first, which lost nine columns at the left edge. The
    // last returns to 41 by 27 after another size came between.
    for (const Draw d : {Draw{-9, 41, 27}, Draw{0, 41, 27}, Draw{0, 37, 23}, Draw{0, 41, 27}}) {
        Surface expected(50, 30);
        const RECT all{0, 0, 50, 30};
        FillRectClipped(expected, Region(all), all, PixelOf(RGB(255, 255, 255)));
        // The expected image is scaled afresh for each draw, on a surface with no history.
        StretchClipped(expected, Region(all), RECT{d.x, 0, d.x + d.cx, d.cy}, decoded,
                       SourceArea{0, 0, 30, 20});
        Canvas canvas(50, 30);
        EXPECT_EQ(loaded.picture->Render(canvas.dc.m_hDC, d.x, 0, d.cx, d.cy, 0, h, w, -h, nullptr),
                  S_OK);
        EXPECT_TRUE(BlocksEqual(canvas.Pixels(), 0, 0, expected, 0, 0, 50, 30))
            << d.x << " " << d.cx << "x" << d.cy;
    }
}
