// A 32-bit pixel surface: blue, green, red and an unused byte per pixel, rows top to bottom.
// Its pixels are its own, or, for a window's frame, those of the backend's window surface.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class Surface {
  public:
    Surface() = default;
    Surface(int width, int height) { Resize(width, height); }
    // A surface on pixels kept elsewhere (a window surface): width x height pixels in rows of
    // pitch pixels, valid as long as those pixels are.
    static Surface Over(std::uint32_t* pixels, int width, int height, int pitch) {
        Surface s;
        s.m_data = pixels;
        s.m_width = width > 0 && pixels ? width : 0;
        s.m_height = s.m_width > 0 && height > 0 ? height : 0;
        s.m_pitch = pitch >= s.m_width ? pitch : s.m_width;
        return s;
    }
    // A copy has pixels of its own.
    Surface(const Surface& other) { *this = other; }
    Surface& operator=(const Surface& other) {
        if (this == &other)
            return *this;
        Resize(other.m_width, other.m_height);
        for (int y = 0; y < m_height; ++y)
            std::copy(other.Row(y), other.Row(y) + m_width, Row(y));
        return *this;
    }
    Surface(Surface&& other) noexcept { *this = std::move(other); }
    Surface& operator=(Surface&& other) noexcept {
        if (this == &other)
            return *this;
        m_pixels = std::move(other.m_pixels);
        m_data = other.m_data;
        m_width = other.m_width;
        m_height = other.m_height;
        m_pitch = other.m_pitch;
        other.m_pixels.clear();
        other.m_data = nullptr;
        other.m_width = other.m_height = other.m_pitch = 0;
        return *this;
    }

    // Black pixels of its own, of the given size.
    void Resize(int width, int height) {
        m_width = width > 0 ? width : 0;
        m_height = height > 0 ? height : 0;
        m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0);
        m_data = m_pixels.data();
        m_pitch = m_width;
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Stride() const { return m_pitch * 4; } // bytes per row
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    std::uint32_t* Row(int y) { return m_data + static_cast<std::ptrdiff_t>(y) * m_pitch; }
    const std::uint32_t* Row(int y) const {
        return m_data + static_cast<std::ptrdiff_t>(y) * m_pitch;
    }
    // A pixel as 0x00RRGGBB, which is the byte order blue, green, red, unused in memory.
    std::uint32_t At(int x, int y) const { return Row(y)[x]; }
    void Set(int x, int y, std::uint32_t pixel) { Row(y)[x] = pixel; }

    // Every row, each Stride() bytes long.
    std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(m_data); }
    const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(m_data); }
    std::size_t ByteSize() const {
        return static_cast<std::size_t>(m_pitch) * static_cast<std::size_t>(m_height) * 4;
    }

  private:
    std::vector<std::uint32_t> m_pixels; // own pixels; empty for a surface over others'
    std::uint32_t* m_data = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_pitch = 0; // pixels per row
};
