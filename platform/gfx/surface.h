// A 32-bit pixel surface: blue, green, red and an unused byte per pixel, rows top to bottom.
#pragma once

#include <cstdint>
#include <vector>

class Surface {
  public:
    Surface() = default;
    Surface(int width, int height) { Resize(width, height); }

    void Resize(int width, int height) {
        m_width = width > 0 ? width : 0;
        m_height = height > 0 ? height : 0;
        m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0);
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Stride() const { return m_width * 4; } // bytes per row
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    std::uint32_t* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    const std::uint32_t* Row(int y) const {
        return m_pixels.data() + static_cast<std::size_t>(y) * m_width;
    }
    // A pixel as 0x00RRGGBB, which is the byte order blue, green, red, unused in memory.
    std::uint32_t At(int x, int y) const { return Row(y)[x]; }
    void Set(int x, int y, std::uint32_t pixel) { Row(y)[x] = pixel; }

    std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(m_pixels.data()); }
    const std::uint8_t* Bytes() const {
        return reinterpret_cast<const std::uint8_t*>(m_pixels.data());
    }
    std::size_t ByteSize() const { return m_pixels.size() * 4; }

  private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};
