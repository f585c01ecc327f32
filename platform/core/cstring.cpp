/*
 * Formats text in two passes, first measuring and then writing.
 */
#include "platform/core/cstring.h"

#include <cstdarg>
#include <cstdio>

void CString::Format(LPCTSTR lpszFormat, ...) {
    if (!lpszFormat) {
        m_text.clear();
        return;
    }
    va_list args;
    va_start(args, lpszFormat);
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, lpszFormat, args);
    va_end(args);
    if (n < 0) {
        m_text.clear();
    } else {
        // One extra byte holds vsnprintf's terminator, then is trimmed off.
        m_text.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(m_text.data(), m_text.size(), lpszFormat, again);
        m_text.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
}
