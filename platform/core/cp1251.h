// Code page 1251 texts written as readable UTF-8 in the source: "Квиллфен"_cp1251 is converted
// while compiling and yields a pointer to static, null-terminated 1251 bytes. A character that
// code page 1251 lacks, or malformed UTF-8, fails the build.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace cp1251 {

// The characters of bytes 0x80 ... 0xBF (0 where the code page has none: 0x98); bytes below
// 0x80 are ASCII and 0xC0 ... 0xFF are U+0410 ... U+044F in order.
inline constexpr std::array<char16_t, 64> kHighTable = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// The character of a 1251 byte; 0 for the one byte without a character.
constexpr char32_t ToUnicode(unsigned char b) {
    if (b < 0x80)
        return b;
    if (b >= 0xC0)
        return 0x0410 + (b - 0xC0);
    return kHighTable[b - 0x80];
}

// The 1251 byte of a character; -1 if the code page lacks it.
constexpr int FromUnicode(char32_t c) {
    if (c < 0x80)
        return static_cast<int>(c);
    if (c >= 0x0410 && c <= 0x044F)
        return static_cast<int>(0xC0 + (c - 0x0410));
    for (std::size_t i = 0; i < kHighTable.size(); ++i)
        if (kHighTable[i] != 0 && kHighTable[i] == c)
            return static_cast<int>(0x80 + i);
    return -1;
}

template <std::size_t N> struct Utf8Literal {
    char bytes[N];
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            bytes[i] = s[i];
    }
};

// Throwing while compiling is what makes a bad literal a build error.
template <std::size_t N> consteval std::array<char, N> Convert(const Utf8Literal<N>& s) {
    std::array<char, N> out{};
    std::size_t o = 0;
    for (std::size_t i = 0; i + 1 < N;) {
        const auto lead = static_cast<unsigned char>(s.bytes[i]);
        const std::size_t len = lead < 0x80           ? 1
                                : (lead >> 5) == 0x06 ? 2
                                : (lead >> 4) == 0x0E ? 3
                                : (lead >> 3) == 0x1E ? 4
                                                      : 0;
        if (len == 0 || i + len >= N)
            throw "malformed UTF-8 in a _cp1251 literal";
        char32_t c = lead & (0x7F >> (len == 1 ? 0 : len));
        for (std::size_t k = 1; k < len; ++k) {
            const auto cont = static_cast<unsigned char>(s.bytes[i + k]);
            if ((cont >> 6) != 2)
                throw "malformed UTF-8 in a _cp1251 literal";
            c = (c << 6) | (cont & 0x3F);
        }
        const int b = FromUnicode(c);
        if (b < 0)
            throw "character outside code page 1251 in a _cp1251 literal";
        out[o++] = static_cast<char>(b);
        i += len;
    }
    return out;
}

template <Utf8Literal S> inline constexpr std::array<char, sizeof(S.bytes)> kConverted = Convert(S);

} // namespace cp1251

template <cp1251::Utf8Literal S> constexpr const char* operator""_cp1251() {
    return cp1251::kConverted<S>.data();
}

// For the desktop's title and for test output; a byte without a character becomes U+FFFD.
std::string Cp1251ToUtf8(std::string_view text);
