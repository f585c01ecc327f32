/*
 * Turns code page 1251 bytes into UTF-8, one to three bytes for each.
 */
#include "platform/core/cp1251.h"

std::string Cp1251ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char byte : text) {
        char32_t c = cp1251::ToUnicode(static_cast<unsigned char>(byte));
        // A zero byte is a real character and stays; zero for another byte means none exists, so
        // 0x98 becomes EF BF BD.
        if (c == 0 && byte != 0)
            c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}
