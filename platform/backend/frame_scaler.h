// The layer's frame as a window shows it, enlarged by a WindowScale. By a whole factor every
// pixel becomes a block of pixels. By a fraction the frame is, in effect, enlarged by whole
// pixels to the next whole factor and reduced from there by averaging: each window pixel is
// the mean of the frame pixels it covers, weighted by how much of it each covers. Since the
// window is larger, a window pixel covers at most two frame pixels each way, so an edge of the
// pixel art blends over one window pixel at most and stays sharp.
#pragma once

#include "platform/backend/window_scale.h"
#include "platform/core/win_types.h"
#include "platform/gfx/surface.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class FrameScaler {
  public:
    FrameScaler() = default;
    // For a frame of width x height layer pixels.
    FrameScaler(WindowScale scale, int width, int height);

    WindowScale Scale() const { return m_scale; }
    int Width() const { return m_width; } // of the window
    int Height() const { return m_height; }

    // The window's pixels that show any pixel of the frame's rectangle r, inside the window;
    // empty when there are none. At a fraction this takes in the pixels the rectangle shares
    // with its neighbours, so that rectangles shown one by one leave no seams.
    RECT Cover(const RECT& r) const;
    // Writes the window's rectangle shown, which lies inside the window, from frame: the
    // rectangle's top-left pixel to out, rows pitch pixels apart.
    void Show(const Surface& frame, const RECT& shown, std::uint32_t* out, std::ptrdiff_t pitch);

  private:
    // Where a window column (or row) reads the frame: first, and next with weight / 256.
    struct Tap {
        int first = 0;
        int next = 0;
        std::uint32_t weight = 0;
    };
    static std::vector<Tap> Taps(WindowScale scale, int layerLength, int windowLength);
    void ShowWhole(const Surface& frame, const RECT& shown, std::uint32_t* out,
                   std::ptrdiff_t pitch);
    // Row y of the frame, reduced to the window's columns left to right.
    void ReduceRow(const Surface& frame, int y, int left, int right, std::uint32_t* out) const;

    WindowScale m_scale;
    int m_layerWidth = 0;
    int m_layerHeight = 0;
    int m_width = 0;
    int m_height = 0;
    std::vector<Tap> m_columns; // at a fraction only
    std::vector<Tap> m_rows;
    // At a fraction, one reduced row of each frame row a window row reads; at a whole factor,
    // the row being repeated.
    std::vector<std::uint32_t> m_upper;
    std::vector<std::uint32_t> m_lower;
};
