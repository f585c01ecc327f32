// The keys a player backend passes on to the layer, as virtual keys, the same on every backend.
#pragma once

#include "platform/core/win_types.h"

// True for a key the layer acts on: Enter, Escape, Tab, Space, the arrows, Home, End, Page Up,
// Page Down and R. Held down (repeat), only Tab and the arrows go on, since they step the focus
// or a cell; a repeated Space or R would drop or turn a ship the player did not mean to.
bool PassesKey(UINT virtualKey, bool repeat);
