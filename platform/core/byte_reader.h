// Little-endian reads from a byte range. Callers check Has() before reading, so no read
// strays past the end of a damaged resource.
#pragma once

#include <cstddef>
#include <cstdint>

class ByteReader {
  public:
    ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    // True when count bytes from offset lie within the range; safe against overflow.
    bool Has(std::size_t offset, std::size_t count) const {
        return m_data != nullptr && offset <= m_size && count <= m_size - offset;
    }
    std::size_t Size() const { return m_size; }
    const std::uint8_t* At(std::size_t offset) const { return m_data + offset; }

    std::uint8_t U8(std::size_t offset) const { return m_data[offset]; }
    std::uint16_t U16(std::size_t offset) const {
        return static_cast<std::uint16_t>(m_data[offset] | m_data[offset + 1] << 8);
    }
    std::uint32_t U32(std::size_t offset) const {
        return static_cast<std::uint32_t>(U16(offset)) | static_cast<std::uint32_t>(U16(offset + 2))
                                                             << 16;
    }
    std::int16_t I16(std::size_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
    std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }

  private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};
