// Little-endian byte output for the binary forms of resources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class BinaryWriter {
  public:
    void Byte(std::uint8_t v) { m_bytes.push_back(v); }
    void Word(std::uint16_t v);
    void Dword(std::uint32_t v);
    // A text of the script's code page, 1251, as UTF-16 with its terminating zero.
    void WideString(std::string_view cp1251);
    void AlignTo4();
    void Append(const std::vector<std::uint8_t>& bytes);
    // Overwrites a WORD written earlier, for lengths known only later.
    void PatchWord(std::size_t offset, std::uint16_t v);

    std::size_t Size() const { return m_bytes.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

  private:
    std::vector<std::uint8_t> m_bytes;
};
