// The application object: one global instance, started by AfxWinMain.
#pragma once

#include "platform/window/ccmd_target.h"

#include <string>

class CWnd;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)

  public:
    // A null name is replaced by the executable's file name without its extension.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // Before any display is opened, the program's arguments (argv[0] its path): answers
    // kRunProgram to go on to InitInstance, or the status the program ends with at once.
    static constexpr int kRunProgram = -1;
    virtual int CheckArguments(int argc, char** argv);
    virtual BOOL InitInstance();
    virtual int ExitInstance();

    HICON LoadIcon(UINT nIDResource) const;
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;
    LPCTSTR m_pszAppName = nullptr;

  private:
    friend int AfxWinMain(int argc, char** argv);
    bool m_namedByProgram;
    std::string m_appName;
};

// The application object, or null when the program has none.
CWinApp* AfxGetApp();

// The application's CheckArguments, for main() before it opens the backend; kRunProgram when
// the program has no application object (AfxWinMain reports that).
int AfxCheckArguments(int argc, char** argv);

// Names the application after argv[0] unless it has a name, runs InitInstance and answers the
// exit code.
int AfxWinMain(int argc, char** argv);
