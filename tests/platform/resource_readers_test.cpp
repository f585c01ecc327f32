/*
 * Runs the bitmap, icon and dialog template readers over fixtures embedded in the test program.
 * One half damages a good file, by cutting it short or overwriting one field, and expects a
 * refusal; both of those tests walk tables whose rows name a resource and a reader. The other half
 * decodes whole files and compares the pixels, masks and fields. ResourceBytes supplies a fresh
 * copy each time, so the damage stays within one step.
 */
#include "platform/resource/bmp_reader.h"
#include "platform/resource/dialog_template.h"
#include "platform/resource/ico_reader.h"
#include "tests/platform/resource_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::uint32_t kBlack = 0x000000, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF,
                        kWhite = 0xFFFFFF;

// The wrappers give three readers one signature, so the tables can hold any of them as a plain
// function pointer; what is decoded is dropped.
bool Bmp(const std::vector<std::uint8_t>& b) {
    DibImage image;
    return ReadBmpFile(b.data(), b.size(), image);
}
bool Icon(const std::vector<std::uint8_t>& b) {
    IconObject icon;
    return ReadIconFile(b.data(), b.size(), icon);
}
bool Dialog(const std::vector<std::uint8_t>& b) {
    DialogTemplate t;
    return ParseDialogTemplate(b.data(), b.size(), t);
}

struct Fixture {
    const char* name;
    int id;
    LPCTSTR type;
    bool (*read)(const std::vector<std::uint8_t>&);
};

const Fixture kFixtures[] = {
    {"8-bit bitmap", 1, RT_BITMAP, Bmp},  {"1-bit bitmap", 3, RT_BITMAP, Bmp},
    {"24-bit bitmap", 5, RT_BITMAP, Bmp}, {"icon", 6, RT_GROUP_ICON, Icon},
    {"cursor", 7, RT_GROUP_CURSOR, Icon}, {"dialog template", 9, RT_DIALOG, Dialog},
};

TEST(ResourceReaders, EveryTruncationIsRefused) {
    for (const Fixture& f : kFixtures) {
        const std::vector<std::uint8_t> whole = ResourceBytes(f.id, f.type);
        ASSERT_FALSE(whole.empty()) << f.name;
        // A reader that refused the whole file would pass the loop below for the wrong reason.
        ASSERT_TRUE(f.read(whole)) << f.name;
        // From the empty file to the one short of a single byte. Each cut is a vector of its own
        // size, so reading past it is out of bounds.
        for (std::size_t n = 0; n < whole.size(); ++n) {
            const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + n);
            EXPECT_FALSE(f.read(cut)) << f.name << " cut to " << n << " bytes";
        }
    }
}

// One field of a good resource overwritten with a value its reader must refuse. Two examples: 12
// icon images need 6 + 12 * 16 = 198 bytes of directory, and a table of 2 colours no longer holds
// index 2, the first stored pixel of bitmap 1.
struct Corruption {
    const char* what;
    int id;
    LPCTSTR type;
    bool (*read)(const std::vector<std::uint8_t>&);
    std::size_t offset;
    int width; // bytes written, little-endian
    std::int64_t value;
};

// Offsets: pal8.bmp has its info header at 14 and bits at 70; two.ico its second directory
// entry at 22 and first image at 38; plus.cur its entry at 6; template 9 its menu at 26.
const Corruption kCorruptions[] = {
    {"bitmap magic", 1, RT_BITMAP, Bmp, 1, 1, 'X'},
    {"bits inside the colour table", 1, RT_BITMAP, Bmp, 10, 4, 60},
    {"bits past the end", 1, RT_BITMAP, Bmp, 10, 4, 75},
    {"bits offset wraps", 1, RT_BITMAP, Bmp, 10, 4, 0xFFFFFFFF},
    {"core header", 1, RT_BITMAP, Bmp, 14, 4, 12},
    {"header longer than the file", 1, RT_BITMAP, Bmp, 14, 4, 1000},
    {"width 0", 1, RT_BITMAP, Bmp, 18, 4, 0},
    {"negative width", 1, RT_BITMAP, Bmp, 18, 4, -3},
    {"width over the limit", 1, RT_BITMAP, Bmp, 18, 4, 4097},
    {"height 0", 1, RT_BITMAP, Bmp, 22, 4, 0},
    {"height under the limit", 1, RT_BITMAP, Bmp, 22, 4, -4097},
    {"lowest height", 1, RT_BITMAP, Bmp, 22, 4, -0x7FFFFFFF - 1},
    {"two planes", 1, RT_BITMAP, Bmp, 26, 2, 2},
    {"16 bits a pixel", 1, RT_BITMAP, Bmp, 28, 2, 16},
    {"compressed", 1, RT_BITMAP, Bmp, 30, 4, 1},
    {"colour table over 256", 1, RT_BITMAP, Bmp, 46, 4, 257},
    {"index past the colour table", 1, RT_BITMAP, Bmp, 46, 4, 2},
    {"icon reserved field", 6, RT_GROUP_ICON, Icon, 0, 2, 1},
    {"unknown file type", 6, RT_GROUP_ICON, Icon, 2, 2, 3},
    {"no images", 6, RT_GROUP_ICON, Icon, 4, 2, 0},
    {"directory past the end", 6, RT_GROUP_ICON, Icon, 4, 2, 12},
    {"image size 0", 6, RT_GROUP_ICON, Icon, 14, 4, 0},
    {"image size past the end", 6, RT_GROUP_ICON, Icon, 14, 4, 0xFFFFFFFF},
    {"image offset wraps", 6, RT_GROUP_ICON, Icon, 18, 4, 0xFFFFFFF0},
    {"second image past the end", 6, RT_GROUP_ICON, Icon, 34, 4, 180},
    {"width differs from the directory", 6, RT_GROUP_ICON, Icon, 6, 1, 5},
    {"odd image height", 6, RT_GROUP_ICON, Icon, 46, 4, 7},
    {"top-down icon image", 6, RT_GROUP_ICON, Icon, 46, 4, -8},
    {"hot spot outside the cursor", 7, RT_GROUP_CURSOR, Icon, 10, 2, 32},
    {"template version", 9, RT_DIALOG, Dialog, 0, 2, 2},
    {"template signature", 9, RT_DIALOG, Dialog, 2, 2, 0},
    {"controls", 9, RT_DIALOG, Dialog, 16, 2, 1},
    {"negative width", 9, RT_DIALOG, Dialog, 22, 2, -1},
    {"a menu", 9, RT_DIALOG, Dialog, 26, 2, 0xFFFF},
    {"a window class", 9, RT_DIALOG, Dialog, 28, 2, 'X'},
};

TEST(ResourceReaders, CorruptFieldsAreRefused) {
    for (const Corruption& c : kCorruptions) {
        std::vector<std::uint8_t> bytes = ResourceBytes(c.id, c.type);
        ASSERT_GE(bytes.size(), c.offset + c.width) << c.what;
        for (int i = 0; i < c.width; ++i) {
            // Lowest byte first. The cast to unsigned keeps a negative value's two's complement
            // bits and makes the shift well defined: -3 in four bytes becomes FD FF FF FF, and
            // 4097 becomes 01 10 00 00.
            bytes[c.offset + i] =
                static_cast<std::uint8_t>(static_cast<std::uint64_t>(c.value) >> (8 * i));
        }
        EXPECT_FALSE(c.read(bytes)) << c.what;
    }
}

struct Decoded {
    int id;
    int bitCount;
    // The colour table index of the pixel stored first in the file, -1 when the pixels hold
    // colours directly. Bitmaps 1 and 2 show the same picture in opposite row orders: 1 starts
    // with the bottom-left green, index 2, and 2 with the top-left black, index 0.
    int firstPixelIndex;
    std::vector<std::vector<std::uint32_t>> rows; // top row first
};

TEST(BmpReader, DecodesEachDepthAndRowOrder) {
    const Decoded cases[] = {
        // The first pixel of bottom-up bits is the bottom-left one.
        {1, 8, 2, {{kBlack, kGreen, kRed}, {kGreen, kRed, kBlack}}},
        {2, 8, 0, {{kBlack, kGreen, kRed}, {kGreen, kRed, kBlack}}},
        {3,
         1,
         0,
         {{kBlack, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kBlack},
          {kWhite, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kWhite}}},
        {4, 4, 2, {{kRed, kGreen, kBlue}, {kBlue, kGreen, kRed}}},
        {5, 24, -1, {{kBlack, kRed}, {kGreen, kBlue}}},
    };
    for (const Decoded& c : cases) {
        const std::vector<std::uint8_t> bytes = ResourceBytes(c.id, RT_BITMAP);
        DibImage image;
        ASSERT_TRUE(ReadBmpFile(bytes.data(), bytes.size(), image)) << c.id;
        EXPECT_EQ(image.bitCount, c.bitCount) << c.id;
        EXPECT_EQ(image.firstPixelIndex, c.firstPixelIndex) << c.id;
        ASSERT_EQ(image.height, static_cast<int>(c.rows.size())) << c.id;
        ASSERT_EQ(image.width, static_cast<int>(c.rows[0].size())) << c.id;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                EXPECT_EQ(image.pixels.At(x, y), c.rows[y][x]) << c.id << " at " << x << "," << y;
            }
        }
    }
}

TEST(IcoReader, ReadsEveryImageWithItsMask) {
    const std::vector<std::uint8_t> bytes = ResourceBytes(6, RT_GROUP_ICON);
    IconObject icon;
    ASSERT_TRUE(ReadIconFile(bytes.data(), bytes.size(), icon));
    EXPECT_FALSE(icon.isCursor);
    ASSERT_EQ(icon.images.size(), 2u);

    const IconImage& small = icon.images[0];
    EXPECT_EQ(small.width, 4);
    EXPECT_EQ(small.height, 4);
    EXPECT_EQ(small.bitCount, 4);
    EXPECT_EQ(small.pixels.At(0, 0), kBlack);
    EXPECT_EQ(small.pixels.At(1, 0), kRed);
    EXPECT_EQ(small.pixels.At(1, 1), kWhite);
    // Row by row from the top, pixel (x, y) at y * width + x: only (0, 0) of this 4 x 4 image is
    // see-through, and in the 2 x 2 image below only (1, 1), entry 3.
    const std::vector<bool> corner = {true,  false, false, false, false, false, false, false,
                                      false, false, false, false, false, false, false, false};
    EXPECT_EQ(small.transparent, corner);

    const IconImage& rgb = icon.images[1];
    EXPECT_EQ(rgb.bitCount, 24);
    EXPECT_EQ(rgb.pixels.At(0, 0), kRed);
    EXPECT_EQ(rgb.pixels.At(1, 0), kGreen);
    EXPECT_EQ(rgb.pixels.At(0, 1), kBlue);
    EXPECT_EQ(rgb.transparent, (std::vector<bool>{false, false, false, true}));
}

// Rows are 32 pixels, so 4 bytes, with the leftmost pixel in the highest bit. For (15, 16) that is
// byte 16 * 4 + 1 = 65, shifted by 7 - 7 = 0.
bool MaskBit(const std::uint8_t* mask, int x, int y) {
    return ((mask[y * 4 + x / 8] >> (7 - x % 8)) & 1) != 0;
}

TEST(IcoReader, MonochromeCursorGivesTheBackendShapeAndHotSpot) {
    const std::vector<std::uint8_t> bytes = ResourceBytes(7, RT_GROUP_CURSOR);
    IconObject cursor;
    ASSERT_TRUE(ReadIconFile(bytes.data(), bytes.size(), cursor));
    EXPECT_TRUE(cursor.isCursor);
    EXPECT_EQ(cursor.cursor.hotX, 15);
    EXPECT_EQ(cursor.cursor.hotY, 16);
    // The AND bit keeps the screen pixel and the XOR bit flips it, so 0,0 is black, 0,1 white and
    // 1,0 see-through. (14, 15) lies next to the arms and must stay clear of them.
    struct {
        int x, y;
        bool andBit, xorBit;
    } const pixels[] = {
        {15, 16, false, false}, // black centre
        {15, 0, false, true},   // white arm, top row
        {31, 16, false, true},  // white arm, right edge
        {0, 0, true, false},    // see-through ground
        {14, 15, true, false},
    };
    for (const auto& p : pixels) {
        EXPECT_EQ(MaskBit(cursor.cursor.andMask, p.x, p.y), p.andBit) << p.x << "," << p.y;
        EXPECT_EQ(MaskBit(cursor.cursor.xorMask, p.x, p.y), p.xorBit) << p.x << "," << p.y;
    }
}

TEST(DialogTemplateReader, ReadsEveryField) {
    const std::vector<std::uint8_t> bytes = ResourceBytes(9, RT_DIALOG);
    DialogTemplate t;
    ASSERT_TRUE(ParseDialogTemplate(bytes.data(), bytes.size(), t));
    EXPECT_EQ(t.style, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT);
    EXPECT_EQ(t.exStyle, WS_EX_APPWINDOW);
    EXPECT_EQ(t.x, 10);
    // Signed: read as unsigned 16 bits, -20 would be 65516.
    EXPECT_EQ(t.y, -20);
    EXPECT_EQ(t.cx, 300);
    EXPECT_EQ(t.cy, 150);
    EXPECT_EQ(t.caption, "Fixture \"one\"");
    EXPECT_EQ(t.pointSize, 9);
    EXPECT_EQ(t.weight, 700);
    EXPECT_EQ(t.italic, 1);
    EXPECT_EQ(t.charSet, 204);
    EXPECT_EQ(t.typeface, "Test Face");

    // Without DS_SETFONT there is no font block.
    const std::vector<std::uint8_t> plain = ResourceBytes(10, RT_DIALOG);
    // t still holds the first template, so the empty font fields below also show that parsing
    // clears what was there.
    ASSERT_TRUE(ParseDialogTemplate(plain.data(), plain.size(), t));
    EXPECT_EQ(t.style, WS_CHILD);
    EXPECT_EQ(t.caption, "");
    EXPECT_EQ(t.pointSize, 0);
    EXPECT_EQ(t.typeface, "");
}

TEST(DialogTemplateReader, CaptionBecomesCodePage1251) {
    // Version 1, extended signature, no styles, no controls, size 0, no menu, no class, then the
    // caption "Кв" and a character that code page 1251 lacks.
    std::vector<std::uint8_t> bytes(26, 0);
    // The 26 zero bytes are the fixed header, 2 + 2 + 4 + 4 + 4 + 2 + 4 * 2, and only the version
    // and signature need other values.
    bytes[0] = 1;
    bytes[2] = bytes[3] = 0xFF;
    // The first two words are the empty menu and class, the last ends the caption; each goes in
    // low byte first, 0x041A as 1A 04.
    for (std::uint16_t w : {0x0000, 0x0000, 0x041A, 0x0432, 0x4E00, 0x0000}) {
        bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    DialogTemplate t;
    ASSERT_TRUE(ParseDialogTemplate(bytes.data(), bytes.size(), t));
    // К is 0xCA and в is 0xE2 in the code page; the third character becomes a question mark
    // instead of failing the parse.
    EXPECT_EQ(t.caption, "\xCA\xE2?");
}

} // namespace
