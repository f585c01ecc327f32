#pragma once

#include "platform/window/cwin_app.h"

// The application: shows the game's dialog and ends when it closes.
class CGameApp : public CWinApp {
  public:
    CGameApp();
    ~CGameApp() override;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
