/*
 * Routes failed checks to a replaceable handler, or to stderr when none is installed.
 */
#include "platform/core/debug_check.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex g_mutex;
DebugCheckHandler g_handler;

} // namespace

DebugCheckHandler SetDebugCheckHandler(DebugCheckHandler handler) {
    std::lock_guard lock(g_mutex);
    DebugCheckHandler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}

void ReportDebugCheck(const char* file, int line, const char* expr) {
    DebugCheckHandler handler;
    {
        std::lock_guard lock(g_mutex);
        // Copied so that the call runs outside the lock; a handler may then fail a check or call
        // SetDebugCheckHandler without deadlocking.
        handler = g_handler;
    }
    if (handler) {
        handler(file, line, expr);
        return;
    }
    std::fprintf(stderr, "%s(%d): debug check failed: %s\n", file, line, expr);
}
