#pragma once

#include "app/dialog_layout.h"
#include "board/field.h"
#include "platform/program/headless_driver.h"
#include "platform/window/cdialog.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

// The own board, noting at each paint whether the preview is on: the old preview's area must be
// painted with it off.
class PreviewRecordingField : public CField {
  public:
    std::vector<int> m_previewAtPaint;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Stands in for the main dialog: the game's template, the six boards at the game's places, and
// a record of what the boards report.
class BoardTestDialog : public CDialog {
  public:
    BoardTestDialog() : CDialog(102) {}

    PreviewRecordingField m_own;
    CField m_colsOwn;
    CField m_rowsOwn;
    CField m_enemy;
    CField m_colsEnemy;
    CField m_rowsEnemy;
    std::vector<WPARAM> m_notes; // wParam of each WM_FIELD_NOTIFY

  protected:
    BOOL OnInitDialog() override;
    LRESULT OnFieldNotify(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// Each board with its two strips, in the dialog's client area.
constexpr RECT OWN_STRIPS{OWN_ROWS_RECT.left, OWN_COLUMNS_RECT.top, OWN_BOARD_RECT.right,
                          OWN_BOARD_RECT.bottom};
constexpr RECT ENEMY_STRIPS{ENEMY_ROWS_RECT.left, ENEMY_COLUMNS_RECT.top, ENEMY_BOARD_RECT.right,
                            ENEMY_BOARD_RECT.bottom};

// A rectangle of board pixels moved into the dialog's client area.
RECT InDialog(POINT origin, RECT rc);
// The square of one cell, in board pixels.
RECT CellSquare(int nRow, int nCol);

// A ship's cells, for laying out known fleets.
struct Ship {
    int nRow;
    int nCol;
    int nLen;
    bool bVertical;
};
void SetShips(CField& field, std::initializer_list<Ship> ships, int nCode);

// A whole fleet in the fleet order (4, 3, 3, 2, 2, 2, 1, 1, 1, 1), no two ships touching.
extern const Ship FLEET[10];
// Lays FLEET out by the placement rule, guard rings included.
void LayOutFleet(CFieldModel& model);

// The picture an empty board shows: the sea tile repeated, and the grid at multiples of 20.
Surface EmptyBoard();
// A bitmap's pixels.
const Surface& PixelsOf(HBITMAP hBitmap);

class BoardScene : public ::testing::Test {
  protected:
    void SetUp() override;

    // The board's pixels as presented.
    Surface BoardPixels(POINT origin) const;
    // Repaints the whole board from the test.
    void Repaint(CField& field);
    // The rectangles presented since the last call, one list per present.
    std::vector<std::vector<RECT>> Presents() { return driver.TakePresents(); }

    void ClickCell(POINT origin, int nRow, int nCol,
                   HeadlessDriver::Button button = HeadlessDriver::Button::Left);
    void MoveToCell(POINT origin, int nRow, int nCol);

    BoardTestDialog dlg; // outlives the driver, which ends the dialog's loop
    HeadlessDriver driver;
};
