// Any bytes given to CPicture's stream load, through the memory file, archive and stream chain
// the game loads its pictures with, decode or leave the holder empty; size queries and draws of
// whatever was loaded stay within the picture and the target.
#include "picture/picture.h"
#include "platform/core/debug_check.h"
#include "platform/gfx/cbitmap.h"
#include "platform/gfx/cdc.h"
#include "platform/io/carchive.h"
#include "platform/io/cmem_file.h"
#include "platform/ole/carchive_stream.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A picture that does not decode raises a debug check; here that is the expected outcome.
    static const DebugCheckHandler previous =
        SetDebugCheckHandler([](const char*, int, const char*) {});
    (void)previous;

    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    CArchiveStream stream(&ar);
    CPicture picture;
    const BOOL loaded = picture.Load(&stream);

    CDC dc;
    FUZZ_CHECK(dc.CreateCompatibleDC(nullptr));
    CBitmap target;
    FUZZ_CHECK(target.CreateCompatibleBitmap(&dc, 24, 16));
    CBitmap* old = dc.SelectObject(&target);
    const CSize natural = picture.GetImageSize(&dc);
    FUZZ_CHECK(loaded ? natural.cx > 0 && natural.cy > 0 : natural.cx == 0 && natural.cy == 0);
    LONG cx = -1;
    LONG cy = -1;
    if (loaded) {
        picture.GetSizeHimetric(cx, cy);
        FUZZ_CHECK(cx > 0 && cy > 0);
    }
    // Stretched into the target, at natural size (mostly clipped), and partly off the target.
    picture.Render(&dc, CRect(0, 0, 24, 16));
    picture.Render(&dc, CRect(0, 0, 0, 0));
    picture.Render(&dc, CRect(-7, 5, 13, 40));
    dc.SelectObject(old);
    dc.DeleteDC();
    return 0;
}
