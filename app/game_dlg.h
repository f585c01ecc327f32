// The game's window: the two boards with their label strips, the two buttons, the sea behind
// them and the texts under the boards. The rules live in the boards; the dialog turns the
// buttons' reports into board commands and message boxes.
#pragma once

#include "app/image_button.h"
#include "board/field.h"
#include "opponent/opponent.h"
#include "platform/gfx/cbitmap.h"
#include "platform/gfx/cdc.h"
#include "platform/window/cdialog.h"

#include <cstdint>
#include <future>
#include <memory>
#include <vector>

class CGameDlg : public CDialog {
  public:
    explicit CGameDlg(CWnd* pParent = nullptr);
    ~CGameDlg() override;

    // Before DoModal: the computer fires back, at this level, its shots drawn from the seed
    // (the next battle from the seed's successor, and so on).
    void SetBattle(OpponentLevel level, std::uint32_t seed);

    // Where a battle stands; Off is the one-sided game.
    enum class Battle { Off, Layout, PlayerTurn, ComputerTurn, Over };
    // The pause before each of the computer's shots, in milliseconds.
    static constexpr UINT COMPUTER_PAUSE_MS = 500;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    LRESULT OnFieldNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnNextDlgCtl(WPARAM wParam, LPARAM lParam);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

  private:
    friend class GameDlgProbe; // the scene tests read the boards and buttons through it

    void BuildBackground();
    void OnButtonClicked(int nCode);
    void Describe();
    void StartBattle();
    void NewBattle();
    void SetBattleState(Battle battle);
    void PlayerTurn();
    // The pause before the computer's next shot, while a worker thread chooses it.
    void ComputerTurn();
    void ComputerShot();
    void EndBattle();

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

    Battle m_battle = Battle::Off;
    OpponentLevel m_level = OpponentLevel::Normal;
    std::uint32_t m_nSeed = 0; // of the next battle's opponent
    std::unique_ptr<COpponent> m_pOpponent;
    std::future<OpponentCell> m_nextShot; // chosen on a worker thread during the pause
};
