// The game's window: the two boards with their label strips, the two buttons, the sea behind
// them and the texts under the boards. The rules live in the boards; the dialog turns the
// buttons' reports into board commands and message boxes.
#pragma once

#include "app/image_button.h"
#include "board/field.h"
#include "platform/gfx/cbitmap.h"
#include "platform/gfx/cdc.h"
#include "platform/window/cdialog.h"

#include <memory>
#include <vector>

class CGameDlg : public CDialog {
  public:
    explicit CGameDlg(CWnd* pParent = nullptr);
    ~CGameDlg() override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    LRESULT OnFieldNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnNextDlgCtl(WPARAM wParam, LPARAM lParam);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    DECLARE_MESSAGE_MAP()

  private:
    friend class GameDlgProbe; // the scene tests read the boards and buttons through it

    void BuildBackground();
    void OnButtonClicked(int nCode);
    void Describe();

    CDC m_dcBack; // the sea tiles and the two fixed texts, copied from on every paint
    CImageButton m_btnShips;
    CImageButton m_btnOnePlayer;
    CField m_fieldOwn;
    CField m_fieldEnemy;
    CField m_rowsOwn;
    CField m_rowsEnemy;
    CField m_colsOwn;
    CField m_colsEnemy;
    int m_nPhase; // written at three points, read nowhere
    HICON m_hIcon;
    CBitmap m_bmpBack;            // selected into m_dcBack for the dialog's life
    CBitmap* m_pOldBmp = nullptr; // what m_dcBack held before, put back before both go
    std::vector<std::unique_ptr<AccessItem>> m_texts; // the texts under the boards, as labels
};
