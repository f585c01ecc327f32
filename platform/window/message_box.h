// The layer's message boxes (internal): what is open, for tests to read and answer.
#pragma once

#include "platform/core/win_types.h"

#include <string>
#include <vector>

struct MessageBoxButton {
    int id;            // IDOK, IDYES, IDNO
    std::string label; // code page 1251
    RECT rect;         // client coordinates of the box
};

struct MessageBoxInfo {
    int window; // the backend's id of the box
    std::string text;
    std::string caption;
    UINT icon; // MB_ICONEXCLAMATION
    std::vector<MessageBoxButton> buttons;
};

// The open boxes, the innermost last.
std::vector<MessageBoxInfo> OpenMessageBoxes();
