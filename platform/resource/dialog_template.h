// Reading an extended dialog template (DLGTEMPLATEEX) as the resource compiler writes it.
#pragma once

#include "platform/core/win_types.h"

#include <cstddef>
#include <string>

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0; // dialog units
    std::string caption;                // code page 1251
    // The font, when the style has DS_SETFONT.
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charSet = 0;
    std::string typeface;
};

// Refuses anything truncated or malformed, and templates asking for what this layer does not
// build from a template: a menu, a window class of its own, or controls.
bool ParseDialogTemplate(const void* data, std::size_t size, DialogTemplate& out);
