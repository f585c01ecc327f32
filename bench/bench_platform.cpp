// The layer's paint path on the headless backend: a whole repaint of a dialog with the game's
// children, and one invalidated 20x20 cell, each from the invalidation to the presented pixels.
// Each reports vs_copy: its time over that of a plain copy of the same bytes, measured in the
// same run.
#include "app/dialog_layout.h"
#include "platform/gfx/cbitmap.h"
#include "platform/gfx/cbrush.h"
#include "platform/gfx/cdc.h"
#include "platform/program/headless_driver.h"
#include "platform/window/cdialog.h"
#include "platform/window/cpaint_dc.h"
#include "platform/window/cstatic.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A child that fills its client with one colour, as a stand-in for the game's controls.
class Panel : public CStatic {
  public:
    void OnPaint() {
        CPaintDC dc(this);
        RECT client;
        GetClientRect(&client);
        CBrush brush(RGB(40, 90, 160));
        dc.FillRect(&client, &brush);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Panel, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

// The game's dialog shape: its background copied from a memory bitmap, and eight children at
// the game's rectangles.
class BenchDialog : public CDialog {
  public:
    BenchDialog() : CDialog(102) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        const RECT rects[] = {OWN_BOARD_RECT,    OWN_COLUMNS_RECT,      OWN_ROWS_RECT,
                              ENEMY_BOARD_RECT,  ENEMY_COLUMNS_RECT,    ENEMY_ROWS_RECT,
                              SHIPS_BUTTON_RECT, ONE_PLAYER_BUTTON_RECT};
        for (const RECT& r : rects) {
            m_children.push_back(std::make_unique<Panel>());
            m_children.back()->Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, r, this);
        }
        RECT client;
        GetClientRect(&client);
        CDC* dc = GetDC();
        m_back.CreateCompatibleDC(dc);
        m_bitmap.CreateCompatibleBitmap(dc, client.right, client.bottom);
        ReleaseDC(dc);
        m_old = m_back.SelectObject(&m_bitmap);
        CBrush sea(RGB(20, 60, 120));
        m_back.FillRect(&client, &sea);
        return TRUE;
    }
    void OnPaint() {
        CPaintDC dc(this);
        const RECT& r = dc.m_ps.rcPaint;
        dc.BitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, &m_back, r.left, r.top,
                  SRCCOPY);
    }
    ~BenchDialog() override { m_back.SelectObject(m_old); }

    std::vector<std::unique_ptr<Panel>> m_children;
    CDC m_back;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BenchDialog, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

// Seconds per copy of a w x h block of 32-bit pixels between two 480 x 325 frames.
double CopySeconds(int w, int h) {
    Surface from(480, 325);
    Surface to(480, 325);
    constexpr int kRounds = 20000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
        for (int y = 0; y < h; ++y)
            std::memcpy(to.Row(y), from.Row(y), static_cast<std::size_t>(w) * 4);
        benchmark::DoNotOptimize(to.Bytes());
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count() / kRounds;
}

// Runs the benchmark loop on the UI thread: invalidate an area of a window (-1: the dialog, else
// one of its children) and UpdateWindow, each time.
void PaintLoop(benchmark::State& state, int child, const RECT* area, int w, int h) {
    HeadlessDriver driver;
    BenchDialog* dialog = nullptr;
    driver.Start([&dialog] {
        BenchDialog dlg;
        dialog = &dlg;
        dlg.DoModal();
    });
    double seconds = 0;
    driver.Run([&] {
        CWnd* target = dialog;
        if (child >= 0)
            target = dialog->m_children[static_cast<std::size_t>(child)].get();
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            target->InvalidateRect(area);
            target->UpdateWindow();
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    const double perIteration = seconds / static_cast<double>(state.iterations());
    state.counters["vs_copy"] = perIteration / CopySeconds(w, h);
    driver.Key(VK_ESCAPE);
}

void BM_FullRepaint(benchmark::State& state) {
    PaintLoop(state, -1, nullptr, 480, 325);
}

void BM_OneCell(benchmark::State& state) {
    const RECT cell{40, 40, 60, 60};
    PaintLoop(state, 3, &cell, 20, 20); // the computer's board
}

BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneCell)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
