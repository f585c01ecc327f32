// The application: shows the game's dialog and ends when it closes.
#pragma once

#include "platform/window/cwin_app.h"

class CGameApp : public CWinApp {
  public:
    CGameApp();
    ~CGameApp() override;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
