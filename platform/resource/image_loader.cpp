/*
 * Finds a resource, decodes it and hands out a handle. Bitmaps are decoded anew on each LoadImage
 * call and become device bitmaps, while LoadCursor and LoadIcon go through LoadShared, whose
 * static map gives one object per resource. The arrow needs no resource: it is drawn from the text
 * picture in kArrow on first use.
 */
#include "platform/resource/image_loader.h"

#include "platform/gfx/gdi.h"
#include "platform/resource/bmp_reader.h"
#include "platform/resource/ico_reader.h"
#include "platform/resource/icon_object.h"
#include "platform/resource/resources.h"

#include <map>
#include <memory>

namespace {

constexpr std::uint32_t kWindowColour = 0xFFFFFF; // white

// The system arrow, tip at the hot spot: 'B' black, 'W' white, '.' see-through.
constexpr const char* kArrow[] = {
    "B...........", "BB..........", "BWB.........", "BWWB........", "BWWWB.......",
    "BWWWWB......", "BWWWWWB.....", "BWWWWWWB....", "BWWWWWWWB...", "BWWWWWWWWB..",
    "BWWWWWWWWWB.", "BWWWWWWBBBBB", "BWWWBWWB....", "BWWBBWWB....", "BWB..BWWB...",
    "BB...BWWB...", "B.....BWWB..", "......BWWB..", ".......BB...",
};

// Starts see-through everywhere, with AND bits set and XOR bits clear. 'B' clears the AND bit, and
// 'W' clears it and sets the XOR bit as well.
IconObject MakeArrow() {
    IconObject arrow;
    arrow.isCursor = true;
    for (std::uint8_t& b : arrow.cursor.andMask) {
        b = 0xFF;
    }
    int y = 0;
    for (const char* row : kArrow) {
        for (int x = 0; row[x] != '\0'; ++x) {
            const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            const int byte = y * 4 + x / 8;
            if (row[x] != '.') {
                arrow.cursor.andMask[byte] &= static_cast<std::uint8_t>(~bit);
            }
            if (row[x] == 'W') {
                arrow.cursor.xorMask[byte] |= bit;
            }
        }
        ++y;
    }
    return arrow;
}

// Cursors and icons are shared, as the system shares those loaded from resources: one object
// per resource, kept until the program ends.
HICON LoadShared(HINSTANCE hInstance, LPCTSTR name, LPCTSTR type, bool cursor) {
    // FindResource takes a null module for the executable, so without this test a null instance
    // would search the program's own resources.
    if (hInstance == nullptr) {
        return nullptr;
    }
    const HRSRC res = FindResource(hInstance, name, type);
    if (res == nullptr) {
        return nullptr;
    }
    // The handle is the address of the IconObject. Holding it through unique_ptr keeps that
    // address fixed while the map grows.
    static std::map<HRSRC, std::unique_ptr<IconObject>> loaded;
    auto it = loaded.find(res);
    if (it == loaded.end()) {
        auto icon = std::make_unique<IconObject>();
        const auto* bytes = static_cast<const std::uint8_t*>(LoadResource(hInstance, res));
        // A resource that fails to decode, or is of the wrong kind, is not remembered; the next
        // call reads it again.
        if (!ReadIconFile(bytes, SizeofResource(hInstance, res), *icon) ||
            icon->isCursor != cursor) {
            return nullptr;
        }
        it = loaded.emplace(res, std::move(icon)).first;
    }
    return it->second.get();
}

} // namespace

HANDLE LoadImage(HINSTANCE hInst, LPCTSTR name, UINT type, int cx, int cy, UINT fuLoad) {
    if (hInst == nullptr || type != IMAGE_BITMAP) {
        return nullptr;
    }
    const HRSRC res = FindResource(hInst, name, RT_BITMAP);
    if (res == nullptr) {
        return nullptr;
    }
    DibImage image;
    const auto* bytes = static_cast<const std::uint8_t*>(LoadResource(hInst, res));
    if (!ReadBmpFile(bytes, SizeofResource(hInst, res), image)) {
        return nullptr;
    }
    // Bitmaps are given at their own size; the layer does not scale them while loading.
    if ((cx != 0 && cx != image.width) || (cy != 0 && cy != image.height)) {
        return nullptr;
    }
    // firstPixelIndex stays -1 without a colour table. Otherwise each pixel with that index turns
    // white, including those inside the picture.
    if ((fuLoad & LR_LOADTRANSPARENT) != 0 && image.firstPixelIndex >= 0) {
        SetPaletteEntry(image, image.firstPixelIndex, kWindowColour);
    }
    return CreateDeviceBitmap(std::move(image.pixels));
}

HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName) {
    if (hInstance == nullptr) {
        return lpCursorName == IDC_ARROW ? SystemArrowCursor() : nullptr;
    }
    return LoadShared(hInstance, lpCursorName, RT_GROUP_CURSOR, true);
}

HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName) {
    return LoadShared(hInstance, lpIconName, RT_GROUP_ICON, false);
}

HCURSOR SystemArrowCursor() {
    // Built once, so each call answers the same address and handles can be compared.
    static IconObject arrow = MakeArrow();
    return &arrow;
}
