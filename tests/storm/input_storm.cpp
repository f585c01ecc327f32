/*
 * Drives the real game with seeded random input and compares its boards, message boxes and painted
 * pixels with the rules after each event. Play starts the program, then alternates NextEvent and
 * CheckState, starting it again whenever an event has ended it. NextEvent sends input to an open
 * message box if there is one, else to the dialog. CheckState compares the boards with what the
 * previous check stored, so it must run after each event and StartGame must reset those values.
 * Random choices are drawn from one generator, so adding, removing or reordering a draw changes
 * the whole sequence a seed gives.
 */
#include "tests/storm/input_storm.h"

#include "app/dialog_layout.h"
#include "app/game_dlg.h"
#include "platform/core/cp1251.h"
#include "platform/gfx/gdi.h"
#include "platform/window/cwin_app.h"
#include "tests/scene/game_scene.h"
#include "tests/storm/board_invariants.h"
#include "tests/support/pixels.h"

#include <sstream>
#include <stdexcept>

namespace {

constexpr int kBoardSide = BOARD_CELLS * CELL_PX;
// A failure report lists at most this many events; Play drops the oldest one beyond that.
constexpr std::size_t kRecentEvents = 25;

// The right and bottom edges are exclusive. The weight is relative to the sum of all weights, now
// 95, so an area of weight 30 gets 30 of 95 points. A rectangle whose right is 0 or less stands
// for the whole window with margins, which RandomPoint works out.
struct Area {
    RECT rc;
    int weight;
};

// Where the mouse goes: mostly the boards, often the buttons (one pixel past their right and
// bottom edge counts as inside), sometimes the strips, anywhere in the window, or past it. The
// ships button starts the layout again, so it gets a small share for layouts to be finished.
constexpr Area kAreas[] = {
    {{30, 100, 230, 300}, 30}, {{260, 100, 460, 300}, 25}, {{0, 0, 104, 89}, 2},
    {{220, 18, 363, 87}, 7},   {{10, 80, 230, 100}, 3},    {{240, 80, 460, 100}, 3},
    {{0, 0, 0, 0}, 18},        {{-20, -20, 0, 0}, 7},
};

std::string Describe(const char* what, POINT p) {
    std::ostringstream s;
    s << what << " (" << p.x << ", " << p.y << ")";
    return s.str();
}

// Null when there is no application object or it has no main window. The cast is unchecked: it
// relies on the main window being the game's dialog.
CGameDlg* RunningDialog() {
    return AfxGetApp() ? static_cast<CGameDlg*>(AfxGetApp()->m_pMainWnd) : nullptr;
}

RECT BoardRect(POINT origin) {
    return {origin.x, origin.y, origin.x + kBoardSide, origin.y + kBoardSide};
}

} // namespace

InputStorm::InputStorm(std::uint32_t seed) : m_rng(seed) {}

InputStorm::~InputStorm() = default;

int InputStorm::Uniform(int lo, int hi) {
    // The distribution requires lo <= hi, so callers that pick from a list must not pass an empty
    // one. Its algorithm is left to the standard library, so a seed may play differently with
    // another library.
    return std::uniform_int_distribution<int>(lo, hi)(m_rng);
}

POINT InputStorm::RandomPoint() {
    int total = 0;
    for (const Area& a : kAreas) {
        total += a.weight;
    }
    // A weighted choice by subtraction: pick 40 is not below the first weight, 30, so it becomes
    // 10, which is below 25 and selects the second area.
    int pick = Uniform(0, total - 1);
    for (const Area& a : kAreas) {
        if (pick >= a.weight) {
            pick -= a.weight;
            continue;
        }
        RECT rc = a.rc;
        // Subtracting a negative left or top widens the far side by the same margin. For a client
        // area 480 wide, left -20 gives x from -20 to 499. This needs m_client, which StartGame
        // sets.
        if (rc.right <= 0) { // the whole window, grown by rc's left and top
            rc = {rc.left, rc.top, m_client.cx - rc.left, m_client.cy - rc.top};
        }
        return {Uniform(rc.left, rc.right - 1), Uniform(rc.top, rc.bottom - 1)};
    }
    return {0, 0};
}

UINT InputStorm::RandomKey() {
    // Keys the game has no use for, besides Enter and Escape, which end a dialog.
    static constexpr UINT kKeys[] = {0x20, 0x09, 'A',  '1',  0x25, 0x26, 0x27,
                                     0x28, 0x70, 0x73, 0x08, 0x2E, 0x12, 0x10};
    return kKeys[Uniform(0, static_cast<int>(std::size(kKeys)) - 1)];
}

// Opens a fresh dialog and resets what belongs to one run of it. The totals in m_stats, the recent
// events and the mouse position carry over, so a failure soon after a restart still shows what
// came before.
void InputStorm::StartGame() {
    m_driver.reset(); // one driver at a time: each sets the layer's backend for its life
    m_driver = std::make_unique<HeadlessDriver>();
    m_driver->Start([] {
        char name[] = "quillfen";
        char* argv[] = {name, nullptr};
        return AfxWinMain(1, argv);
    });
    if (RunningDialog() == nullptr) {
        throw std::runtime_error("the dialog did not open");
    }
    for (const HeadlessDriver::WindowInfo& w : m_driver->Windows()) {
        if (w.id == m_driver->MainWindow()) {
            m_client = {w.width, w.height};
        }
    }
    // A new game counts from zero; with the old values kept, CheckState would report that the
    // board counted down.
    m_shots = m_hits = m_sunk = 0;
    m_congratulations.clear();
    m_boxesSeen.clear(); // a new backend numbers its windows from 1 again
    m_placed = 0;
    m_preview = {};
    m_previewMayLag = false;
    // The reference pictures are taken once, from the first window, and later runs are compared
    // with the same ones.
    if (!m_pixels) {
        // A new window shows both boards as bare sea and grid: that is the blank board.
        const Surface& frame = m_driver->Frame();
        BoardPixels::Images images;
        const CField& enemy = GameDlgProbe(*RunningDialog()).Enemy();
        for (int i = 0; i < CField::SHIP_BITMAPS; ++i) {
            const HBITMAP h = enemy.GetShipBitmap(i);
            if (h == nullptr) {
                throw std::runtime_error("a board has no picture " + std::to_string(i));
            }
            images[i] = BitmapOf(h)->pixels;
        }
        Surface blank = Crop(frame, BoardRect(ENEMY_BOARD_ORIGIN));
        // Equal surfaces give an all-zero rectangle. One blank picture serves both boards, so they
        // have to match before it is used.
        if (DifferenceBounds(blank, Crop(frame, BoardRect(OWN_BOARD_ORIGIN))) != RECT{0, 0, 0, 0}) {
            throw std::runtime_error("the two boards do not open alike");
        }
        m_pixels.emplace(std::move(blank), std::move(images));
    }
}

// Of 100 draws, 35 answer with a random button, 5 press Enter, 5 Escape, 10 another key and 15
// click in or near the box. The last 30 go to the dialog beneath, half moves and half clicks.
std::string InputStorm::BoxEvent(const MessageBoxInfo& box) {
    const int r = Uniform(0, 99);
    if (r < 35) {
        // Needs a box with at least one button.
        const MessageBoxButton& b =
            box.buttons[Uniform(0, static_cast<int>(box.buttons.size()) - 1)];
        m_driver->AnswerMessageBox(b.id);
        return "box: answer " + std::to_string(b.id);
    }
    if (r < 45) {
        const UINT key = r < 40 ? VK_RETURN : VK_ESCAPE;
        m_driver->Key(key, box.window);
        return "box: key " + std::to_string(key);
    }
    if (r < 55) {
        const UINT key = RandomKey();
        m_driver->Key(key, box.window);
        return "box: key " + std::to_string(key);
    }
    if (r < 70) {
        for (const HeadlessDriver::WindowInfo& w : m_driver->Windows()) {
            if (w.id == box.window) {
                // The range runs past each edge, so some clicks land just outside the box. If the
                // box's window is not in the list, the code falls through to a mouse move on the
                // dialog.
                const POINT p{Uniform(-5, w.width + 5), Uniform(-5, w.height + 5)};
                m_driver->Click(p.x, p.y, HeadlessDriver::Button::Left, box.window);
                return Describe("box: click", p);
            }
        }
    }
    // The dialog beneath gets no input while the box is open.
    m_mouse = RandomPoint();
    if (r < 85) {
        m_driver->MouseMove(m_mouse.x, m_mouse.y, HeadlessDriver::kMainWindow);
        return Describe("box open: move", m_mouse);
    }
    m_driver->Click(m_mouse.x, m_mouse.y, HeadlessDriver::Button::Left,
                    HeadlessDriver::kMainWindow);
    return Describe("box open: click", m_mouse);
}

std::string InputStorm::AimedShot() {
    // As a player would: a shot at a cell of the computer's board not shot before.
    const CField& enemy = GameDlgProbe(*RunningDialog()).Enemy();
    std::vector<POINT> open;
    for (int row = 0; row < BOARD_CELLS; ++row) {
        for (int col = 0; col < BOARD_CELLS; ++col) {
            const int code = enemy.GetCell(row, col);
            // Decks and guard cells count as open along with empty ones, so the aim does not
            // favour hidden ships. Each such cell adds one random pixel inside it: column 3 covers
            // x from 3 * CELL_PX to 4 * CELL_PX - 1 past the board's origin.
            if (code == CELL_EMPTY || code == CELL_GUARD || code == CELL_DECK) {
                open.push_back({ENEMY_BOARD_ORIGIN.x + col * CELL_PX + Uniform(0, CELL_PX - 1),
                                ENEMY_BOARD_ORIGIN.y + row * CELL_PX + Uniform(0, CELL_PX - 1)});
            }
        }
    }
    return AimedClick("aimed shot", open);
}

std::string InputStorm::AimedDrop() {
    // As a player would: the next ship moved to where it fits on open water, and dropped.
    const CField& own = GameDlgProbe(*RunningDialog()).Own();
    const int len = own.GetShipLen();
    const int dir = own.GetDir();
    // The step from one deck to the next, starting at the cell under the mouse. With length 4 and
    // DIR_LEFT, column 2 would need columns 2, 1, 0 and -1 and is rejected; column 3 is the first
    // that can fit.
    const int dr = dir == DIR_DOWN ? 1 : dir == DIR_UP ? -1 : 0;
    const int dc = dir == DIR_RIGHT ? 1 : dir == DIR_LEFT ? -1 : 0;
    std::vector<POINT> open;
    // Length 0 means no ship is left to place. Without the len test each cell would count as
    // fitting, because the inner loop would not run.
    for (int row = 0; row < BOARD_CELLS && len > 0; ++row) {
        for (int col = 0; col < BOARD_CELLS; ++col) {
            bool fits = true;
            for (int i = 0; i < len && fits; ++i) {
                const int r = row + dr * i;
                const int c = col + dc * i;
                // The range tests come first so that GetCell is asked only about cells on the
                // board.
                fits = r >= 0 && r < BOARD_CELLS && c >= 0 && c < BOARD_CELLS &&
                       own.GetCell(r, c) == CELL_EMPTY;
            }
            if (fits) {
                open.push_back({OWN_BOARD_ORIGIN.x + col * CELL_PX + Uniform(0, CELL_PX - 1),
                                OWN_BOARD_ORIGIN.y + row * CELL_PX + Uniform(0, CELL_PX - 1)});
            }
        }
    }
    return AimedClick("aimed drop", open);
}

std::string InputStorm::AimedClick(const char* what, const std::vector<POINT>& targets) {
    // With no target the mouse stays where it was and is still clicked, so the event is not lost.
    if (!targets.empty()) {
        m_mouse = targets[Uniform(0, static_cast<int>(targets.size()) - 1)];
    }
    // The move comes first so that the dialog has seen the pointer at the target before the click
    // arrives there.
    m_driver->MouseMove(m_mouse.x, m_mouse.y);
    m_driver->Click(m_mouse.x, m_mouse.y);
    return Describe(what, m_mouse);
}

std::string InputStorm::NextEvent() {
    const std::vector<MessageBoxInfo> boxes = m_driver->MessageBoxes();
    if (!boxes.empty()) {
        return BoxEvent(boxes.back());
    }
    using Button = HeadlessDriver::Button;
    HeadlessDriver& d = *m_driver;
    const int r = Uniform(0, 999);
    // The second range is taken out here, ahead of its place in the order, because it shares the
    // move. The r < 860 branch below therefore gets only 830 to 859.
    if (r < 450 || (r >= 780 && r < 830)) {
        m_mouse = RandomPoint();
        d.MouseMove(m_mouse.x, m_mouse.y);
        if (r < 450) {
            return Describe("move", m_mouse);
        }
        d.Click(m_mouse.x, m_mouse.y);
        return Describe("move and left click", m_mouse);
    }
    if (r < 650) {
        d.Click(m_mouse.x, m_mouse.y);
        return Describe("left click", m_mouse);
    }
    if (r < 780) {
        d.Click(m_mouse.x, m_mouse.y, Button::Right);
        return Describe("right click", m_mouse);
    }
    // Presses and releases are drawn independently, so a button can stay down over many events, or
    // come up without having gone down.
    if (r < 860) {
        const Button b = r < 850 ? Button::Left : Button::Right;
        d.Press(m_mouse.x, m_mouse.y, b);
        return Describe(b == Button::Left ? "left press" : "right press", m_mouse);
    }
    if (r < 890) {
        const Button b = r < 880 ? Button::Left : Button::Right;
        d.Release(m_mouse.x, m_mouse.y, b);
        return Describe(b == Button::Left ? "left release" : "right release", m_mouse);
    }
    if (r < 900) {
        const UINT key = RandomKey();
        d.Key(key);
        return "key " + std::to_string(key);
    }
    if (r < 920) {
        const bool gained = r < 910;
        d.Focus(gained);
        return gained ? "focus gained" : "focus lost";
    }
    if (r < 990) {
        return r < 955 ? AimedShot() : AimedDrop();
    }
    // Rarely (one event in a thousand), what ends the dialog.
    switch (Uniform(0, 29)) {
    // Ten draws in a thousand get here and three of the thirty cases end the dialog: 10/1000 *
    // 3/30 is one in a thousand. The other 27 just move the mouse.
    case 0:
        d.Key(VK_ESCAPE);
        return "Escape";
    case 1:
        d.Key(VK_RETURN);
        return "Enter";
    case 2:
        d.Close();
        return "close box";
    default:
        m_mouse = RandomPoint();
        d.MouseMove(m_mouse.x, m_mouse.y);
        return Describe("move", m_mouse);
    }
}

std::string InputStorm::CheckBoxes() {
    const std::vector<MessageBoxInfo> boxes = m_driver->MessageBoxes();
    if (boxes.size() > 1) {
        return "a box opened over another box";
    }
    if (boxes.empty()) {
        return "";
    }
    const MessageBoxInfo& box = boxes.back();
    GameDlgProbe probe(*RunningDialog());
    // A box can stay open over many events; insert reports true only for a window not seen before,
    // so each box is counted once.
    if (m_boxesSeen.insert(box.window).second) {
        ++m_stats.boxes;
    }
    if (box.caption != "quillfen" || box.icon != MB_ICONEXCLAMATION) {
        return "a box without the program's caption or the exclamation icon";
    }
    // Box texts are in code page 1251, so the literals are converted before they are compared.
    if (box.text == "Поздравляю!!! Вы победитель! "_cp1251) {
        m_congratulations.insert(box.window);
        // The set holds window numbers, so the same congratulation seen again after the next event
        // keeps the size at 1, while a second box makes it 2.
        if (probe.Enemy().GetSunk() != 10 || m_congratulations.size() > 1) {
            return "a congratulation before the tenth sunk ship, or a second one";
        }
    } else if (box.text == "Вы первым начнете???"_cp1251) {
        if (probe.Own().GetShipLen() != 0) {
            return "asked who starts before the fleet is complete";
        }
    } else if (box.text == "Расставьте сначала свои корабли"_cp1251) {
        if (probe.Own().GetShipLen() == 0) {
            return "asked to lay out a fleet that is complete";
        }
    } else {
        return "a box with an unknown text: " + Cp1251ToUtf8(box.text);
    }
    return "";
}

// Returns the first broken rule, or an empty string. The stored values are replaced only after
// they have been compared with the new ones.
std::string InputStorm::CheckState() {
    CGameDlg* dlg = RunningDialog();
    if (dlg == nullptr) {
        return "the dialog is gone while the program runs";
    }
    GameDlgProbe probe(*dlg);
    const CField& own = probe.Own();
    const CField& enemy = probe.Enemy();
    if (std::string e = CheckOwnBoard(own); !e.empty()) {
        return "own board: " + e;
    }
    if (std::string e = CheckEnemyBoard(enemy); !e.empty()) {
        return "computer's board: " + e;
    }
    if (enemy.GetShots() < m_shots || enemy.GetHits() < m_hits || enemy.GetSunk() < m_sunk) {
        return "the computer's board counted down";
    }
    // Adds 1 only on the step from 9 to 10, so later checks of the same sunk fleet add nothing. It
    // must come before m_sunk is updated.
    m_stats.fleetsSunk += enemy.GetSunk() == 10 && m_sunk == 9;
    m_shots = enemy.GetShots();
    m_hits = enemy.GetHits();
    m_sunk = enemy.GetSunk();
    if (std::string e = CheckBoxes(); !e.empty()) {
        return e;
    }
    m_stats.fleetsLaidOut += own.GetPlaced() == 10 && m_placed == 9;
    // A drop repaints nothing: the next ship's preview shows once the preview moves or turns.
    if (own.GetPlaced() > m_placed) {
        // The allowance lasts over later checks until the preview's rectangle changes or the
        // number of placed ships falls.
        m_previewMayLag = true;
    } else if (own.GetPlaced() < m_placed || !(own.GetPreviewRect() == m_preview)) {
        m_previewMayLag = false;
    }
    m_placed = own.GetPlaced();
    m_preview = own.GetPreviewRect();
    const Surface& frame = m_driver->Frame();
    if (std::string e = m_pixels->Check(own, frame, OWN_BOARD_ORIGIN, m_previewMayLag);
        !e.empty()) {
        return "own board shows: " + e;
    }
    if (std::string e = m_pixels->Check(enemy, frame, ENEMY_BOARD_ORIGIN); !e.empty()) {
        return "computer's board shows: " + e;
    }
    return "";
}

std::string InputStorm::Play(long events) {
    std::string failure;
    long i = 0;
    try {
        StartGame();
        failure = CheckState();
        for (; i < events && failure.empty(); ++i) {
            // Recorded before the check, so the event that broke a rule is the last one in the
            // report.
            m_recent.push_back(NextEvent());
            if (m_recent.size() > kRecentEvents) {
                m_recent.pop_front();
            }
            // CheckState takes a missing dialog as a failure, so a program that has ended is
            // started again first, and the check then looks at the new game.
            if (m_driver->Finished()) {
                ++m_stats.restarts;
                StartGame();
            }
            failure = CheckState();
        }
    } catch (const std::exception& e) {
        // A failed start or another exception is reported like a broken rule, with the recent
        // events.
        failure = e.what();
    }
    if (failure.empty()) {
        return "";
    }
    std::ostringstream s;
    // When a check fails on the seventh event, i has already been raised to 7; 0 means the opening
    // state failed.
    s << failure << "\nafter event " << i << "; the events before it:\n";
    for (const std::string& e : m_recent) {
        s << "  " << e << "\n";
    }
    return s.str();
}
