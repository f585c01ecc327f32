// The board's input paths, from the injected event to the presented pixels, against a repaint
// of the whole board. Each figure includes the hand-over to the UI thread and back, measured on
// its own by the empty round trip; the UI works on its own thread, so the figures are wall time.
#include "app/dialog_layout.h"
#include "board/field.h"
#include "platform/program/headless_driver.h"
#include "platform/window/cdialog.h"

#include <benchmark/benchmark.h>

namespace {

class BenchDialog : public CDialog {
  public:
    BenchDialog() : CDialog(102) {}
    CField m_own;
    CField m_enemy;

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_own.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, OWN_BOARD_RECT, this);
        m_own.SetKind(KIND_OWN);
        m_enemy.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, ENEMY_BOARD_RECT, this);
        m_enemy.SetKind(KIND_ENEMY);
        m_own.BuildBackground(this);
        m_enemy.BuildBackground(this);
        return TRUE;
    }
};

// The game window with both boards. The enemy board holds no ships, so that every click on
// open water is a miss and no congratulation box ever opens.
struct Scene {
    Scene() {
        driver.Start([this] { return dlg.DoModal(); });
        driver.Run([this] { dlg.m_own.Command(FC_START_PLACEMENT, 0); });
    }
    void ClearEnemy() {
        for (int r = 0; r < BOARD_CELLS; ++r)
            for (int c = 0; c < BOARD_CELLS; ++c)
                dlg.m_enemy.SetCell(r, c, CELL_EMPTY);
    }
    BenchDialog dlg;
    HeadlessDriver driver;
};

int CellCentre(int nOrigin, int nCell) {
    return nOrigin + nCell * CELL_PX + CELL_PX / 2;
}

void BM_ClickOnEnemyBoard(benchmark::State& state) {
    Scene scene;
    int nCell = 0;
    for (auto _ : state) {
        if (nCell == BOARD_CELLS * BOARD_CELLS) {
            // Every cell is shot: open water again, so that each click is carried out.
            state.PauseTiming();
            scene.ClearEnemy();
            nCell = 0;
            state.ResumeTiming();
        }
        scene.driver.Click(CellCentre(ENEMY_BOARD_ORIGIN.x, nCell % BOARD_CELLS),
                           CellCentre(ENEMY_BOARD_ORIGIN.y, nCell / BOARD_CELLS));
        ++nCell;
    }
    scene.driver.TakePresents();
}

void BM_PreviewMove(benchmark::State& state) {
    Scene scene;
    int nRow = 4;
    for (auto _ : state) {
        nRow = nRow == 4 ? 5 : 4; // the four-deck preview moves a row and back
        scene.driver.MouseMove(CellCentre(OWN_BOARD_ORIGIN.x, 2),
                               CellCentre(OWN_BOARD_ORIGIN.y, nRow));
    }
    scene.driver.TakePresents();
}

void BM_FullBoardRepaint(benchmark::State& state) {
    Scene scene;
    // Every kind of mark: misses, a sunk ship in its cleared ring, a hit.
    CField& enemy = scene.dlg.m_enemy;
    for (int i = 0; i < 40; ++i)
        enemy.SetCell(3 + i / 10, i % 10, CELL_MISS);
    for (int c = 0; c < 5; ++c) {
        enemy.SetCell(0, c, c < 4 ? CELL_SUNK : CELL_CLEARED);
        enemy.SetCell(1, c, CELL_CLEARED);
    }
    enemy.SetCell(8, 8, CELL_HIT);
    for (auto _ : state)
        scene.driver.Run([&scene] { scene.dlg.m_enemy.Invalidate(); });
    scene.driver.TakePresents();
}

void BM_EmptyRoundTrip(benchmark::State& state) {
    Scene scene;
    for (auto _ : state)
        scene.driver.Run([] {});
}

} // namespace

BENCHMARK(BM_ClickOnEnemyBoard)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PreviewMove)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FullBoardRepaint)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_EmptyRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
