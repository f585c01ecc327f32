// The common controls need no initialisation in this layer.
#pragma once

inline void InitCommonControls() {}
