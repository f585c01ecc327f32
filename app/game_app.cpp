#include "app/game_app.h"

#include "app/game_dlg.h"
#include "platform/window/afx.h"
#include "platform/window/commctrl.h"

#include <chrono>
#include <cstdio>

BEGIN_MESSAGE_MAP(CGameApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

// No name of its own: the message boxes are captioned with the executable's name.
CGameApp::CGameApp() : CWinApp(nullptr) {}

CGameApp::~CGameApp() = default;

int CGameApp::CheckArguments(int argc, char** argv) {
    m_options.emplace(argc, argv);
    if (m_options->GetRequest() == CGameOptions::Request::Play)
        return kRunProgram;
    std::fputs(m_options->Message(m_pszAppName).c_str(),
               m_options->MessageIsError() ? stderr : stdout);
    return m_options->ExitStatus();
}

BOOL CGameApp::InitInstance() {
    InitCommonControls();
    CWinApp::InitInstance();
    AfxEnableControlContainer();

    CGameDlg dlg;
    if (m_options && m_options->IsBattle()) {
        // Each game its own opponent's shots.
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        dlg.SetBattle(m_options->GetLevel(),
                      m_battleSeed.value_or(static_cast<std::uint32_t>(now.count())));
    }
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr; // the dialog goes with this scope
    // The program ends with the dialog.
    return FALSE;
}
