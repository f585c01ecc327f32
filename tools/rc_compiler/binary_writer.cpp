/*
 * Builds binary data by appending to one buffer, with wider values split into bytes, low byte
 * first.
 */
#include "tools/rc_compiler/binary_writer.h"

#include "platform/core/cp1251.h"

void BinaryWriter::Word(std::uint16_t v) {
    Byte(static_cast<std::uint8_t>(v & 0xFF));
    Byte(static_cast<std::uint8_t>(v >> 8));
}

void BinaryWriter::Dword(std::uint32_t v) {
    Word(static_cast<std::uint16_t>(v & 0xFFFF));
    Word(static_cast<std::uint16_t>(v >> 16));
}

void BinaryWriter::WideString(std::string_view cp1251) {
    for (char c : cp1251) {
        Word(static_cast<std::uint16_t>(cp1251::ToUnicode(static_cast<unsigned char>(c))));
    }
    Word(0);
}

// Counts from the start of this buffer: a size of 6 gains two zero bytes, 8 gains none.
void BinaryWriter::AlignTo4() {
    while (m_bytes.size() % 4 != 0) {
        Byte(0);
    }
}

void BinaryWriter::Append(const std::vector<std::uint8_t>& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

// offset + 1 must lie below Size(), as the buffer does not grow here.
void BinaryWriter::PatchWord(std::size_t offset, std::uint16_t v) {
    m_bytes[offset] = static_cast<std::uint8_t>(v & 0xFF);
    m_bytes[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}
