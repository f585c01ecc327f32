// Resource lookup and loading over a module whose entries come from the fuzz input: fuzzed
// names, types and handles are found or refused, and every load of damaged bytes fails cleanly.
//
// Input: one byte, the entry count (mod kSlots + 1); per entry a u16 type (0: a named type, a
// u8 length and that many characters follow), a u16 name, a u16 size and that many bytes; then
// up to kMaxQueries queries of six bytes each: operation, u16 name, u16 type (0: a named type),
// one extra byte. Bytes after the last query are ignored.
#include "platform/gfx/gdi.h"
#include "platform/resource/image_loader.h"
#include "platform/resource/resource_module.h"
#include "platform/resource/resources.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kSlots = 8;
// Enough for any sequence of operations on the slots; without a bound a large input ran hundreds
// of repeats of the same few queries, and the target spent its time there.
constexpr int kMaxQueries = 64;

ResourceEntry g_slots[kSlots];
std::vector<BYTE> g_bytes[kSlots];
std::string g_typeNames[kSlots];

// Reads little-endian fields from the input; past its end every field reads as zero.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool AtEnd() const { return m_pos >= m_size; }
    std::size_t Left() const { return AtEnd() ? 0 : m_size - m_pos; }
    std::uint8_t U8() { return AtEnd() ? 0 : m_data[m_pos++]; }
    std::uint16_t U16() {
        const std::uint8_t lo = U8();
        return static_cast<std::uint16_t>(lo | U8() << 8);
    }
    std::string Text(std::size_t n) {
        std::string s;
        while (n-- > 0 && !AtEnd()) {
            s += static_cast<char>(U8());
        }
        return s;
    }
    std::vector<BYTE> Bytes(std::size_t n) {
        n = std::min(n, Left());
        std::vector<BYTE> v(m_data + m_pos, m_data + m_pos + n);
        m_pos += n;
        return v;
    }

  private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

std::size_t FillModule(Input& in) {
    const std::size_t count = in.U8() % (kSlots + 1);
    for (std::size_t i = 0; i < kSlots; ++i) {
        ResourceEntry& e = g_slots[i];
        e = ResourceEntry{0, nullptr, 0, 0x0419, nullptr, 0};
        g_bytes[i].clear();
        g_typeNames[i].clear();
        if (i >= count) {
            continue; // type 0 with no name matches no query
        }
        e.typeId = in.U16();
        if (e.typeId == 0) {
            // The resource compiler stores named types in upper case.
            for (char c : in.Text(in.U8() % 8)) {
                g_typeNames[i] += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            e.typeName = g_typeNames[i].c_str();
        }
        e.nameId = in.U16();
        g_bytes[i] = in.Bytes(in.U16());
        e.data = g_bytes[i].data();
        e.size = static_cast<DWORD>(g_bytes[i].size());
    }
    return count;
}

bool IsSlot(HRSRC h) {
    for (const ResourceEntry& e : g_slots) {
        if (h == &e) {
            return true;
        }
    }
    return false;
}

void Lookup(HINSTANCE inst, LPCTSTR name, LPCTSTR type) {
    const HRSRC h = FindResource(inst, name, type);
    if (h == nullptr) {
        return;
    }
    FUZZ_CHECK(IsSlot(h));
    FUZZ_CHECK(IS_INTRESOURCE(name) && h->nameId == reinterpret_cast<std::uintptr_t>(name));
    FUZZ_CHECK(SizeofResource(inst, h) == h->size);
    const HGLOBAL bytes = LoadResource(inst, h);
    FUZZ_CHECK(bytes == h->data);
    FreeResource(bytes);
}

} // namespace

// The program's module, which the layer otherwise takes from the generated resource source.
const Module quillfenExecutableModule{g_slots, kSlots};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::size_t count = FillModule(in);
    const HINSTANCE inst = AfxGetInstanceHandle();
    for (int query = 0; query < kMaxQueries && in.Left() >= 6; ++query) {
        const std::uint8_t op = in.U8();
        const std::uint16_t nameId = in.U16();
        const std::uint16_t typeId = in.U16();
        const std::uint8_t extra = in.U8();
        const LPCTSTR name = MAKEINTRESOURCE(nameId);
        // A named type: "IMAGE", or one of the module's names in another case.
        std::string typeName = "image";
        if (count > 0 && extra % 2 != 0) {
            for (char c : g_typeNames[extra / 2 % count]) {
                typeName += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        }
        const LPCTSTR type = typeId != 0 ? MAKEINTRESOURCE(typeId) : typeName.c_str();
        switch (op % 6) {
        case 0:
            Lookup(inst, name, type);
            Lookup(nullptr, name, type);
            // A name that is a string is never a resource of this layer.
            FUZZ_CHECK(FindResource(inst, typeName.c_str(), type) == nullptr);
            break;
        case 1: {
            const int side = extra & 2 ? nameId % 97 : 0;
            const UINT imageType = extra & 1 ? typeId : IMAGE_BITMAP;
            const UINT flags = extra & 4 ? LR_LOADTRANSPARENT | LR_DEFAULTSIZE : 0;
            if (const HANDLE h = LoadImage(inst, name, imageType, side, side, flags)) {
                FUZZ_CHECK(DeleteObject(static_cast<HGDIOBJ>(h)) == TRUE);
            }
            break;
        }
        case 2:
            // Cursors and icons are kept per entry for the program's life, so only the first load
            // of a slot reads its bytes; fuzz_ico covers the reader itself.
            LoadCursor(inst, name);
            FUZZ_CHECK(LoadCursor(nullptr, name) ==
                       (name == IDC_ARROW ? SystemArrowCursor() : nullptr));
            break;
        case 3:
            LoadIcon(inst, name);
            break;
        case 4: {
            // A handle that is not exactly one of the entries is refused, not followed.
            const auto* base = reinterpret_cast<const char*>(g_slots);
            const std::size_t offset = nameId % (sizeof g_slots + 64);
            const auto h = reinterpret_cast<HRSRC>(base + offset);
            const bool entry = offset % sizeof(ResourceEntry) == 0 && offset < sizeof g_slots;
            FUZZ_CHECK(SizeofResource(inst, h) == (entry ? h->size : 0));
            FUZZ_CHECK(LoadResource(inst, h) == (entry ? h->data : nullptr));
            break;
        }
        case 5: {
            // A module that is not the program's knows no resources.
            const auto other = reinterpret_cast<HMODULE>(&g_bytes[0]);
            FUZZ_CHECK(FindResource(other, name, type) == nullptr);
            FUZZ_CHECK(SizeofResource(other, &g_slots[nameId % kSlots]) == 0);
            FUZZ_CHECK(LoadResource(other, &g_slots[nameId % kSlots]) == nullptr);
            FUZZ_CHECK(LoadImage(other, name, IMAGE_BITMAP, 0, 0, 0) == nullptr);
            FUZZ_CHECK(LoadCursor(other, name) == nullptr);
            break;
        }
        }
    }
    return 0;
}
