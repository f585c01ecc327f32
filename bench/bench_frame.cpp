// What the player waits for in the real game window: a click from the input event to the painted
// and presented pixels (a miss early and late in a game, a sinking, a move of the placement
// preview), and a repaint of the whole window, next to the yardstick of them all, a plain copy
// of the whole frame; and the player backends' scaling of what a click changed, at a whole
// factor and at the fractions between. The window is shown on the headless backend, or with --x11
// through SDL2 in the X server of DISPLAY; input always comes through the layer's one entry for
// events.
#include "app/dialog_layout.h"
#include "app/game_app.h"
#include "bench/event_timer.h"
#include "board/field.h"
#include "platform/backend/frame_scaler.h"
#include "platform/backend/sdl2/sdl2_backend.h"
#include "platform/program/headless_driver.h"
#include "platform/window/window_node.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

CGameApp theApp;

namespace {

constexpr int FRAME_WIDTH = 480;
constexpr int FRAME_HEIGHT = 325;

bool g_onX11 = false;

// With --x11: SDL's video, opened once for the process (each game would open a connection to
// the server that SDL does not give back), on the first game's UI thread; the games' UI threads
// take turns, so only one of them ever calls it at a time.
Sdl2Backend* X11Backend() {
    static std::unique_ptr<Sdl2Backend> sdl;
    if (!sdl) {
        std::string error;
        sdl = Sdl2Backend::Open(error);
        if (!sdl)
            std::fprintf(stderr, "bench_frame: %s\n", error.c_str());
    }
    return sdl.get();
}

struct Ship {
    int nRow, nCol, nLen, nDir;
};

// A whole fleet that leaves open water in every row.
constexpr Ship FLEET[] = {
    {9, 6, 4, DIR_RIGHT}, {0, 0, 3, DIR_DOWN},  {0, 9, 3, DIR_DOWN},  {5, 0, 2, DIR_RIGHT},
    {2, 4, 2, DIR_RIGHT}, {6, 5, 2, DIR_DOWN},  {4, 7, 1, DIR_RIGHT}, {0, 3, 1, DIR_RIGHT},
    {7, 2, 1, DIR_RIGHT}, {9, 0, 1, DIR_RIGHT},
};

CFieldModel Board(int nKind, bool bFleet) {
    CFieldModel model;
    model.SetKind(nKind);
    if (bFleet) {
        for (const Ship& ship : FLEET) {
            if (!model.TryPlaceShip(ship.nCol * CELL_PX, ship.nRow * CELL_PX, ship.nLen, ship.nDir))
                throw std::logic_error("the benchmark's fleet does not fit");
        }
    }
    return model;
}

// Late in a game: every ship sunk but the last one-deck ship, so that nineteen decks show the
// hit marker, and twenty misses.
CFieldModel LateBoard() {
    CFieldModel model = Board(KIND_ENEMY, true);
    for (int r = 0; r < BOARD_CELLS; ++r)
        for (int c = 0; c < BOARD_CELLS; ++c)
            if (model.GetCell(r, c) == CELL_DECK && !(r == 9 && c == 0))
                model.Fire(r, c);
    int nMisses = 0;
    for (int r = 0; r < BOARD_CELLS && nMisses < 20; ++r)
        for (int c = 0; c < BOARD_CELLS && nMisses < 20; c += 2)
            if (model.GetCell(r, c) == CELL_EMPTY && model.Fire(r, c).outcome == SHOT_MISS)
                ++nMisses;
    return model;
}

// The cells of a board that a shot would miss.
std::vector<POINT> OpenWater(const CFieldModel& model) {
    std::vector<POINT> cells;
    for (int r = 0; r < BOARD_CELLS; ++r)
        for (int c = 0; c < BOARD_CELLS; ++c)
            if (model.GetCell(r, c) == CELL_EMPTY || model.GetCell(r, c) == CELL_GUARD)
                cells.push_back(POINT{c, r});
    return cells;
}

BackendEvent Mouse(BackendEvent::Type type, POINT origin, POINT cell, int button = 1) {
    BackendEvent e{type};
    e.x = origin.x + cell.x * CELL_PX + CELL_PX / 2;
    e.y = origin.y + cell.y * CELL_PX + CELL_PX / 2;
    e.button = button;
    return e;
}

// The game as the player starts it, its boards at hand.
class Game {
  public:
    Game() {
        m_timer.Connect(CurrentBackend());
        SetCurrentBackend(&m_timer);
        m_driver.Start([this] {
            if (g_onX11) {
                Sdl2Backend* sdl = X11Backend();
                if (!sdl)
                    return 1;
                m_timer.ShowOn(*sdl);
            }
            char name[] = "quillfen";
            char* argv[] = {name, nullptr};
            return AfxWinMain(1, argv);
        });
        if (!theApp.m_pMainWnd)
            throw std::runtime_error("the game's window did not open");
        m_dialog = theApp.m_pMainWnd;
        m_own = FieldAt(OWN_BOARD_ORIGIN);
        m_enemy = FieldAt(ENEMY_BOARD_ORIGIN);
    }
    ~Game() {
        // The dialog ends as the player ends it, while the timer still stands.
        BackendEvent escape{BackendEvent::Type::Key};
        escape.key = VK_ESCAPE;
        m_driver.Run([this, escape] { m_timer.Queue(escape); });
    }

    // On the UI thread: setup, then the queued events, timed; answers their seconds.
    template <class Setup> double Timed(Setup&& setup) {
        m_driver.Run(std::forward<Setup>(setup));
        return m_timer.TakeSeconds();
    }
    void Click(POINT origin, POINT cell) {
        m_timer.Queue(Mouse(BackendEvent::Type::ButtonDown, origin, cell));
        m_timer.Queue(Mouse(BackendEvent::Type::ButtonUp, origin, cell));
    }
    void Move(POINT origin, POINT cell) {
        m_timer.Queue(Mouse(BackendEvent::Type::MouseMove, origin, cell));
    }
    int MainWindow() const { return m_timer.MainWindow(); }
    std::vector<RECT> TakePresented() { return m_timer.TakePresented(); }
    void Run(std::function<void()> code) { m_driver.Run(std::move(code)); }

    CWnd& Dialog() const { return *m_dialog; }
    CField& Own() const { return *m_own; }
    CField& Enemy() const { return *m_enemy; }
    // Replaces a board's rules and cells, as if its game had gone that way.
    static void SetBoard(CField& field, const CFieldModel& model) {
        static_cast<CFieldModel&>(field) = model;
    }

  private:
    CField* FieldAt(POINT topLeft) const {
        for (WindowNode* child : NodeOf(m_dialog->m_hWnd)->children) {
            if (child->rect.left == topLeft.x && child->rect.top == topLeft.y)
                if (auto* field = dynamic_cast<CField*>(child->wnd))
                    return field;
        }
        throw std::runtime_error("no board at its place");
    }

    EventTimer m_timer; // outlives the driver, which winds the UI down
    HeadlessDriver m_driver;
    CWnd* m_dialog = nullptr;
    CField* m_own = nullptr;
    CField* m_enemy = nullptr;
};

// Misses at every open cell of the board in turn, the board set anew when all are shot.
void Misses(benchmark::State& state, const CFieldModel& board) {
    Game game;
    const std::vector<POINT> cells = OpenWater(board);
    std::size_t next = cells.size();
    for (auto _ : state) {
        state.SetIterationTime(game.Timed([&] {
            if (next == cells.size()) {
                Game::SetBoard(game.Enemy(), board);
                next = 0;
            }
            game.Click(ENEMY_BOARD_ORIGIN, cells[next++]);
        }));
    }
}

void BM_MissEarly(benchmark::State& state) {
    Misses(state, Board(KIND_ENEMY, false));
}

void BM_MissLate(benchmark::State& state) {
    Misses(state, LateBoard());
}

// The last deck of the four-deck ship: the ship, its markers and the water around it change.
void BM_Sinking(benchmark::State& state) {
    Game game;
    CFieldModel board = Board(KIND_ENEMY, true);
    for (int c = 6; c < 9; ++c)
        board.Fire(9, c);
    for (auto _ : state) {
        state.SetIterationTime(game.Timed([&] {
            Game::SetBoard(game.Enemy(), board);
            game.Click(ENEMY_BOARD_ORIGIN, POINT{9, 9});
        }));
    }
}

// The four-deck preview on the own board, one row down and back.
void BM_PreviewMove(benchmark::State& state) {
    Game game;
    game.Run([&] { game.Own().Command(FC_START_PLACEMENT, 0); });
    int nRow = 4;
    for (auto _ : state) {
        nRow = nRow == 4 ? 5 : 4;
        state.SetIterationTime(game.Timed([&] { game.Move(OWN_BOARD_ORIGIN, POINT{2, nRow}); }));
    }
}

// The whole window painted and presented, late in a game on both boards.
void BM_FullRepaint(benchmark::State& state) {
    Game game;
    game.Run([&] {
        Game::SetBoard(game.Own(), Board(KIND_OWN, true));
        Game::SetBoard(game.Enemy(), LateBoard());
    });
    for (auto _ : state) {
        double seconds = 0;
        game.Run([&] {
            const auto start = std::chrono::steady_clock::now();
            game.Dialog().Invalidate(TRUE);
            game.Dialog().UpdateWindow();
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        state.SetIterationTime(seconds);
    }
}

// The backend's part alone: the whole frame shown, with nothing painted.
void BM_PresentWhole(benchmark::State& state) {
    Game game;
    const int window = game.MainWindow();
    for (auto _ : state) {
        double seconds = 0;
        game.Run([&] {
            const auto start = std::chrono::steady_clock::now();
            CurrentBackend().Present(window, {RECT{0, 0, FRAME_WIDTH, FRAME_HEIGHT}});
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        state.SetIterationTime(seconds);
    }
}

// The backend's scaling alone: the rectangles an early miss presents, enlarged to the density
// of state.range(0) dots per inch from the frame the miss left.
void BM_ScaleClick(benchmark::State& state) {
    Game game;
    game.Run([&] {
        game.TakePresented();
        game.Click(ENEMY_BOARD_ORIGIN, POINT{4, 4});
    });
    std::vector<RECT> changed;
    Surface frame;
    game.Run([&] {
        changed = game.TakePresented();
        frame = *CurrentBackend().Frame(game.MainWindow());
    });
    if (changed.empty())
        throw std::runtime_error("the miss presented nothing");
    FrameScaler scaler(WindowScale(static_cast<int>(state.range(0))), frame.Width(),
                       frame.Height());
    Surface window(scaler.Width(), scaler.Height());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const RECT& r : changed) {
            const RECT shown = scaler.Cover(r);
            scaler.Show(frame, shown, window.Row(shown.top) + shown.left, window.Stride() / 4);
        }
        benchmark::ClobberMemory();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// The yardstick: one plain copy of a whole frame.
void BM_FrameCopy(benchmark::State& state) {
    const std::size_t bytes = std::size_t{FRAME_WIDTH} * FRAME_HEIGHT * 4;
    std::vector<std::uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

} // namespace

BENCHMARK(BM_FrameCopy)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MissEarly)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MissLate)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sinking)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreviewMove)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentWhole)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleClick)
    ->ArgName("dpi")
    ->Arg(192)
    ->Arg(120)
    ->Arg(144)
    ->Arg(168)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Our one flag, taken out before the library reads its own.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--x11") == 0)
            g_onX11 = true;
        else
            args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
