// Whether the desktop wants the program's accessible tree: its accessibility bus says so on
// the session bus (org.a11y.Status: IsEnabled or ScreenReaderEnabled). Asked without starting
// anything: no bus is launched, no service activated; libdbus is loaded only for the question.
#pragma once

// False without a session bus, without an accessibility bus on it, or with NO_AT_BRIDGE=1 in
// the environment (the desktop toolkits' way of turning their bridges off).
bool DesktopAccessibilityWanted();
