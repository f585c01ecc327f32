#include "platform/window/cwin_app.h"

#include "platform/core/debug_check.h"
#include "platform/resource/image_loader.h"
#include "platform/resource/resources.h"
#include "platform/window/program_icon.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

CWinApp* g_app = nullptr;

// "/usr/games/quillfen.bin" -> "quillfen".
std::string NameFromPath(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    const std::size_t dot = path.find_last_of('.');
    if (dot != std::string_view::npos && dot != 0)
        path.remove_suffix(path.size() - dot);
    return std::string(path);
}

// The path the program was started by, as the C library keeps it.
const char* StartPath() {
#ifdef _WIN32
    return __argv && __argv[0] ? __argv[0] : "";
#else
    return program_invocation_name;
#endif
}

} // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_namedByProgram(lpszAppName != nullptr) {
    ASSERT(g_app == nullptr);
    g_app = this;
    // Until AfxWinMain sees argv[0], the name the C library keeps of it (the same text) serves,
    // so that a program started without AfxWinMain, such as a test, has its name too.
    m_appName = lpszAppName ? lpszAppName : NameFromPath(StartPath());
    m_pszAppName = m_appName.c_str();
}

CWinApp::~CWinApp() {
    if (g_app == this)
        g_app = nullptr;
}

int CWinApp::CheckArguments(int, char**) {
    return kRunProgram;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return 0;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    return ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

void CWinApp::OnHelp() {
    // The program has no help file.
}

CWinApp* AfxGetApp() {
    return g_app;
}

int AfxCheckArguments(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    return app ? app->CheckArguments(argc, argv) : CWinApp::kRunProgram;
}

int AfxWinMain(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (!app) {
        std::fprintf(stderr, "quillfen: the program has no application object\n");
        return 1;
    }
    if (!app->m_namedByProgram) {
        app->m_appName = NameFromPath(argc > 0 && argv[0] ? argv[0] : "");
        app->m_pszAppName = app->m_appName.c_str();
    }
    GiveProgramIcon();
    // A dialog program does all its work in InitInstance; either answer ends it.
    app->InitInstance();
    return app->ExitInstance();
}
