#include "app/game_dlg.h"

#include "app/dialog_layout.h"
#include "board/field_codes.h"
#include "board/sea_tile.h"
#include "platform/core/cp1251.h"
#include "platform/core/cstring.h"
#include "platform/window/afx.h"
#include "platform/window/cpaint_dc.h"
#include "platform/window/cwin_app.h"
#include "res/resource.h"

namespace {

constexpr int BACK_EXTRA_COLUMNS = 150; // right of the client area, never shown
constexpr UINT FIELD_ID = 0xFFFF;

constexpr int PHASE_LAYOUT = 1003;
constexpr int PHASE_READY = 1004;
constexpr int PHASE_NEW = 1005;

constexpr DWORD STRIP_STYLE = WS_CHILD | WS_VISIBLE;
constexpr DWORD BOARD_STYLE = STRIP_STYLE | SS_NOTIFY; // the boards take the mouse, strips not

constexpr int TEXT_Y = 306;

} // namespace

BEGIN_MESSAGE_MAP(CGameDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_MESSAGE(WM_FIELD_NOTIFY, &CGameDlg::OnFieldNotify)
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

    SetWindowText("Квиллфен"_cp1251);

    m_btnShips.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, SHIPS_BUTTON_RECT, this, 0);
    m_btnShips.Init(BTN_TYPE_SHIPS, this);
    m_btnOnePlayer.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, ONE_PLAYER_BUTTON_RECT, this, 0);
    m_btnOnePlayer.Init(BTN_TYPE_ONE_PLAYER, this);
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
    m_dcBack.TextOut(32, TEXT_Y, CString("Текст"_cp1251));
    m_dcBack.TextOut(262, TEXT_Y, CString("Еще текст"_cp1251));
}

void CGameDlg::OnPaint() {
    CPaintDC dc(this);
    const CRect rcPaint(dc.m_ps.rcPaint);
    dc.BitBlt(rcPaint.left, rcPaint.top, rcPaint.Width(), rcPaint.Height(), &m_dcBack, rcPaint.left,
              rcPaint.top, SRCCOPY);
    dc.SetBkMode(TRANSPARENT);
    CString strNumber;
    strNumber.Format("%d", 100);
    dc.TextOut(77, TEXT_Y, strNumber);
    dc.SetBkMode(OPAQUE);
}

void CGameDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    CDialog::OnSysCommand(nID, lParam);
}

HCURSOR CGameDlg::OnQueryDragIcon() {
    return m_hIcon;
}

LRESULT CGameDlg::OnFieldNotify(WPARAM wParam, LPARAM lParam) {
    // Misses and sinkings on the computer's board need nothing from the dialog.
    if (wParam == NOTIFY_BUTTON) {
        OnButtonClicked(static_cast<int>(lParam));
    }
    return 0;
}

void CGameDlg::OnButtonClicked(int nCode) {
    if (nCode == BTN_SHIPS) {
        m_fieldOwn.Command(FC_START_PLACEMENT, 0);
        const CRect rcBehind(105, 300, 130, 345);
        InvalidateRect(&rcBehind, TRUE);
        m_nPhase = PHASE_LAYOUT;
    } else if (nCode == BTN_ONE_PLAYER) {
        if (m_fieldOwn.Command(FC_CHECK_READY, 0)) {
            m_nPhase = PHASE_READY;
            AfxMessageBox("Вы первым начнете???"_cp1251, MB_YESNO); // either answer goes on alike
        } else {
            AfxMessageBox("Расставьте сначала свои корабли"_cp1251, MB_OK);
        }
        m_btnOnePlayer.m_bLit = 0;
        m_btnOnePlayer.Invalidate(TRUE);
    }
}
