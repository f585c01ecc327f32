// Must not compile: the build test expects the literal's character to be refused.
#include "platform/core/cp1251.h"

const char* const kRefused = "日本"_cp1251;
