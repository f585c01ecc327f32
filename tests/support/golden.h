#pragma once

#include "platform/gfx/surface.h"

#include <gtest/gtest.h>

#include <string>

// Compares a picture with the golden image tests/golden/<name>.png. A missing golden fails;
// a differing one fails and leaves <name>.actual.png and <name>.diff.png beside it (differing
// pixels red on a faded copy of the golden). Only QUILLFEN_UPDATE_GOLDENS=1 in the environment
// writes the golden instead, and then the comparison passes.
::testing::AssertionResult MatchesGolden(const Surface& actual, const std::string& name);
