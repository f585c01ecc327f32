// Checks for the developer: in debug builds a failed check reports its file and line on the
// error stream and the program goes on; release builds compile them away.
#pragma once

#include <functional>

// Called with file, line and expression text on every failed check; tests install one to
// observe checks. Returns the handler that was installed before.
using DebugCheckHandler = std::function<void(const char* file, int line, const char* expr)>;
DebugCheckHandler SetDebugCheckHandler(DebugCheckHandler handler);
void ReportDebugCheck(const char* file, int line, const char* expr);

#ifdef NDEBUG
// Unevaluated, but it still names what it checks, so release builds see no unused variables.
#define ASSERT(expr) ((void)sizeof((expr) ? 1 : 0))
#else
#define ASSERT(expr) ((expr) ? (void)0 : ReportDebugCheck(__FILE__, __LINE__, #expr))
#endif
