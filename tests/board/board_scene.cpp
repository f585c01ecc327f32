/*
 * Provides the dialog, fleets and pixel helpers for the board tests. SetUp starts the dialog's
 * modal loop under the headless driver, and OnInitDialog creates the six fields in it. Tests then
 * send mouse input or repaints through the driver and look at the presented pixels, the recorded
 * notifications and the previews noted at each paint. Cells are given as row and column, and the
 * helpers turn them into pixels, adding the board's origin where dialog coordinates are needed.
 */
#include "tests/board/board_scene.h"

#include "picture/picture.h"
#include "platform/gfx/cbitmap.h"
#include "platform/gfx/cdc.h"
#include "platform/gfx/gdi.h"
#include "tests/support/pixels.h"

LRESULT PreviewRecordingField::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Noted before the base class handles the message, so the value is the one in force when the
    // paint begins.
    if (message == WM_PAINT)
        m_previewAtPaint.push_back(GetPreview());
    return CField::WindowProc(message, wParam, lParam);
}

BEGIN_MESSAGE_MAP(BoardTestDialog, CDialog)
ON_MESSAGE(WM_FIELD_NOTIFY, &BoardTestDialog::OnFieldNotify)
END_MESSAGE_MAP()

BOOL BoardTestDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    constexpr DWORD STRIP = WS_CHILD | WS_VISIBLE;
    // A static control lets the mouse through without SS_NOTIFY, so the boards have it and the
    // label strips do not.
    constexpr DWORD BOARD = STRIP | SS_NOTIFY;
    const struct {
        CField& field;
        int nKind;
        RECT rc;
        DWORD style;
    } children[] = {
        {m_own, KIND_OWN, OWN_BOARD_RECT, BOARD},
        {m_colsOwn, KIND_COL_LABELS, OWN_COLUMNS_RECT, STRIP},
        {m_rowsOwn, KIND_ROW_LABELS, OWN_ROWS_RECT, STRIP},
        {m_enemy, KIND_ENEMY, ENEMY_BOARD_RECT, BOARD},
        {m_colsEnemy, KIND_COL_LABELS, ENEMY_COLUMNS_RECT, STRIP},
        {m_rowsEnemy, KIND_ROW_LABELS, ENEMY_ROWS_RECT, STRIP},
    };
    for (const auto& child : children) {
        child.field.Create("", child.style, child.rc, this);
        child.field.SetKind(child.nKind);
    }
    m_own.BuildBackground(this);
    m_enemy.BuildBackground(this);
    return TRUE;
}

LRESULT BoardTestDialog::OnFieldNotify(WPARAM wParam, LPARAM) {
    m_notes.push_back(wParam);
    return 0;
}

RECT InDialog(POINT origin, RECT rc) {
    return {rc.left + origin.x, rc.top + origin.y, rc.right + origin.x, rc.bottom + origin.y};
}

// With cells of 20 pixels, row 1 and column 2 give (40, 20, 60, 40).
RECT CellSquare(int nRow, int nCol) {
    return {nCol * CELL_PX, nRow * CELL_PX, (nCol + 1) * CELL_PX, (nRow + 1) * CELL_PX};
}

// A ship runs down or right from its first cell: {0, 9, 3, true} sets (0, 9), (1, 9) and (2, 9).
// The cells are set one by one, without the TryPlaceShip rule that LayOutFleet goes through.
void SetShips(CField& field, std::initializer_list<Ship> ships, int nCode) {
    for (const Ship& ship : ships)
        for (int i = 0; i < ship.nLen; ++i)
            field.SetCell(ship.nRow + (ship.bVertical ? i : 0),
                          ship.nCol + (ship.bVertical ? 0 : i), nCode);
}

const Ship FLEET[10] = {
    {0, 0, 4, false}, {0, 9, 3, true}, {2, 2, 3, false}, {2, 6, 2, true}, {5, 0, 2, false},
    {5, 7, 2, false}, {7, 3, 1, true}, {9, 0, 1, true},  {9, 9, 1, true}, {7, 6, 1, true},
};

void LayOutFleet(CFieldModel& model) {
    // TryPlaceShip takes pixels, x first, so the column leads: {5, 7, 2, false} is placed at x
    // 140, y 100.
    for (const Ship& ship : FLEET)
        model.TryPlaceShip(ship.nCol * CELL_PX, ship.nRow * CELL_PX, ship.nLen,
                           ship.bVertical ? DIR_DOWN : DIR_RIGHT);
}

Surface EmptyBoard() {
    constexpr int TILE = 50;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap tile;
    tile.CreateCompatibleBitmap(&dc, TILE, TILE);
    CBitmap* pOld = dc.SelectObject(&tile);
    CPicture picture;
    // 171 is IDR_SEA_TILE in res/resource.h.
    picture.Load(171);
    picture.Render(&dc, CRect(0, 0, TILE, TILE));
    // tile is declared after dc and so destroyed before it; putting the old bitmap back keeps the
    // DC from still holding it then.
    dc.SelectObject(pOld);
    const Surface& sea = PixelsOf(tile);
    Surface board(BOARD_CELLS * CELL_PX, BOARD_CELLS * CELL_PX);
    // The tile repeats from the board's corner, not from each cell's: x 53 reads tile column 3.
    // Grid pixels are 0 and replace the sea.
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            board.Set(x, y, x % CELL_PX == 0 || y % CELL_PX == 0 ? 0 : sea.At(x % TILE, y % TILE));
    return board;
}

// The reference points into the bitmap, so it must not be used after the bitmap is gone.
const Surface& PixelsOf(HBITMAP hBitmap) {
    return BitmapOf(hBitmap)->pixels;
}

void BoardScene::SetUp() {
    driver.Start([this] { return dlg.DoModal(); });
    // A loop that has already ended means DoModal returned at once; the fatal failure keeps the
    // test body from running.
    ASSERT_FALSE(driver.Finished()) << "the test dialog did not open";
    Presents(); // the first paint is not the tests' business
}

Surface BoardScene::BoardPixels(POINT origin) const {
    return Crop(driver.Frame(),
                InDialog(origin, {0, 0, BOARD_CELLS * CELL_PX, BOARD_CELLS * CELL_PX}));
}

void BoardScene::Repaint(CField& field) {
    driver.Run([&field] { field.Invalidate(); });
}

void BoardScene::ClickCell(POINT origin, int nRow, int nCol, HeadlessDriver::Button button) {
    // Aims at the middle of the cell, clear of the grid lines on its edges: row 2, column 3 is
    // (70, 50) from the origin.
    driver.Click(origin.x + nCol * CELL_PX + CELL_PX / 2, origin.y + nRow * CELL_PX + CELL_PX / 2,
                 button);
}

void BoardScene::MoveToCell(POINT origin, int nRow, int nCol) {
    driver.MouseMove(origin.x + nCol * CELL_PX + CELL_PX / 2,
                     origin.y + nRow * CELL_PX + CELL_PX / 2);
}
