// Windows in the accessible tree: which node stands for a window (its focus follows the
// window's), and the screen rectangle and states a node has from its window.
#pragma once

#include "platform/access/access_types.h"
#include "platform/core/win_types.h"

class AccessNode;

// node (null: none) stands for hwnd from now on; the keyboard focus on hwnd is the tree's
// focus on node's FocusTarget().
void DescribeWindow(HWND hwnd, AccessNode* node);
// The focus of the tree follows the window's again: for a control whose focus target moved.
void RefreshAccessFocus();
// part (client coordinates of hwnd; null: all of it) on the screen, in the screen's pixels as
// the backend shows the window (enlarged, on a dense screen); empty while the window is not
// shown.
RECT WindowScreenRect(HWND hwnd, const RECT* part);
// Visible while the window and its ancestors are, Active for a top-level window that holds the
// keyboard focus, Modal for one opened over another; always Enabled.
AccessStates WindowAccessStates(HWND hwnd);
// The node standing for the top-level window the backend shows as backendWindow, or null: for a
// bridge that meets the backend's windows (Windows' accessibility).
AccessNode* AccessNodeOfBackendWindow(int backendWindow);
// Runs the actions a bridge asked for whose nodes are in the window taking input now.
void RunAccessActions();
