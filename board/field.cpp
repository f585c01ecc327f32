#include "board/field.h"
#include "board/cell_words.h"
#include "board/sea_tile.h"

#include "platform/core/cp1251.h"
#include "platform/gfx/cbrush.h"
#include "platform/gfx/cpen.h"
#include "platform/resource/resources.h"
#include "platform/window/afx.h"
#include "platform/window/cpaint_dc.h"
#include "platform/window/user.h"
#include "platform/window/window_access.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int HIT_MARKER = 8; // index of the hit marker in the picture table

// Bitmap resources of the picture table, in its order.
constexpr UINT SHIP_BITMAP_IDS[CField::SHIP_BITMAPS] = {IDB_SHIP1,  IDB_SHIP1,  IDB_SHIP2H,
                                                        IDB_SHIP2V, IDB_SHIP3H, IDB_SHIP3V,
                                                        IDB_SHIP4H, IDB_SHIP4V, IDB_HIT};

constexpr COLORREF MISS_COLOUR = RGB(255, 0, 0);
constexpr COLORREF CLEARED_COLOUR = RGB(22, 60, 84);

constexpr int KEY_MARK_INSET = 2; // the focus mark inside the cell, clear of the grid

constexpr int ROW_LETTER_COUNT = sizeof ROW_LETTERS - 1;
constexpr char COLUMN_NUMBERS[] = "  1   2   3   4   5   6   7   8   9  10";

// The cell under a mouse position, if the position lies on the board; the layer sends others
// only to a window that holds the capture, which a board never takes.
bool CellAt(CPoint point, int& nRow, int& nCol) {
    if (point.x < 0 || point.x >= BOARD_PX || point.y < 0 || point.y >= BOARD_PX)
        return false;
    nRow = point.y / CELL_PX;
    nCol = point.x / CELL_PX;
    return true;
}

// One row of a transparent draw: each pixel of src that is not white in its first nColour
// bytes gives dst those bytes. The count is a constant, so that the test needs no inner loop.
template <int nColour> void CoverRow(const BYTE* src, BYTE* dst, int nPixels, int nPixelBytes) {
    if (nColour == 3 && nPixelBytes == 4) {
        // Whole pixels at a time; the fourth byte is the destination's own.
        for (int x = 0; x < nPixels; ++x) {
            std::uint32_t m = 0;
            std::uint32_t d = 0;
            std::memcpy(&m, src + 4 * x, 4);
            std::memcpy(&d, dst + 4 * x, 4);
            d = (m & 0x00FFFFFFu) == 0x00FFFFFFu ? d : (d & 0xFF000000u) | (m & 0x00FFFFFFu);
            std::memcpy(dst + 4 * x, &d, 4);
        }
        return;
    }
    for (int x = 0; x < nPixels; ++x) {
        const BYTE* p = src + nPixelBytes * x;
        if (!std::all_of(p, p + nColour, [](BYTE b) { return b == 255; }))
            std::copy(p, p + nColour, dst + nPixelBytes * x);
    }
}

} // namespace

IMPLEMENT_DYNAMIC(CField, CStatic)

BEGIN_MESSAGE_MAP(CField, CStatic)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_CREATE()
ON_WM_SETCURSOR()
ON_WM_DESTROY()
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_UPDATEUISTATE()
END_MESSAGE_MAP()

CField::~CField() {
    // Destroyed here, the window still reaches OnDestroy, which gives back the pictures; the
    // base destructor would destroy it past this class's handlers.
    if (GetSafeHwnd())
        DestroyWindow();
    if (m_dcBack.GetSafeHdc())
        m_dcBack.DeleteDC();
    m_bmpBack.Detach();
}

HBITMAP CField::GetShipBitmap(int nIndex) const {
    return nIndex >= 0 && nIndex < SHIP_BITMAPS ? m_hShipBmp[nIndex] : nullptr;
}

int CField::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CStatic::OnCreate(lpCreateStruct) == -1)
        return -1;
    HINSTANCE hInstance = AfxGetInstanceHandle();
    for (int i = 0; i < SHIP_BITMAPS; ++i)
        m_hShipBmp[i] = static_cast<HBITMAP>(
            LoadImage(hInstance, MAKEINTRESOURCE(SHIP_BITMAP_IDS[i]), IMAGE_BITMAP, 0, 0,
                      LR_LOADTRANSPARENT | LR_DEFAULTSIZE));
    m_hCrossCursor = LoadCursor(hInstance, MAKEINTRESOURCE(IDC_CROSSHAIR));
    return 0;
}

BOOL CField::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (m_nKind == KIND_ENEMY) {
        ::SetCursor(m_hCrossCursor);
        return TRUE;
    }
    return CStatic::OnSetCursor(pWnd, nHitTest, message);
}

void CField::OnDestroy() {
    // The surface goes first, so that the sea is no longer selected into it when deleted.
    m_dcBack.DeleteDC();
    m_bmpBack.DeleteObject();
    ReleasePictures();
    CStatic::OnDestroy();
}

void CField::ReleasePictures() {
    for (HBITMAP& hBitmap : m_hShipBmp) {
        if (hBitmap)
            ::DeleteObject(hBitmap);
        hBitmap = nullptr;
    }
    // The cursor stays: the layer shares loaded cursors for the program's life.
}

void CField::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_input == Input::None) {
        // nothing: the computer's turn
    } else if (m_nKind == KIND_OWN) {
        // A drop goes where the preview stands, wherever the click is.
        if (m_pParent)
            Drop();
    } else if (m_nKind == KIND_ENEMY) {
        Shoot(point);
    }
    CStatic::OnLButtonDown(nFlags, point);
}

ShotResult CField::TakeShot(int nRow, int nCol) {
    const ShotResult shot = Fire(nRow, nCol);
    if (shot.outcome != SHOT_IGNORED)
        InvalidatePixels(shot.changed.ToPixels());
    return shot;
}

void CField::ShowFleet(bool bShow) {
    m_bShowFleet = bShow;
    Invalidate(TRUE);
}

void CField::Shoot(CPoint point) {
    int nRow = 0;
    int nCol = 0;
    // Refused as a shot at a cell shot before is: without a word.
    if (m_input != Input::All || !CellAt(point, nRow, nCol))
        return;
    const ShotResult shot = TakeShot(nRow, nCol);
    if (shot.outcome == SHOT_IGNORED || shot.outcome == SHOT_HIT)
        return;
    if (m_pParent)
        m_pParent->SendMessage(WM_FIELD_NOTIFY,
                               shot.outcome == SHOT_MISS ? NOTIFY_MISS : NOTIFY_SUNK, 0);
    if (shot.outcome == SHOT_SUNK && m_nSunk == FLEET_SHIPS)
        AfxMessageBox("Поздравляю!!! Вы победитель! "_cp1251, MB_YESNO);
}

void CField::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const CPoint cell(m_nKeyCol * CELL_PX, m_nKeyRow * CELL_PX);
    if ((m_nKind == KIND_OWN || m_nKind == KIND_ENEMY) && m_input != Input::None) {
        switch (nChar) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
            MoveKeyCell(nChar);
            break;
        case VK_SPACE:
            // As the left button: a drop where the preview stands, or a shot at the cell.
            if (m_nKind == KIND_ENEMY)
                Shoot(cell);
            else if (m_pParent)
                Drop();
            break;
        case 'R':
            if (m_nKind == KIND_OWN)
                ShowPreviewChange(TurnPreview());
            break;
        default:
            break;
        }
    }
    CStatic::OnKeyDown(nChar, nRepCnt, nFlags);
}

// The arrows go one cell and stop at the edges; Home and End go to the row's ends, Page Up and
// Page Down to the column's. On the own board the key is a mouse move onto the cell, also
// when the cell stays: the preview follows where the ship fits.
void CField::MoveKeyCell(UINT nChar) {
    int nRow = m_nKeyRow;
    int nCol = m_nKeyCol;
    switch (nChar) {
    case VK_LEFT:
        nCol = std::max(nCol - 1, 0);
        break;
    case VK_RIGHT:
        nCol = std::min(nCol + 1, BOARD_CELLS - 1);
        break;
    case VK_UP:
        nRow = std::max(nRow - 1, 0);
        break;
    case VK_DOWN:
        nRow = std::min(nRow + 1, BOARD_CELLS - 1);
        break;
    case VK_HOME:
        nCol = 0;
        break;
    case VK_END:
        nCol = BOARD_CELLS - 1;
        break;
    case VK_PRIOR:
        nRow = 0;
        break;
    default: // VK_NEXT
        nRow = BOARD_CELLS - 1;
        break;
    }
    if (nRow != m_nKeyRow || nCol != m_nKeyCol) {
        InvalidateKeyMark();
        m_nKeyRow = nRow;
        m_nKeyCol = nCol;
        InvalidateKeyMark();
        RefreshAccessFocus();
    }
    if (m_nKind == KIND_OWN)
        ShowPreviewChange(MovePreview(nCol * CELL_PX, nRow * CELL_PX));
}

CRect CField::GetKeyMarkRect() const {
    const int x = m_nKeyCol * CELL_PX;
    const int y = m_nKeyRow * CELL_PX;
    return CRect(x + KEY_MARK_INSET, y + KEY_MARK_INSET, x + CELL_PX + 1 - KEY_MARK_INSET,
                 y + CELL_PX + 1 - KEY_MARK_INSET);
}

bool CField::FocusMarksShown() {
    return (SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS) == 0;
}

void CField::InvalidateKeyMark() {
    if (FocusMarksShown()) {
        const CRect rc = GetKeyMarkRect();
        InvalidateRect(&rc, TRUE);
    }
}

void CField::OnSetFocus(CWnd* pOldWnd) {
    CStatic::OnSetFocus(pOldWnd);
    InvalidateKeyMark();
}

void CField::OnKillFocus(CWnd* pNewWnd) {
    CStatic::OnKillFocus(pNewWnd);
    InvalidateKeyMark();
}

void CField::OnUpdateUIState(UINT nAction, UINT nUIElement) {
    CStatic::OnUpdateUIState(nAction, nUIElement);
    if (GetFocus() == this)
        InvalidateKeyMark();
}

void CField::OnMouseMove(UINT nFlags, CPoint point) {
    // The model refuses positions off the board.
    if (m_input != Input::None)
        ShowPreviewChange(MovePreview(point.x, point.y));
    CStatic::OnMouseMove(nFlags, point);
}

void CField::OnRButtonDown(UINT nFlags, CPoint point) {
    if (m_input != Input::None)
        ShowPreviewChange(TurnPreview());
    CStatic::OnRButtonDown(nFlags, point);
}

void CField::ShowPreviewChange(const PreviewChange& change) {
    if (change.action == PREVIEW_UNCHANGED)
        return;
    if (change.action == PREVIEW_MOVED) {
        // The old image must be gone before the new one is drawn: repaint its area at once
        // with the preview switched off.
        m_bPreview = 0;
        InvalidatePixels(change.oldRect);
        UpdateWindow();
        m_bPreview = 1;
    }
    InvalidatePixels(change.newRect);
}

void CField::InvalidatePixels(const PixelRect& rc) {
    const CRect rect(rc.left, rc.top, rc.right, rc.bottom);
    InvalidateRect(&rect, TRUE);
}

void CField::OnPaint() {
    CPaintDC dc(this);
    const CRect rcPaint(dc.m_ps.rcPaint);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (m_nKind == KIND_OWN || m_nKind == KIND_ENEMY) {
        PaintBackground(dc, rcPaint);
        PaintGrid(dc, rcPaint);
        // Ships afloat show on the own board, whole under their bursts, and on the enemy's
        // once shown; sunk ships show on both.
        PaintRuns(dc, m_nKind == KIND_OWN || m_bShowFleet);
        if (m_nKind == KIND_OWN && m_bPreview && m_nState == STATE_ACTIVE) {
            const PixelRect rc = GetPreviewRect();
            DrawShip(CRect(rc.left, rc.top, rc.right, rc.bottom), &dc);
        }
    }
    PaintCellMarks(dc);
    if (m_nKind == KIND_ROW_LABELS || m_nKind == KIND_COL_LABELS)
        PaintLabels(dc, rcClient);
    else if (GetFocus() == this && FocusMarksShown()) {
        const CRect rcMark = GetKeyMarkRect();
        dc.DrawFocusRect(&rcMark);
    }
    // Whatever the board shows anew, it also tells.
    TellAccessible();
}

// A drop looks the same as the preview before it, so nothing repaints: the cells' new names
// and the next ship are told here.
void CField::Drop() {
    if (DropShip())
        TellAccessible();
}

void CField::TellAccessible() {
    if (m_pAccess) {
        m_pAccess->Changed();
        m_pAccess->ChildrenChanged();
    }
}

void CField::PaintBackground(CDC& dc, const CRect& rcPaint) {
    if (!m_dcBack.GetSafeHdc())
        return; // no sea before BuildBackground
    dc.BitBlt(rcPaint.left, rcPaint.top, rcPaint.Width(), rcPaint.Height(), &m_dcBack, rcPaint.left,
              rcPaint.top, SRCCOPY);
}

void CField::PaintGrid(CDC& dc, const CRect& rcPaint) {
    // Every pixel row and column of the paint rectangle at a multiple of 20 is grid.
    for (int y = rcPaint.top / CELL_PX * CELL_PX; y <= rcPaint.bottom / CELL_PX * CELL_PX;
         y += CELL_PX) {
        dc.MoveTo(rcPaint.left, y);
        dc.LineTo(rcPaint.right, y);
    }
    for (int x = rcPaint.left / CELL_PX * CELL_PX; x <= rcPaint.right / CELL_PX * CELL_PX;
         x += CELL_PX) {
        dc.MoveTo(x, rcPaint.top);
        dc.LineTo(x, rcPaint.bottom);
    }
}

int CField::RunOf(int nRow, int nCol, bool bAfloat) const {
    if (nRow < 0 || nRow >= BOARD_CELLS || nCol < 0 || nCol >= BOARD_CELLS)
        return CELL_EMPTY;
    const int nCode = m_cells[nRow][nCol];
    if (nCode == CELL_SUNK)
        return CELL_SUNK;
    return bAfloat && (nCode == CELL_DECK || nCode == CELL_HIT) ? CELL_DECK : CELL_EMPTY;
}

void CField::PaintRuns(CDC& dc, bool bAfloat) {
    // One pass for both kinds of run: each gets one image, found at its leftmost or topmost cell.
    for (int r = 0; r < BOARD_CELLS; ++r) {
        for (int c = 0; c < BOARD_CELLS; ++c) {
            const int nRun = RunOf(r, c, bAfloat);
            if (nRun == CELL_EMPTY)
                continue;
            const auto holds = [&](int nRow, int nCol) {
                return RunOf(nRow, nCol, bAfloat) == nRun;
            };
            if (holds(r, c + 1)) {
                int k = 1;
                while (holds(r, c + k))
                    ++k;
                DrawShip(CRect(c * CELL_PX, r * CELL_PX, (c + k) * CELL_PX, (r + 1) * CELL_PX),
                         &dc);
                c += k - 1;
            } else if (holds(r + 1, c) && !holds(r - 1, c)) {
                int k = 1;
                while (holds(r + k, c))
                    ++k;
                DrawShip(CRect(c * CELL_PX, r * CELL_PX, (c + 1) * CELL_PX, (r + k) * CELL_PX),
                         &dc);
            } else if (!holds(r - 1, c) && !holds(r + 1, c) && !holds(r, c - 1)) {
                DrawShip(CRect(c * CELL_PX, r * CELL_PX, (c + 1) * CELL_PX, (r + 1) * CELL_PX),
                         &dc);
            }
        }
    }
}

void CField::DrawShip(CRect rc, CDC* pDC) {
    const int w = rc.Width() / CELL_PX;
    const int h = rc.Height() / CELL_PX;
    if (w <= 0 || h <= 0)
        return; // the preview of a complete fleet has no area
    const bool bHorizontal = w > h;
    const int nLen = bHorizontal ? w : h;
    if (nLen > LONGEST_SHIP) {
        // No image is that long: draw the run as pieces the images cover, so each cell shows.
        const int nPiece = LONGEST_SHIP * CELL_PX;
        CRect rcFirst = rc;
        if (bHorizontal) {
            rcFirst.right = rc.left + nPiece;
            rc.left = rcFirst.right;
        } else {
            rcFirst.bottom = rc.top + nPiece;
            rc.top = rcFirst.bottom;
        }
        DrawShip(rcFirst, pDC);
        DrawShip(rc, pDC);
        return;
    }
    const HBITMAP hBitmap = m_hShipBmp[bHorizontal ? 2 * nLen - 2 : 2 * nLen - 1];
    if (!hBitmap)
        return;
    // The image is copied one pixel inside the run's top and left grid lines, never stretched.
    CDC dcMem;
    dcMem.CreateCompatibleDC(pDC);
    CBitmap* pOld = dcMem.SelectObject(CBitmap::FromHandle(hBitmap));
    pDC->BitBlt(rc.left + 1, rc.top + 1, rc.Width() - 1, rc.Height() - 1, &dcMem, 0, 0, SRCCOPY);
    dcMem.SelectObject(pOld);
    dcMem.DeleteDC();
}

void CField::PaintCellMarks(CDC& dc) {
    CPen pen(PS_SOLID, 1, MISS_COLOUR);
    CPen* pOldPen = dc.SelectObject(&pen);
    CBrush brush(CLEARED_COLOUR);
    for (int r = 0; r < BOARD_CELLS; ++r) {
        for (int c = 0; c < BOARD_CELLS; ++c) {
            const int x = c * CELL_PX;
            const int y = r * CELL_PX;
            switch (m_cells[r][c]) {
            case CELL_MISS:
                dc.MoveTo(x, y);
                dc.LineTo(x + CELL_PX, y + CELL_PX);
                dc.MoveTo(x, y + CELL_PX);
                dc.LineTo(x + CELL_PX, y);
                break;
            case CELL_CLEARED: {
                const CRect rc(x + 1, y + 1, x + CELL_PX, y + CELL_PX);
                dc.FillRect(&rc, &brush);
                break;
            }
            case CELL_HIT:
            case CELL_SUNK:
                DrawTransparent(CRect(x, y, x + CELL_PX, y + CELL_PX), &dc, m_hShipBmp[HIT_MARKER]);
                break;
            default:
                break;
            }
        }
    }
    dc.SelectObject(pOldPen);
    pen.DeleteObject();
    brush.DeleteObject();
}

void CField::DrawTransparent(CRect rc, CDC* pDC, HBITMAP hBitmap) {
    CBitmap* pMark = CBitmap::FromHandle(hBitmap);
    if (!pMark)
        return;
    const int w = rc.Width();
    const int h = rc.Height();
    CDC dcMem;
    dcMem.CreateCompatibleDC(pDC);
    CBitmap bmpSnap;
    bmpSnap.CreateCompatibleBitmap(pDC, w, h);
    CBitmap* pOld = dcMem.SelectObject(&bmpSnap);
    dcMem.BitBlt(0, 0, w, h, pDC, rc.left, rc.top, SRCCOPY);

    BITMAP bmSnap{};
    bmpSnap.GetBitmap(&bmSnap);
    std::vector<BYTE> snap(static_cast<std::size_t>(bmSnap.bmWidthBytes) * bmSnap.bmHeight);
    bmpSnap.GetBitmapBits(static_cast<DWORD>(snap.size()), snap.data());
    BITMAP bmMark{};
    pMark->GetBitmap(&bmMark);
    std::vector<BYTE> mark(static_cast<std::size_t>(bmMark.bmWidthBytes) * bmMark.bmHeight);
    pMark->GetBitmapBits(static_cast<DWORD>(mark.size()), mark.data());

    // Every marker pixel that is not white replaces the pixel beneath. Only the colour bytes
    // are compared and copied; a fourth byte keeps the snapshot's. Each buffer is walked with
    // its own row length and never past the smaller picture.
    const int n = bmSnap.bmBitsPixel / 8;
    const int nColourBytes = n >= 3 ? 3 : (n == 2 ? 2 : 0);
    if (nColourBytes && bmMark.bmBitsPixel == bmSnap.bmBitsPixel) {
        const int nRows = std::min({h, bmSnap.bmHeight, bmMark.bmHeight});
        const int nCols = std::min({w, bmSnap.bmWidth, bmMark.bmWidth});
        for (int y = 0; y < nRows; ++y) {
            const BYTE* pSrc = &mark[static_cast<std::size_t>(y) * bmMark.bmWidthBytes];
            BYTE* pDst = &snap[static_cast<std::size_t>(y) * bmSnap.bmWidthBytes];
            if (nColourBytes == 3)
                CoverRow<3>(pSrc, pDst, nCols, n);
            else
                CoverRow<2>(pSrc, pDst, nCols, n);
        }
    }
    bmpSnap.SetBitmapBits(static_cast<DWORD>(snap.size()), snap.data());
    pDC->BitBlt(rc.left, rc.top, w, h, &dcMem, 0, 0, SRCCOPY);
    dcMem.SelectObject(pOld);
    dcMem.DeleteDC();
    bmpSnap.DeleteObject();
}

void CField::PaintLabels(CDC& dc, const CRect& rcClient) {
    dc.SetBkMode(TRANSPARENT);
    if (m_nKind == KIND_COL_LABELS) {
        dc.TextOut(0, 4, COLUMN_NUMBERS, sizeof COLUMN_NUMBERS - 1);
        return;
    }
    for (int y = 0; y < rcClient.bottom && y / CELL_PX < ROW_LETTER_COUNT; y += CELL_PX)
        dc.TextOut(8, y + 2, &ROW_LETTERS[y / CELL_PX], 1);
}

void CField::BuildBackground(CWnd* pParent) {
    m_pParent = pParent;
    if (m_dcBack.GetSafeHdc())
        return; // the sea is built once
    CDC* pDC = GetDC();
    CRect rcClient;
    GetClientRect(&rcClient);
    m_dcBack.CreateCompatibleDC(pDC);
    m_bmpBack.CreateCompatibleBitmap(pDC, rcClient.right, rcClient.bottom);
    ReleaseDC(pDC);
    m_pOldBmp = m_dcBack.SelectObject(&m_bmpBack);

    TileSea(m_dcBack, rcClient.right, rcClient.bottom);
    Describe();
}

// A table of the cells, named by their labels and states; the keyboard's cell is the focused
// one, and a cell's action is what a click on it does.
void CField::Describe() {
    m_pAccess = std::make_unique<AccessTable>(BOARD_CELLS, BOARD_CELLS);
    AccessTable& table = *m_pAccess;
    const HWND hwnd = m_hWnd;
    table.SetName(m_nKind == KIND_OWN ? "Ваше поле" : "Поле компьютера");
    table.SetStatesFrom([hwnd] { return WindowAccessStates(hwnd) | kAccessFocusable; });
    table.SetRectFrom([hwnd] { return WindowScreenRect(hwnd, nullptr); });
    table.SetDescriptionFrom([this] { return DescribeLayout(); });
    table.SetFocusFrom([this] { return m_pAccess->TableCell(m_nKeyRow, m_nKeyCol); });
    table.SetCellNameFrom([this](int nRow, int nCol) {
        return CellName(nRow, nCol, m_nKind, GetCell(nRow, nCol), UnderPreview(nRow, nCol),
                        m_bShowFleet);
    });
    table.SetCellDescriptionFrom([this](int nRow, int nCol) {
        const bool bKeyCell = nRow == m_nKeyRow && nCol == m_nKeyCol;
        return bKeyCell ? DescribeLayout() : std::string();
    });
    table.SetCellStatesFrom([this, hwnd](int nRow, int nCol) {
        const AccessStates states =
            (WindowAccessStates(hwnd) & ~kAccessActive) | kAccessFocusable | kAccessSelectable;
        const bool bKeyCell = nRow == m_nKeyRow && nCol == m_nKeyCol;
        return bKeyCell ? states | kAccessSelected : states;
    });
    table.SetCellRectFrom([hwnd](int nRow, int nCol) {
        const RECT rc{nCol * CELL_PX, nRow * CELL_PX, (nCol + 1) * CELL_PX, (nRow + 1) * CELL_PX};
        return WindowScreenRect(hwnd, &rc);
    });
    table.SetCellAction("click", m_nKind == KIND_OWN ? "поставить корабль" : "выстрелить",
                        [this](int nRow, int nCol) { ActOnCell(nRow, nCol); });
    for (int nRow = 0; nRow < BOARD_CELLS; ++nRow)
        table.RowHeaderItem(nRow)->SetName(std::string(1, ROW_LETTERS[nRow]));
    for (int nCol = 0; nCol < BOARD_CELLS; ++nCol)
        table.ColumnHeaderItem(nCol)->SetName(std::to_string(nCol + 1));
    DescribeWindow(hwnd, m_pAccess.get());
}

bool CField::UnderPreview(int nRow, int nCol) const {
    if (!IsLayingOut() || !m_bPreview || m_xPreview == -1)
        return false;
    const PixelRect rc = GetPreviewRect();
    const int x = nCol * CELL_PX;
    const int y = nRow * CELL_PX;
    return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

bool CField::PreviewFits() const {
    const PixelRect rc = GetPreviewRect();
    for (int y = rc.top; y < rc.bottom; y += CELL_PX)
        for (int x = rc.left; x < rc.right; x += CELL_PX)
            if (GetCell(y / CELL_PX, x / CELL_PX) != CELL_EMPTY)
                return false;
    return rc.right > rc.left;
}

std::string CField::DescribeLayout() const {
    if (!IsLayingOut())
        return {};
    const bool bShown = m_bPreview && m_xPreview != -1;
    return LayoutDescription(m_nShipLen, bShown, bShown && PreviewFits());
}

// As a click: a shot at an enemy cell; on the own board during the layout, the preview moves
// onto the cell, as under the mouse, and the ship is dropped there.
void CField::ActOnCell(int nRow, int nCol) {
    const CPoint point(nCol * CELL_PX, nRow * CELL_PX);
    if (m_nKind == KIND_ENEMY) {
        Shoot(point);
    } else if (IsLayingOut() && m_pParent) {
        ShowPreviewChange(MovePreview(point.x, point.y));
        Drop();
    }
}
