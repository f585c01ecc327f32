// The game's resources, as the build embeds them from res/quillfen.rc.
#include "platform/gfx/gdi.h"
#include "platform/resource/bmp_reader.h"
#include "platform/resource/dialog_template.h"
#include "platform/resource/ico_reader.h"
#include "platform/resource/image_loader.h"
#include "platform/resource/resource_module.h"
#include "platform/resource/resources.h"
#include "tests/platform/resource_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

// Primary language 0x19 with sublanguage 1 shifted left by 10; the module test compares the
// language of each entry with it.
constexpr WORD kRussian = 0x0419;

// The lengths of the bitmap, picture and cursor tables also enter the count in
// ModuleHoldsExactlyTheSetInRussian, so a resource added to the script must be added to its table
// as well.
struct BitmapCase {
    int id, width, height, bitCount;
};
const BitmapCase kBitmaps[] = {
    {129, 20, 20, 24}, {135, 40, 20, 24}, {130, 20, 40, 24}, {136, 60, 20, 24}, {131, 20, 60, 24},
    {184, 80, 20, 24}, {183, 20, 80, 24}, {191, 20, 20, 8},  {196, 20, 20, 1},
};

struct PictureCase {
    int id, width, height;
};
const PictureCase kPictures[] = {
    {165, 98, 88}, {166, 98, 85}, {170, 142, 68}, {169, 142, 68}, {171, 50, 50},
};

const int kCursors[] = {140, 138, 142, 155};

TEST(ResourceSet, BitmapsHaveTheirSizeAndDepth) {
    for (const BitmapCase& c : kBitmaps) {
        const std::vector<std::uint8_t> bytes = ResourceBytes(c.id, RT_BITMAP);
        DibImage image;
        ASSERT_TRUE(ReadBmpFile(bytes.data(), bytes.size(), image)) << c.id;
        EXPECT_EQ(image.width, c.width) << c.id;
        EXPECT_EQ(image.height, c.height) << c.id;
        EXPECT_EQ(image.bitCount, c.bitCount) << c.id;
    }
}

// The loader test for the same bitmap, further down, expects this background to turn white, so the
// entry is checked in the file itself first. BMP rows are stored bottom up here, which is why the
// first pixel in the file and the first index of the decoded image are different corners.
TEST(ResourceSet, HitMarkerBackgroundIsEntryZeroInBothCorners) {
    const std::vector<std::uint8_t> bytes = ResourceBytes(191, RT_BITMAP);
    DibImage image;
    ASSERT_TRUE(ReadBmpFile(bytes.data(), bytes.size(), image));
    ASSERT_FALSE(image.palette.empty());
    EXPECT_EQ(image.palette[0], 0x000000u);
    EXPECT_EQ(image.firstPixelIndex, 0);  // bottom-left, the first pixel of the bits
    EXPECT_EQ(image.indices.front(), 0u); // top-left
}

// Walks the markers of a JPEG file up to its frame header; false unless it is baseline JFIF 1.01
// at 96 dots per inch with three components.
bool JpegSize(const std::vector<std::uint8_t>& b, int& width, int& height) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) {
        return false;
    }
    bool jfif = false;
    // Here pos stands on the 0xFF of a marker. The two bytes after the marker are a big-endian
    // length that counts itself but not the marker, so the next one is at pos + 2 + len: a first
    // segment at 2 with length 16 leads to 20.
    for (std::size_t pos = 2; pos + 4 <= b.size();) {
        if (b[pos] != 0xFF) {
            return false;
        }
        const int marker = b[pos + 1];
        const std::size_t len = static_cast<std::size_t>(b[pos + 2] << 8 | b[pos + 3]);
        if (len < 2 || pos + 2 + len > b.size()) {
            return false;
        }
        const std::uint8_t* seg = &b[pos + 4];
        // A length of 16 leaves 14 bytes of payload, enough for the reads up to seg[11]. The
        // explicit 5 keeps the zero byte in the compared string. After it come version 1.01, unit
        // 1 for dots per inch, and the two densities.
        if (marker == 0xE0 && len >= 16 && std::string(seg, seg + 5) == std::string("JFIF\0", 5)) {
            jfif = seg[5] == 1 && seg[6] == 1 && seg[7] == 1 && (seg[8] << 8 | seg[9]) == 96 &&
                   (seg[10] << 8 | seg[11]) == 96;
        }
        // The frame header holds the sample precision, then height before width, then the number
        // of components. The JFIF segment must have come earlier, because jfif is returned as it
        // stands at this point.
        if (marker == 0xC0 && len >= 8) {
            height = seg[1] << 8 | seg[2];
            width = seg[3] << 8 | seg[4];
            return jfif && seg[0] == 8 && seg[5] == 3;
        }
        // C4 and CC lie within the range of frame markers but carry tables, so the walk steps over
        // them.
        if ((marker >= 0xC1 && marker <= 0xCF && marker != 0xC4 && marker != 0xCC) ||
            marker == 0xDA) {
            return false; // another kind of frame, or scan data before any frame
        }
        pos += 2 + len;
    }
    return false;
}

TEST(ResourceSet, PicturesAreBaselineJpegsOfTheirSize) {
    for (const PictureCase& c : kPictures) {
        int width = 0, height = 0;
        EXPECT_TRUE(JpegSize(ResourceBytes(c.id, "IMAGE"), width, height)) << c.id;
        EXPECT_EQ(width, c.width) << c.id;
        EXPECT_EQ(height, c.height) << c.id;
    }
}

TEST(ResourceSet, CursorsAreMonochrome32x32) {
    for (int id : kCursors) {
        const std::vector<std::uint8_t> bytes = ResourceBytes(id, RT_GROUP_CURSOR);
        IconObject cursor;
        ASSERT_TRUE(ReadIconFile(bytes.data(), bytes.size(), cursor)) << id;
        EXPECT_TRUE(cursor.isCursor) << id;
        ASSERT_EQ(cursor.images.size(), 1u) << id;
        EXPECT_EQ(cursor.images[0].width, 32) << id;
        EXPECT_EQ(cursor.images[0].height, 32) << id;
        EXPECT_EQ(cursor.images[0].bitCount, 1) << id;
    }
    // The loop above decodes the files directly; this goes through LoadCursor, so the hot spot is
    // checked as a program receives it.
    const HCURSOR crosshair = LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(140));
    ASSERT_NE(crosshair, nullptr);
    EXPECT_EQ(crosshair->cursor.hotX, 15);
    EXPECT_EQ(crosshair->cursor.hotY, 16);
}

TEST(ResourceSet, IconHasNineImages) {
    const std::vector<std::uint8_t> bytes = ResourceBytes(128, RT_GROUP_ICON);
    IconObject icon;
    ASSERT_TRUE(ReadIconFile(bytes.data(), bytes.size(), icon));
    EXPECT_FALSE(icon.isCursor);
    // A multiset keeps duplicates, so an image stored twice would show up as a difference. The
    // expected nine are three sizes in three colour depths each.
    std::multiset<std::pair<int, int>> images;
    for (const IconImage& image : icon.images) {
        EXPECT_EQ(image.width, image.height);
        images.insert({image.width, image.bitCount});
    }
    const std::multiset<std::pair<int, int>> expected = {
        {48, 4}, {48, 8}, {48, 24}, {32, 4}, {32, 8}, {32, 24}, {16, 4}, {16, 8}, {16, 24}};
    EXPECT_EQ(images, expected);
    EXPECT_NE(LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(128)), nullptr);
}

TEST(ResourceSet, MainDialogTemplate) {
    const std::vector<std::uint8_t> bytes = ResourceBytes(102, RT_DIALOG);
    DialogTemplate t;
    ASSERT_TRUE(ParseDialogTemplate(bytes.data(), bytes.size(), t));
    EXPECT_EQ(t.exStyle, WS_EX_APPWINDOW);
    // DS_SHELLFONT includes the DS_SETFONT bit, so the template also carries the font fields
    // checked below.
    EXPECT_EQ(t.style, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                           DS_MODALFRAME | DS_SHELLFONT);
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.y, 0);
    EXPECT_EQ(t.cx, 320);
    EXPECT_EQ(t.cy, 200);
    EXPECT_EQ(t.caption, "Quillfen");
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.typeface, "MS Shell Dlg");
    EXPECT_EQ(t.weight, 0);
    EXPECT_EQ(t.italic, 0);
    EXPECT_EQ(t.charSet, 0);
}

// One node of the version information: length, value length, type, key, value, children.
struct VersionNode {
    std::string key;
    std::vector<std::uint8_t> value;
    std::string text;
    std::vector<VersionNode> children;
};

// Little-endian. There is no bounds check, so the caller must know that at + 1 lies within the
// buffer.
std::uint16_t Word(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t Dword(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The low word comes first. The cast precedes the shift because a Word is promoted to int, and
    // a high half such as 0xFEEF shifted by 16 would not fit.
    return Word(b, at) | static_cast<std::uint32_t>(Word(b, at + 2)) << 16;
}

// Reads the node at pos, which must end within end; false if a length does not nest.
bool ReadNode(const std::vector<std::uint8_t>& b, std::size_t pos, std::size_t end,
              VersionNode& out) {
    // Rounds up to a multiple of 4, counted from the start of the buffer. For the root, 6 bytes of
    // header, 30 of key and 2 of terminator end at 38, so the value starts at 40; its 52 bytes end
    // at 92, where the first child starts.
    const auto align = [](std::size_t p) { return (p + 3) & ~std::size_t{3}; };
    if (pos + 6 > end) {
        return false;
    }
    const std::size_t nodeEnd = pos + Word(b, pos);
    const std::size_t valueLength = Word(b, pos + 2);
    const bool text = Word(b, pos + 4) == 1;
    if (nodeEnd > end) {
        return false;
    }
    std::size_t p = pos + 6;
    // Keeps the low byte of each UTF-16 unit, which is enough for ASCII keys. The bound stops a
    // key that has no terminator at the end of the node.
    for (; p + 2 <= nodeEnd && Word(b, p) != 0; p += 2) {
        out.key += static_cast<char>(Word(b, p));
    }
    p = align(p + 2);
    const std::size_t valueBytes = text ? valueLength * 2 : valueLength;
    if (p + valueBytes > nodeEnd) {
        return false;
    }
    out.value.assign(b.begin() + p, b.begin() + p + valueBytes);
    // The strict comparison leaves out the last unit, the terminator: of 16 bytes, i runs from 0
    // to 12 and yields 7 characters.
    for (std::size_t i = 0; text && i + 2 < valueBytes; i += 2) {
        out.text += static_cast<char>(Word(out.value, i));
    }
    // Children fill the rest of the node, each aligned to 4. A child whose length is too short for
    // its own header and key terminator, zero included, makes ReadNode return false, so p moves
    // forward on each pass and the loop ends.
    for (p = align(p + valueBytes); p < nodeEnd; p = align(p)) {
        VersionNode child;
        if (!ReadNode(b, p, nodeEnd, child)) {
            return false;
        }
        p += Word(b, p);
        out.children.push_back(std::move(child));
    }
    return true;
}

TEST(ResourceSet, VersionInformation) {
    const std::vector<std::uint8_t> bytes = ResourceBytes(1, RT_VERSION);
    VersionNode root;
    ASSERT_TRUE(ReadNode(bytes, 0, bytes.size(), root));
    EXPECT_EQ(root.key, "VS_VERSION_INFO");
    // Must stay an ASSERT, since the Dword reads below go up to byte 23 without checking the size.
    ASSERT_EQ(root.value.size(), 52u);
    EXPECT_EQ(Dword(root.value, 0), 0xFEEF04BDu);
    EXPECT_EQ(Dword(root.value, 8), 0x00010000u);  // file version 1.0 ...
    EXPECT_EQ(Dword(root.value, 12), 0x00000001u); // ... .0.1
    EXPECT_EQ(Dword(root.value, 16), 0x00010000u); // product version
    EXPECT_EQ(Dword(root.value, 20), 0x00000001u);

    ASSERT_EQ(root.children.size(), 2u);
    const VersionNode& strings = root.children[0];
    EXPECT_EQ(strings.key, "StringFileInfo");
    ASSERT_EQ(strings.children.size(), 1u);
    // Language 0419 and code page 04e3, which is 1251. The Translation value at the end holds the
    // same pair as two little-endian words, and the two must agree.
    EXPECT_EQ(strings.children[0].key, "041904e3");
    // operator[] gives an empty string for a key that is absent, so a missing entry fails its
    // comparison below instead of throwing.
    std::map<std::string, std::string> values;
    for (const VersionNode& v : strings.children[0].children) {
        values[v.key] = v.text;
    }
    EXPECT_EQ(values["InternalName"], "Quillfen.exe");
    EXPECT_EQ(values["OriginalFilename"], "Quillfen.exe");
    EXPECT_EQ(values["FileVersion"], "1.0.0.1");
    EXPECT_EQ(values["ProductVersion"], "1.0.0.1");

    const VersionNode& vars = root.children[1];
    EXPECT_EQ(vars.key, "VarFileInfo");
    ASSERT_EQ(vars.children.size(), 1u);
    EXPECT_EQ(vars.children[0].key, "Translation");
    EXPECT_EQ(vars.children[0].value, (std::vector<std::uint8_t>{0x19, 0x04, 0xE3, 0x04}));
}

TEST(ResourceSet, ManifestAsksForCommonControls6OfThe64BitSystemAndScalesItself) {
    const std::vector<std::uint8_t> bytes = ResourceBytes(1, RT_MANIFEST);
    const std::string manifest(bytes.begin(), bytes.end());
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\""), std::string::npos);
    EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
    // A 64-bit program that names another architecture does not start at all.
    EXPECT_EQ(manifest.find("x86"), std::string::npos);
    EXPECT_NE(manifest.find("processorArchitecture=\"amd64\""), std::string::npos);
    EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
}

TEST(ResourceSet, ModuleHoldsExactlyTheSetInRussian) {
    const Module& module = *AfxGetInstanceHandle();
    // 9 bitmaps, 5 pictures and 4 cursors with the 5 others make 23. The equality catches a
    // resource that was added but not listed, as well as one that is lacking.
    const std::size_t listed = std::size(kBitmaps) + std::size(kPictures) + std::size(kCursors) +
                               5; // two icons, dialog, version, manifest
    EXPECT_EQ(module.count, listed);
    for (std::size_t i = 0; i < module.count; ++i) {
        EXPECT_EQ(module.entries[i].language, kRussian) << module.entries[i].nameId;
    }
}

TEST(ResourceSet, BitmapLoadedTwiceGivesTwoHandles) {
    const HINSTANCE inst = AfxGetInstanceHandle();
    // The width and height passed are 0, and the bitmap still has to come out at its own width of
    // 20.
    const UINT flags = LR_LOADTRANSPARENT | LR_DEFAULTSIZE;
    const auto a =
        static_cast<HBITMAP>(LoadImage(inst, MAKEINTRESOURCE(129), IMAGE_BITMAP, 0, 0, flags));
    const auto b =
        static_cast<HBITMAP>(LoadImage(inst, MAKEINTRESOURCE(129), IMAGE_BITMAP, 0, 0, flags));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // pa refers to pixels held by the bitmap, so the handles are deleted only after the
    // comparison.
    const Surface& pa = BitmapOf(a)->pixels;
    EXPECT_EQ(pa.Width(), 20);
    EXPECT_TRUE(std::equal(pa.Bytes(), pa.Bytes() + pa.ByteSize(), BitmapOf(b)->pixels.Bytes()));
    DeleteObject(a);
    DeleteObject(b);
}

TEST(ResourceSet, HitMarkerLoadsWithAWhiteBackground) {
    const auto hit =
        static_cast<HBITMAP>(LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(191), IMAGE_BITMAP,
                                       0, 0, LR_LOADTRANSPARENT | LR_DEFAULTSIZE));
    ASSERT_NE(hit, nullptr);
    const Surface& s = BitmapOf(hit)->pixels;
    // LR_LOADTRANSPARENT replaces the palette entry of the first pixel with the window colour, so
    // the black background becomes white. The picture is 20 pixels high, so row 19 is the bottom
    // one.
    EXPECT_EQ(s.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(s.At(0, 19), 0xFFFFFFu);
    int burst = 0;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            // Adds 1 for each pixel that is not white. A count of 0 would mean that the marker
            // itself had vanished along with its background.
            burst += s.At(x, y) != 0xFFFFFFu;
        }
    }
    EXPECT_GT(burst, 0);
    DeleteObject(hit);
}

} // namespace
