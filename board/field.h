// The window of one board or label strip: it turns the mouse into calls of the model, asks for
// the repaint of what the model changed, and paints itself from the model's state alone.
#pragma once

#include "board/field_model.h"
#include "platform/access/access_table.h"
#include "platform/core/crect.h"
#include "platform/gfx/cbitmap.h"
#include "platform/gfx/cdc.h"
#include "platform/window/cstatic.h"

#include <memory>

class CField : public CStatic, public CFieldModel {
    DECLARE_DYNAMIC(CField)

  public:
    static constexpr int SHIP_BITMAPS = 9; // ships of 1..4 decks either way, then the hit marker

    // What a board takes from the player's mouse and keys: everything, as in the one-sided
    // game; everything but shots (a battle not yet begun, or over); nothing (the computer's
    // turn).
    enum class Input { All, NoShots, None };

    CField() = default;
    ~CField() override;

    // Gives a board its parent window and its sea background; called once, after creation.
    void BuildBackground(CWnd* pParent);

    HBITMAP GetShipBitmap(int nIndex) const;
    HCURSOR GetCrossCursor() const { return m_hCrossCursor; }
    // The cell the keys act on, and its focus mark (in pixels of the control).
    int GetKeyRow() const { return m_nKeyRow; }
    int GetKeyCol() const { return m_nKeyCol; }
    CRect GetKeyMarkRect() const;
    // The board as a table of its cells for screen readers; null on the strips.
    AccessTable* GetAccessible() const { return m_pAccess.get(); }

    void SetInput(Input input) { m_input = input; }
    Input GetInput() const { return m_input; }
    // A shot at the cell that no click made (the computer's): the model's Fire, with what it
    // changed repainted, and nothing told to anyone.
    ShotResult TakeShot(int nRow, int nCol);
    // Whether the ships still afloat show, as on the own board: on the computer's board once
    // it has won. Set, it repaints the board.
    void ShowFleet(bool bShow);

  protected:
    void RequestFullRepaint() override { Invalidate(TRUE); }

    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnDestroy();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnUpdateUIState(UINT nAction, UINT nUIElement);

    DECLARE_MESSAGE_MAP()

  private:
    void Shoot(CPoint point);
    void MoveKeyCell(UINT nChar);
    bool FocusMarksShown();
    void InvalidateKeyMark();
    void ShowPreviewChange(const PreviewChange& change);
    void InvalidatePixels(const PixelRect& rc);
    void ReleasePictures();
    void Describe();
    void Drop();
    void TellAccessible();
    bool IsLayingOut() const { return m_nKind == KIND_OWN && m_nState == STATE_ACTIVE; }
    bool UnderPreview(int nRow, int nCol) const;
    bool PreviewFits() const;
    std::string DescribeLayout() const;
    void ActOnCell(int nRow, int nCol);

    void PaintBackground(CDC& dc, const CRect& rcPaint);
    void PaintGrid(CDC& dc, const CRect& rcPaint);
    // Each straight run of a sunk ship's cells, and with bAfloat of a ship's afloat (intact or
    // hit), gets one ship image.
    void PaintRuns(CDC& dc, bool bAfloat);
    void PaintCellMarks(CDC& dc);
    void PaintLabels(CDC& dc, const CRect& rcClient);
    // The run a cell belongs to: CELL_SUNK, CELL_DECK for a ship afloat (only with bAfloat),
    // or CELL_EMPTY.
    int RunOf(int nRow, int nCol, bool bAfloat) const;
    void DrawShip(CRect rc, CDC* pDC);
    void DrawTransparent(CRect rc, CDC* pDC, HBITMAP hBitmap);

    CWnd* m_pParent = nullptr; // notified of misses and sinkings; null on the strips
    CBitmap m_bmpBack;         // the sea, selected into m_dcBack
    CBitmap* m_pOldBmp = nullptr;
    CDC m_dcBack;
    HBITMAP m_hShipBmp[SHIP_BITMAPS] = {};
    HCURSOR m_hCrossCursor = nullptr;
    int m_nKeyRow = 0; // the keyboard's cell, a1 until the keys move it
    int m_nKeyCol = 0;
    std::unique_ptr<AccessTable> m_pAccess;
    Input m_input = Input::All;
    bool m_bShowFleet = false; // the ships afloat show on the computer's board
};
