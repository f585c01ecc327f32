#include "app/game_app.h"

// The one application object; the start-up code runs its InitInstance.
CGameApp theApp;
