// A minimal string of code page 1251 bytes.
#pragma once

#include "platform/core/win_types.h"

#include <string>

class CString {
  public:
    CString() = default;
    CString(LPCTSTR lpsz) : m_text(lpsz ? lpsz : "") {}

    // printf semantics.
    void Format(LPCTSTR lpszFormat, ...) __attribute__((format(printf, 2, 3)));
    int GetLength() const { return static_cast<int>(m_text.size()); }
    operator LPCTSTR() const { return m_text.c_str(); }

  private:
    std::string m_text;
};
