#include "platform/backend/frame_scaler.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int kBase = WindowScale::kBaseDpi;

// a and b of 0x00RRGGBB, b weighing weight / 256: red and blue in one multiplication, green in
// another.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t redBlue =
        (((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight + 0x800080) >> 8) & 0xFF00FF;
    const std::uint32_t green =
        (((a & 0x00FF00) * keep + (b & 0x00FF00) * weight + 0x008000) >> 8) & 0x00FF00;
    return redBlue | green;
}

// value * dpi / 96, rounded down or up.
int WindowFloor(int value, int dpi) {
    return value * dpi / kBase;
}
int WindowCeil(int value, int dpi) {
    return (value * dpi + kBase - 1) / kBase;
}

} // namespace

FrameScaler::FrameScaler(WindowScale scale, int width, int height)
    : m_scale(scale), m_layerWidth(std::max(0, width)), m_layerHeight(std::max(0, height)),
      m_width(scale.ToWindow(m_layerWidth)), m_height(scale.ToWindow(m_layerHeight)) {
    if (const int factor = scale.WholeFactor()) {
        m_upper.resize(static_cast<std::size_t>(m_layerWidth) * static_cast<std::size_t>(factor));
        return;
    }
    m_columns = Taps(scale, m_layerWidth, m_width);
    m_rows = Taps(scale, m_layerHeight, m_height);
    m_upper.resize(static_cast<std::size_t>(m_width));
    m_lower.resize(static_cast<std::size_t>(m_width));
}

std::vector<FrameScaler::Tap> FrameScaler::Taps(WindowScale scale, int layerLength,
                                                int windowLength) {
    // Window pixel x covers the frame from x * 96 / dpi to (x + 1) * 96 / dpi, less than one
    // frame pixel: all of one, or the end of one and the start of the next.
    const int dpi = scale.Dpi();
    std::vector<Tap> taps(static_cast<std::size_t>(windowLength));
    for (int x = 0; x < windowLength; ++x) {
        Tap& tap = taps[static_cast<std::size_t>(x)];
        tap.first = x * kBase / dpi;
        tap.next = std::min(tap.first + 1, layerLength - 1);
        const int intoNext = (x + 1) * kBase - (tap.first + 1) * dpi; // in 1 / dpi of a pixel
        if (intoNext > 0)
            tap.weight = static_cast<std::uint32_t>((intoNext * 256 + kBase / 2) / kBase);
    }
    return taps;
}

RECT FrameScaler::Cover(const RECT& r) const {
    const int left = std::max<int>(r.left, 0);
    const int top = std::max<int>(r.top, 0);
    const int right = std::min<int>(r.right, m_layerWidth);
    const int bottom = std::min<int>(r.bottom, m_layerHeight);
    if (left >= right || top >= bottom)
        return RECT{0, 0, 0, 0};
    // Every window pixel that covers a part of the rectangle, even one shared with a neighbour.
    const int dpi = m_scale.Dpi();
    return RECT{WindowFloor(left, dpi), WindowFloor(top, dpi),
                std::min(WindowCeil(right, dpi), m_width),
                std::min(WindowCeil(bottom, dpi), m_height)};
}

void FrameScaler::Show(const Surface& frame, const RECT& shown, std::uint32_t* out,
                       std::ptrdiff_t pitch) {
    if (shown.left >= shown.right || shown.top >= shown.bottom)
        return;
    if (m_scale.WholeFactor() != 0) {
        ShowWhole(frame, shown, out, pitch);
        return;
    }
    const int left = shown.left;
    const int right = shown.right;
    // The frame rows m_upper and m_lower hold, reduced; each is read by two or three window rows.
    int upperRow = -1;
    int lowerRow = -1;
    for (int y = shown.top; y < shown.bottom; ++y, out += pitch) {
        const Tap& tap = m_rows[static_cast<std::size_t>(y)];
        if (upperRow != tap.first) {
            if (lowerRow == tap.first) {
                std::swap(m_upper, m_lower);
                std::swap(upperRow, lowerRow);
            } else {
                ReduceRow(frame, tap.first, left, right, m_upper.data());
                upperRow = tap.first;
            }
        }
        if (tap.weight == 0) {
            std::memcpy(out, m_upper.data(), static_cast<std::size_t>(right - left) * 4);
            continue;
        }
        if (lowerRow != tap.next) {
            ReduceRow(frame, tap.next, left, right, m_lower.data());
            lowerRow = tap.next;
        }
        for (int i = 0; i < right - left; ++i)
            out[i] = Mix(m_upper[static_cast<std::size_t>(i)], m_lower[static_cast<std::size_t>(i)],
                         tap.weight);
    }
}

void FrameScaler::ReduceRow(const Surface& frame, int y, int left, int right,
                            std::uint32_t* out) const {
    const std::uint32_t* source = frame.Row(y);
    for (int x = left; x < right; ++x) {
        const Tap& tap = m_columns[static_cast<std::size_t>(x)];
        out[x - left] = tap.weight == 0 ? source[tap.first]
                                        : Mix(source[tap.first], source[tap.next], tap.weight);
    }
}

void FrameScaler::ShowWhole(const Surface& frame, const RECT& shown, std::uint32_t* out,
                            std::ptrdiff_t pitch) {
    const int s = m_scale.WholeFactor();
    // The frame's columns under the rectangle, each made s pixels once a row, and the
    // rectangle's part of them copied to each of the row's s window rows.
    const int first = shown.left / s;
    const int last = (shown.right + s - 1) / s;
    const int offset = shown.left - first * s;
    const auto rowBytes = static_cast<std::size_t>(shown.right - shown.left) * 4;
    for (int y = shown.top; y < shown.bottom; ++y, out += pitch) {
        const std::uint32_t* source = frame.Row(y / s);
        if (s == 1) {
            std::memcpy(out, source + shown.left, rowBytes);
            continue;
        }
        if (y == shown.top || y % s == 0) {
            for (int i = first; i < last; ++i)
                std::fill_n(m_upper.begin() + (i - first) * s, s, source[i]);
        }
        std::memcpy(out, m_upper.data() + offset, rowBytes);
    }
}
