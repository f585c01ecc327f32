#include "platform/resource/dialog_template.h"

#include "platform/core/byte_reader.h"
#include "platform/core/cp1251.h"

namespace {

constexpr std::size_t kHeaderSize = 26;

// A zero-terminated UTF-16 string at pos, in code page 1251; a character the code page lacks
// becomes '?', as the system's own conversion does. False if the string runs off the end.
bool ReadString(const ByteReader& r, std::size_t& pos, std::string& out) {
    out.clear();
    for (;;) {
        if (!r.Has(pos, 2)) {
            return false;
        }
        const char16_t c = r.U16(pos);
        pos += 2;
        if (c == 0) {
            return true;
        }
        const int b = cp1251::FromUnicode(c);
        out += b < 0 ? '?' : static_cast<char>(b);
    }
}

// A menu or class field: only "none" (a single zero word) is accepted.
bool ReadEmptyField(const ByteReader& r, std::size_t& pos) {
    if (!r.Has(pos, 2) || r.U16(pos) != 0) {
        return false;
    }
    pos += 2;
    return true;
}

} // namespace

bool ParseDialogTemplate(const void* data, std::size_t size, DialogTemplate& out) {
    const ByteReader r(static_cast<const std::uint8_t*>(data), size);
    if (!r.Has(0, kHeaderSize) || r.U16(0) != 1 || r.U16(2) != 0xFFFF) {
        return false;
    }
    DialogTemplate t;
    t.exStyle = r.U32(8);
    t.style = r.U32(12);
    const std::uint16_t controls = r.U16(16);
    t.x = r.I16(18);
    t.y = r.I16(20);
    t.cx = r.I16(22);
    t.cy = r.I16(24);
    if (controls != 0 || t.cx < 0 || t.cy < 0) {
        return false;
    }
    std::size_t pos = kHeaderSize;
    if (!ReadEmptyField(r, pos) || !ReadEmptyField(r, pos) || !ReadString(r, pos, t.caption)) {
        return false;
    }
    if ((t.style & DS_SETFONT) != 0) {
        if (!r.Has(pos, 6)) {
            return false;
        }
        t.pointSize = r.U16(pos);
        t.weight = r.U16(pos + 2);
        t.italic = r.U8(pos + 4);
        t.charSet = r.U8(pos + 5);
        pos += 6;
        if (!ReadString(r, pos, t.typeface)) {
            return false;
        }
    }
    out = std::move(t);
    return true;
}
