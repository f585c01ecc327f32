// The computer's shooting, level by level, against three kinds of fleet: how many shots it takes
// to sink a whole fleet, and the processor time of a shot.
//
//   bench_opponent [--games N] [--levels easy,normal,hard] [--kinds own,uniform,border]
//                  [--threads N]
//
// Fleets: "own layout" is the game's own random layout; "uniform", every legal fleet equally
// likely (each ship at random among all its places, the whole fleet again at the first clash);
// "border", the same with every ship of two decks or more lying along the board's edge. Each
// game runs on one thread; the threads share the fleets.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "board/field_model.h"
#include "opponent/board_knowledge.h"
#include "opponent/cell_set.h"
#include "opponent/opponent.h"
#include "opponent/random_source.h"
#include "opponent/ship_placements.h"

namespace {

using Fleet = std::vector<CCellSet>; // the ships, each as its cells

struct Level {
    const char* name;
    OpponentLevel level;
    double target[3]; // mean shots, by kind of fleet; 0 for none
};

constexpr Level LEVELS[] = {
    {"easy", OpponentLevel::Easy, {67.0, 67.0, 0}},
    {"normal", OpponentLevel::Normal, {59.5, 59.5, 0}},
    {"hard", OpponentLevel::Hard, {55.5, 56.0, 57.5}},
};
// KINDS, KIND_OPTIONS and Level::target share one index, which main also uses to pick the fleet
// generator, so their orders must change together.
constexpr const char* KINDS[] = {"own layout", "uniform", "border"};
constexpr const char* KIND_OPTIONS[] = {"own", "uniform", "border"};
// These two limits bind the hard level alone: the first its time averaged over all shots, the
// second its slowest single shot.
constexpr double HARD_MEAN_MS = 2.0;
constexpr double HARD_WORST_MS = 20.0;
constexpr int FLEET_LENGTHS[] = {4, 3, 3, 2, 2, 2, 1, 1, 1, 1};

// Reads the ships back from the finished board as connected groups of decks, which works because
// ships never touch. std::srand sets state shared by the whole process, so main builds all fleets
// before PlayAll starts its threads.
Fleet OwnLayout(unsigned seed) {
    CFieldModel board;
    std::srand(seed);
    board.PlaceFleet();
    CCellSet decks;
    for (int nCell = 0; nCell < CCellSet::CELLS; ++nCell)
        if (board.GetCell(nCell / CCellSet::SIDE, nCell % CCellSet::SIDE) == CELL_DECK)
            decks.Add(nCell);
    Fleet fleet;
    while (!decks.Empty()) {
        CCellSet ship = CCellSet::Of(decks.First());
        // Grows the ship from one deck until a pass adds nothing. From the end of a four-deck ship
        // the set goes 1, 2, 3, 4 cells, and the next pass, still 4, ends the loop.
        for (CCellSet grown = ship.Widened() & decks; grown != ship; grown = ship.Widened() & decks)
            ship = grown;
        decks -= ship;
        fleet.push_back(ship);
    }
    return fleet;
}

// Each ship among the places allowed for its length, all equally likely, until a whole fleet
// stands without two ships touching.
Fleet RandomFleet(CRandomSource& random, bool bBorder) {
    const CShipPlacements& placements = CShipPlacements::Get();
    CCellSet edge;
    for (int nCell = 0; nCell < CCellSet::CELLS; ++nCell) {
        const int nRow = nCell / CCellSet::SIDE, nCol = nCell % CCellSet::SIDE;
        if (nRow == 0 || nCol == 0 || nRow == CCellSet::SIDE - 1 || nCol == CCellSet::SIDE - 1)
            edge.Add(nCell);
    }
    ShipPlaces allowed[CBoardKnowledge::LONGEST_SHIP + 1];
    // Index 0 stays unused, so that a length is its own index. One-deck ships keep the whole board
    // even when bBorder is set.
    for (int nLen = 1; nLen <= CBoardKnowledge::LONGEST_SHIP; ++nLen)
        allowed[nLen] = placements.Find(nLen, bBorder && nLen > 1 ? edge : CCellSet::All(), {}, {});
    // Starting over completely keeps the draw even: each legal fleet can come up in 1! * 2! * 3! *
    // 4! = 288 ways, by swapping ships of equal length. Redrawing only the clashing ship would
    // favour some fleets over others.
    for (;;) {
        Fleet fleet;
        CCellSet rings;
        for (int nLen : FLEET_LENGTHS) {
            const int nPlace =
                allowed[nLen].Nth(static_cast<int>(random.Below(allowed[nLen].Count())));
            if (placements.Cells(nPlace).Intersects(rings))
                break;
            fleet.push_back(placements.Cells(nPlace));
            rings |= placements.Ring(nPlace);
        }
        // A clash leaves the inner loop early with a short fleet, so a full count is the proof
        // that no ship was refused.
        if (fleet.size() == std::size(FLEET_LENGTHS))
            return fleet;
    }
}

// Processor time of the calling thread alone, so waiting for a core or work in other threads does
// not count. Only differences between two readings on the same thread mean anything.
double ThreadMs() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Game {
    int nShots = 0;
    double ms = 0;      // all its shots
    double worstMs = 0; // its slowest shot
};

// Plays referee for one opponent: each NextShot is answered by exactly one Report before the next
// is asked for. The result depends on level, fleet and seed, apart from the times.
Game Play(OpponentLevel level, const Fleet& fleet, std::uint32_t seed) {
    auto opponent = MakeOpponent(level, seed);
    Fleet afloat = fleet;
    CCellSet struck;
    Game game;
    while (!afloat.empty() && game.nShots < CCellSet::CELLS) {
        const double start = ThreadMs();
        const OpponentCell shot = opponent->NextShot();
        const int nCell = CBoardKnowledge::IndexOf(shot);
        // A repeated shot ends the whole process, even from a worker thread, since it would spoil
        // the shot counts.
        if (struck.Has(nCell)) {
            std::fprintf(stderr, "bench_opponent: a second shot at %d,%d\n", shot.row, shot.col);
            std::exit(1);
        }
        // The shot must be in struck before the sinking test below. With a ship on cells 12 and
        // 13, the shot at 12 leaves 13 unstruck and is a hit; the shot at 13 completes the ship
        // and sinks it.
        struck.Add(nCell);
        auto ship = std::find_if(afloat.begin(), afloat.end(),
                                 [&](CCellSet decks) { return decks.Has(nCell); });
        if (ship == afloat.end()) {
            opponent->Report(OpponentOutcome::Miss, {});
        } else if (!struck.Contains(*ship)) {
            opponent->Report(OpponentOutcome::Hit, {});
        } else {
            std::vector<OpponentCell> decks;
            for (CCellSet cells = *ship; !cells.Empty();)
                decks.push_back(CBoardKnowledge::CellOf(cells.TakeFirst()));
            // Erasing invalidates ship, so its cells are copied into decks first.
            afloat.erase(ship);
            opponent->Report(OpponentOutcome::Sunk, decks);
        }
        // The span includes Report, so thinking the opponent does on hearing the outcome is
        // charged to the shot as well.
        const double ms = ThreadMs() - start;
        game.ms += ms;
        game.worstMs = std::max(game.worstMs, ms);
        ++game.nShots;
    }
    return game;
}

// Threads claim games through one atomic counter and write only to their own claimed elements of a
// vector sized beforehand, so no lock is needed. Seeds follow the fleet's index, not the thread,
// so the shot counts do not depend on nThreads.
std::vector<Game> PlayAll(OpponentLevel level, const std::vector<Fleet>& fleets, int nThreads) {
    std::vector<Game> games(fleets.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < nThreads; ++i)
        threads.emplace_back([&] {
            for (std::size_t n; (n = next++) < fleets.size();)
                games[n] = Play(level, fleets[n], static_cast<std::uint32_t>(n + 1));
        });
    for (auto& thread : threads)
        thread.join();
    return games;
}

// An empty list selects everything. The commas added on both sides make only whole names match:
// "hard" is not found in "harder".
bool Listed(const std::string& list, const char* name) {
    return list.empty() ||
           ("," + list + ",").find(std::string(",") + name + ",") != std::string::npos;
}

[[noreturn]] void Usage(const char* problem) {
    std::fprintf(stderr,
                 "bench_opponent: %s\nusage: bench_opponent [--games N] "
                 "[--levels easy,normal,hard] [--kinds own,uniform,border] [--threads N]\n",
                 problem);
    std::exit(2);
}

// Every name of a comma-separated list must be one of the known.
void CheckNames(const std::string& list, std::initializer_list<const char*> known) {
    // The <= lets a trailing comma yield an empty last name, which is refused: for "easy," start
    // reaches 5, equal to the size.
    for (std::size_t start = 0; !list.empty() && start <= list.size();) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string name = list.substr(start, end - start);
        if (std::find(known.begin(), known.end(), name) == known.end())
            Usage(("no level or kind of fleet is called \"" + name + "\"").c_str());
        start = end + 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    int nGames = 10000;
    // hardware_concurrency may answer 0 when the count is unknown, hence the floor of one thread.
    int nThreads = std::min(4, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    std::string levels, kinds;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            Usage(("no value after " + option).c_str());
        const char* value = argv[++i];
        if (option == "--games")
            nGames = std::atoi(value);
        else if (option == "--threads")
            nThreads = std::atoi(value);
        else if (option == "--levels")
            levels = value;
        else if (option == "--kinds")
            kinds = value;
        else
            Usage(("unknown option " + option).c_str());
    }
    // Also catches values that are not numbers, which atoi turns into 0.
    if (nGames < 1 || nThreads < 1)
        Usage("--games and --threads take a number from 1");
    CheckNames(levels, {"easy", "normal", "hard"});
    CheckNames(kinds, {"own", "uniform", "border"});

    std::printf("bench_opponent: %d fleets of each kind, %d threads; shots to sink the whole "
                "fleet, processor time of a shot\n",
                nGames, nThreads);
    std::printf("%-7s %-10s %6s %6s %4s %5s %8s %9s %-22s %s\n", "level", "fleets", "mean",
                "median", "p90", "worst", "ms/shot", "worst ms", "target", "met");
    for (int nKind = 0; nKind < 3; ++nKind) {
        if (!Listed(kinds, KIND_OPTIONS[nKind]))
            continue;
        std::vector<Fleet> fleets;
        // Seeded by kind, so leaving out other kinds does not change these fleets. All levels then
        // play the same fleets, which makes their rows comparable.
        CRandomSource random(nKind);
        for (int n = 0; n < nGames; ++n)
            fleets.push_back(nKind == 0 ? OwnLayout(n + 1) : RandomFleet(random, nKind == 2));
        for (const Level& level : LEVELS) {
            if (!Listed(levels, level.name))
                continue;
            std::vector<Game> games = PlayAll(level.level, fleets, nThreads);
            std::vector<int> shots;
            double ms = 0, worstMs = 0;
            for (const Game& game : games) {
                shots.push_back(game.nShots);
                ms += game.ms;
                worstMs = std::max(worstMs, game.worstMs);
            }
            std::sort(shots.begin(), shots.end());
            double total = 0;
            for (int n : shots)
                total += n;
            const double mean = total / nGames;
            // total is the number of shots in all games, so long games weigh more here than short
            // ones.
            const double msPerShot = ms / total;
            const double median =
                nGames % 2 ? shots[nGames / 2] : (shots[nGames / 2 - 1] + shots[nGames / 2]) / 2.0;
            // The rank is nine tenths of the games rounded up, less one for the index: 10 games
            // give 99 / 10 - 1 = 8, the ninth smallest; a single game gives index 0.
            const int p90 = shots[(nGames * 9 + 9) / 10 - 1];
            const double target = level.target[nKind];
            const bool bHard = level.level == OpponentLevel::Hard;
            char goal[64] = "";
            if (target > 0 && bHard)
                std::snprintf(goal, sizeof goal, "<= %.1f, %.0f/%.0f ms", target, HARD_MEAN_MS,
                              HARD_WORST_MS);
            else if (target > 0)
                std::snprintf(goal, sizeof goal, "<= %.1f", target);
            const bool bMet = mean <= target &&
                              (!bHard || (msPerShot <= HARD_MEAN_MS && worstMs <= HARD_WORST_MS));
            // A target of 0 leaves both the goal and the verdict blank. A "NO" shows only in the
            // table and does not alter the exit status.
            std::printf("%-7s %-10s %6.2f %6.1f %4d %5d %8.3f %9.2f %-22s %s\n", level.name,
                        KINDS[nKind], mean, median, p90, shots.back(), msPerShot, worstMs, goal,
                        target > 0 ? (bMet ? "yes" : "NO") : "");
            std::fflush(stdout);
        }
    }
    return 0;
}
