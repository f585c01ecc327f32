// The layer on the SDL2 backend for the end-to-end tests: the demo dialog, run modally; its
// result goes to stdout when it ends.
#include "platform/window/cwin_app.h"
#include "tests/e2e/demo_dialog.h"

#include <cstdio>

namespace {

class CLayerDemoApp : public CWinApp {
  public:
    BOOL InitInstance() override {
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        CDemoDlg dlg;
        m_pMainWnd = &dlg;
        const INT_PTR result = dlg.DoModal();
        m_pMainWnd = nullptr;
        std::printf("ended %d\n", static_cast<int>(result));
        return FALSE;
    }
};

CLayerDemoApp theApp;

} // namespace
