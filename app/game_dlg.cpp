#include "app/game_dlg.h"

#include "app/dialog_layout.h"
#include "board/field_codes.h"
#include "board/sea_tile.h"
#include "platform/access/access_tree.h"
#include "platform/core/cp1251.h"
#include "platform/core/cstring.h"
#include "platform/window/afx.h"
#include "platform/window/cpaint_dc.h"
#include "platform/window/cwin_app.h"
#include "platform/window/window_access.h"
#include "res/resource.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr int BACK_EXTRA_COLUMNS = 150; // right of the client area, never shown
constexpr UINT FIELD_ID = 0xFFFF;

constexpr int PHASE_LAYOUT = 1003;
constexpr int PHASE_READY = 1004;
constexpr int PHASE_NEW = 1005;

constexpr DWORD STRIP_STYLE = WS_CHILD | WS_VISIBLE;
constexpr DWORD BOARD_STYLE = STRIP_STYLE | SS_NOTIFY; // the boards take the mouse, strips not

constexpr int TEXT_Y = 306;

// The texts under the boards, left to right, and where they start.
struct TextPlace {
    int x;
    const char* pText; // code page 1251
};
constexpr TextPlace TEXTS[] = {{32, "Текст"_cp1251}, {77, "100"}, {262, "Еще текст"_cp1251}};

constexpr UINT_PTR COMPUTER_SHOT_TIMER = 1;

OpponentOutcome OutcomeOf(ShotOutcome outcome) {
    return outcome == SHOT_HIT    ? OpponentOutcome::Hit
           : outcome == SHOT_SUNK ? OpponentOutcome::Sunk
                                  : OpponentOutcome::Miss;
}

// The decks of the ship a shot sank: every sunk cell of the ring it cleared, which holds no
// other ship, since ships never touch.
std::vector<OpponentCell> SunkShip(const CFieldModel& board, const CellRect& ring) {
    std::vector<OpponentCell> decks;
    for (int r = ring.firstRow; r <= ring.lastRow; ++r)
        for (int c = ring.firstCol; c <= ring.lastCol; ++c)
            if (board.GetCell(r, c) == CELL_SUNK)
                decks.push_back(OpponentCell{r, c});
    return decks;
}

// Whose turn it is, as the computer's board tells a screen reader during a battle.
std::string TurnWords(CGameDlg::Battle battle) {
    switch (battle) {
    case CGameDlg::Battle::PlayerTurn:
        return "ваш ход";
    case CGameDlg::Battle::ComputerTurn:
        return "ход компьютера";
    case CGameDlg::Battle::Over:
        return "бой окончен";
    default:
        return {};
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CGameDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_MESSAGE(WM_FIELD_NOTIFY, &CGameDlg::OnFieldNotify)
ON_MESSAGE(WM_NEXTDLGCTL, &CGameDlg::OnNextDlgCtl)
ON_WM_KEYDOWN()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CGameDlg::CGameDlg(CWnd* pParent) : CDialog(IDD_GAME, pParent) {
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    m_nPhase = PHASE_NEW;
}

CGameDlg::~CGameDlg() {
    if (m_pOldBmp != nullptr) {
        m_dcBack.SelectObject(m_pOldBmp);
    }
}

void CGameDlg::SetBattle(OpponentLevel level, std::uint32_t seed) {
    m_battle = Battle::Layout;
    m_level = level;
    m_nSeed = seed;
}

void CGameDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}

BOOL CGameDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    struct FieldPlace {
        CField CGameDlg::*pField;
        int nKind;
        RECT rc;
        DWORD dwStyle;
    };
    static constexpr FieldPlace FIELDS[] = {
        {&CGameDlg::m_fieldOwn, KIND_OWN, OWN_BOARD_RECT, BOARD_STYLE},
        {&CGameDlg::m_colsOwn, KIND_COL_LABELS, OWN_COLUMNS_RECT, STRIP_STYLE},
        {&CGameDlg::m_rowsOwn, KIND_ROW_LABELS, OWN_ROWS_RECT, STRIP_STYLE},
        {&CGameDlg::m_fieldEnemy, KIND_ENEMY, ENEMY_BOARD_RECT, BOARD_STYLE},
        {&CGameDlg::m_colsEnemy, KIND_COL_LABELS, ENEMY_COLUMNS_RECT, STRIP_STYLE},
        {&CGameDlg::m_rowsEnemy, KIND_ROW_LABELS, ENEMY_ROWS_RECT, STRIP_STYLE},
    };
    for (const FieldPlace& place : FIELDS) {
        CField& field = this->*place.pField;
        field.Create(nullptr, place.dwStyle, place.rc, this, FIELD_ID);
        field.SetKind(place.nKind);
    }

    BuildBackground();
    m_fieldOwn.BuildBackground(this);
    m_fieldEnemy.BuildBackground(this);
    m_fieldEnemy.PlaceFleetRandomly();
    if (m_battle != Battle::Off)
        m_fieldEnemy.SetInput(CField::Input::NoShots);

    SetWindowText("Квиллфен"_cp1251);

    m_btnShips.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, SHIPS_BUTTON_RECT, this, 0);
    m_btnShips.Init(BTN_TYPE_SHIPS, this);
    m_btnOnePlayer.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, ONE_PLAYER_BUTTON_RECT, this, 0);
    m_btnOnePlayer.Init(BTN_TYPE_ONE_PLAYER, this);
    Describe();
    return TRUE;
}

// The sea tiled over a bitmap a little wider than the window, and the two texts that never
// change; painting copies from it.
void CGameDlg::BuildBackground() {
    CRect rc;
    GetClientRect(&rc);
    CDC* pDC = GetDC();
    m_dcBack.CreateCompatibleDC(pDC);
    m_bmpBack.CreateCompatibleBitmap(pDC, rc.right + BACK_EXTRA_COLUMNS, rc.bottom);
    ReleaseDC(pDC);
    m_pOldBmp = m_dcBack.SelectObject(&m_bmpBack);

    TileSea(m_dcBack, rc.right, rc.bottom);

    m_dcBack.SetBkMode(TRANSPARENT);
    m_dcBack.TextOut(TEXTS[0].x, TEXT_Y, CString(TEXTS[0].pText));
    m_dcBack.TextOut(TEXTS[2].x, TEXT_Y, CString(TEXTS[2].pText));
}

// What a screen reader finds, in the order of Tab: the ships button, the own board, the
// one-player button, the computer's board; then the texts under the boards.
void CGameDlg::Describe() {
    AccessTree::Get().SetApplicationName("Квиллфен");
    AccessItem& frame = Accessible();
    frame.Append(&m_btnShips.GetAccessible());
    frame.Append(m_fieldOwn.GetAccessible());
    frame.Append(&m_btnOnePlayer.GetAccessible());
    frame.Append(m_fieldEnemy.GetAccessible());
    if (m_battle != Battle::Off)
        m_fieldEnemy.GetAccessible()->SetDescriptionFrom([this] { return TurnWords(m_battle); });
    const HWND hwnd = m_hWnd;
    for (const TextPlace& place : TEXTS) {
        const CSize size =
            m_dcBack.GetTextExtent(place.pText, static_cast<int>(std::strlen(place.pText)));
        const RECT rc{place.x, TEXT_Y, place.x + static_cast<int>(size.cx),
                      TEXT_Y + static_cast<int>(size.cy)};
        auto label = std::make_unique<AccessItem>(AccessRole::Label);
        label->SetName(Cp1251ToUtf8(place.pText));
        label->SetRectFrom([hwnd, rc] { return WindowScreenRect(hwnd, &rc); });
        frame.Append(label.get());
        m_texts.push_back(std::move(label));
    }
}

void CGameDlg::OnPaint() {
    CPaintDC dc(this);
    const CRect rcPaint(dc.m_ps.rcPaint);
    dc.BitBlt(rcPaint.left, rcPaint.top, rcPaint.Width(), rcPaint.Height(), &m_dcBack, rcPaint.left,
              rcPaint.top, SRCCOPY);
    dc.SetBkMode(TRANSPARENT);
    CString strNumber;
    strNumber.Format("%d", 100);
    dc.TextOut(TEXTS[1].x, TEXT_Y, strNumber);
    dc.SetBkMode(OPAQUE);
}

void CGameDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    CDialog::OnSysCommand(nID, lParam);
}

HCURSOR CGameDlg::OnQueryDragIcon() {
    return m_hIcon;
}

LRESULT CGameDlg::OnFieldNotify(WPARAM wParam, LPARAM lParam) {
    // Misses and sinkings on the computer's board matter only to a battle: a miss passes the
    // turn, the tenth sinking ends it.
    if (wParam == NOTIFY_BUTTON) {
        OnButtonClicked(static_cast<int>(lParam));
    } else if (m_battle == Battle::PlayerTurn && wParam == NOTIFY_MISS) {
        ComputerTurn();
    } else if (m_battle == Battle::PlayerTurn && wParam == NOTIFY_SUNK &&
               m_fieldEnemy.GetSunk() == CFieldModel::FLEET_SHIPS) {
        EndBattle();
    }
    return 0;
}

// Tab goes round the controls in the order of play: lay out the fleet, start, fire
// (wParam nonzero: Shift+Tab, backwards). Before any control has had the focus, the keyboard
// counts as being on the ships button.
LRESULT CGameDlg::OnNextDlgCtl(WPARAM wParam, LPARAM) {
    CWnd* const order[] = {&m_btnShips, &m_fieldOwn, &m_btnOnePlayer, &m_fieldEnemy};
    constexpr int n = static_cast<int>(std::size(order));
    const CWnd* pFocus = GetFocus();
    const int i = static_cast<int>(std::find(order, order + n, pFocus) - order) % n; // none: 0
    order[(i + (wParam ? n - 1 : 1)) % n]->SetFocus();
    return 0;
}

// A key that reaches the dialog itself: no control has the focus yet. It is given to the
// ships button only now, since a focused button shows its lit picture, which a player who
// only uses the mouse must not see.
void CGameDlg::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    m_btnShips.SetFocus();
    m_btnShips.SendMessage(WM_KEYDOWN, nChar,
                           MAKELPARAM(static_cast<int>(nRepCnt), static_cast<int>(nFlags)));
}

void CGameDlg::OnButtonClicked(int nCode) {
    // Neither button does anything while a battle is fought.
    if (m_battle == Battle::PlayerTurn || m_battle == Battle::ComputerTurn)
        return;
    if (nCode == BTN_SHIPS) {
        if (m_battle == Battle::Over)
            NewBattle();
        m_fieldOwn.Command(FC_START_PLACEMENT, 0);
        const CRect rcBehind(105, 300, 130, 345);
        InvalidateRect(&rcBehind, TRUE);
        m_nPhase = PHASE_LAYOUT;
    } else if (nCode == BTN_ONE_PLAYER) {
        // After a battle the fleet must be laid out anew, by the ships button.
        if (m_battle != Battle::Over && m_fieldOwn.Command(FC_CHECK_READY, 0)) {
            m_nPhase = PHASE_READY;
            // Without a battle either answer goes on alike.
            const int nAnswer = AfxMessageBox("Вы первым начнете???"_cp1251, MB_YESNO);
            if (m_battle == Battle::Layout && GetSafeHwnd()) {
                StartBattle();
                if (nAnswer == IDYES)
                    PlayerTurn();
                else
                    ComputerTurn();
            }
        } else {
            AfxMessageBox("Расставьте сначала свои корабли"_cp1251, MB_OK);
        }
        m_btnOnePlayer.m_bLit = 0;
        m_btnOnePlayer.Invalidate(TRUE);
    }
}

void CGameDlg::StartBattle() {
    m_pOpponent = MakeOpponent(m_level, m_nSeed++);
}

// The boards as the dialog opened them: the own one cleared (the ships button goes on to its
// layout), the computer's with a new fleet by the game's own random layout.
void CGameDlg::NewBattle() {
    for (CField* pField : {&m_fieldOwn, &m_fieldEnemy})
        pField->ResetCounters();
    m_fieldEnemy.ShowFleet(false);
    m_fieldEnemy.PlaceFleetRandomly();
    SetBattleState(Battle::Layout);
}

// The computer's board tells whose turn it is (its description), as soon as it changes.
void CGameDlg::SetBattleState(Battle battle) {
    m_battle = battle;
    m_fieldEnemy.GetAccessible()->Changed();
}

void CGameDlg::PlayerTurn() {
    SetBattleState(Battle::PlayerTurn);
    m_fieldOwn.SetInput(CField::Input::All);
    m_fieldEnemy.SetInput(CField::Input::All);
}

void CGameDlg::ComputerTurn() {
    SetBattleState(Battle::ComputerTurn);
    m_fieldOwn.SetInput(CField::Input::None);
    m_fieldEnemy.SetInput(CField::Input::None);
    // The hard level may think for a while: the window goes on meanwhile, and the shot is
    // taken when the pause is over.
    m_nextShot = std::async(std::launch::async,
                            [pOpponent = m_pOpponent.get()] { return pOpponent->NextShot(); });
    SetTimer(COMPUTER_SHOT_TIMER, COMPUTER_PAUSE_MS);
}

// No box is ever open while the timer runs: the computer's turn opens none until the timer is
// killed, so the battle never goes on behind a box.
void CGameDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != COMPUTER_SHOT_TIMER)
        return;
    KillTimer(COMPUTER_SHOT_TIMER);
    if (m_battle == Battle::ComputerTurn)
        ComputerShot();
}

void CGameDlg::ComputerShot() {
    const OpponentCell cell = m_nextShot.get();
    const ShotResult shot = m_fieldOwn.TakeShot(cell.row, cell.col);
    // A cell shot before (which the opponent never chooses) counts as a miss, so that the
    // battle goes on.
    m_pOpponent->Report(OutcomeOf(shot.outcome), shot.outcome == SHOT_SUNK
                                                     ? SunkShip(m_fieldOwn, shot.changed)
                                                     : std::vector<OpponentCell>{});
    if (shot.outcome == SHOT_HIT ||
        (shot.outcome == SHOT_SUNK && m_fieldOwn.GetSunk() < CFieldModel::FLEET_SHIPS)) {
        ComputerTurn();
    } else if (shot.outcome == SHOT_SUNK) {
        EndBattle();
        AfxMessageBox("Вы проиграли!"_cp1251, MB_OK);
        if (GetSafeHwnd())
            m_fieldEnemy.ShowFleet(true);
    } else {
        PlayerTurn();
    }
}

void CGameDlg::EndBattle() {
    SetBattleState(Battle::Over);
    m_fieldOwn.SetInput(CField::Input::All);
    m_fieldEnemy.SetInput(CField::Input::NoShots);
}

void CGameDlg::OnDestroy() {
    // A shot still being chosen is waited for: the opponent goes with the dialog.
    KillTimer(COMPUTER_SHOT_TIMER);
    if (m_nextShot.valid())
        m_nextShot.wait();
    CDialog::OnDestroy();
}
