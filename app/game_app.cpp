#include "app/game_app.h"

#include "app/game_dlg.h"
#include "platform/window/afx.h"
#include "platform/window/commctrl.h"

BEGIN_MESSAGE_MAP(CGameApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

// No name of its own: the message boxes are captioned with the executable's name.
CGameApp::CGameApp() : CWinApp(nullptr) {}

CGameApp::~CGameApp() = default;

BOOL CGameApp::InitInstance() {
    InitCommonControls();
    CWinApp::InitInstance();
    AfxEnableControlContainer();

    CGameDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr; // the dialog goes with this scope
    // The program ends with the dialog.
    return FALSE;
}
