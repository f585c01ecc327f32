/*
 * Gives tests access to the dialog's private boards, buttons and state as live references, so a
 * probe is cheap to make but must not outlive the dialog it was made from.
 */
#pragma once

#include "app/game_dlg.h"

// The dialog's children, as tests read them.
class GameDlgProbe {
  public:
    explicit GameDlgProbe(CGameDlg& dlg) : m_dlg(dlg) {}

    CField& Own() const { return m_dlg.m_fieldOwn; }
    CField& Enemy() const { return m_dlg.m_fieldEnemy; }
    CImageButton& Ships() const { return m_dlg.m_btnShips; }
    CImageButton& OnePlayer() const { return m_dlg.m_btnOnePlayer; }
    int Phase() const { return m_dlg.m_nPhase; }
    CGameDlg::Battle Battle() const { return m_dlg.m_battle; }
    HICON Icon() const { return m_dlg.m_hIcon; }

  private:
    CGameDlg& m_dlg;
};
