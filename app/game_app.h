// The application: shows the game's dialog and ends when it closes.
#pragma once

#include "app/game_options.h"
#include "platform/window/cwin_app.h"

#include <cstdint>
#include <optional>

class CGameApp : public CWinApp {
  public:
    CGameApp();
    ~CGameApp() override;

    // --battle[=LEVEL], --help, --version; the help, the version and a bad option end the
    // program here.
    int CheckArguments(int argc, char** argv) override;
    BOOL InitInstance() override;
    // The battle's opponent from this seed rather than the clock's, for tests.
    void SetBattleSeed(std::uint32_t seed) { m_battleSeed = seed; }

    DECLARE_MESSAGE_MAP()

  private:
    std::optional<CGameOptions> m_options; // none: started without CheckArguments
    std::optional<std::uint32_t> m_battleSeed;
};
