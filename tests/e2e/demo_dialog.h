// The layer demo's dialog: a pattern on the left, a plain field with the crosshair on the right.
#pragma once

#include "platform/window/cdialog.h"
#include "tests/e2e/demo_child.h"

class CDemoDlg : public CDialog {
  public:
    CDemoDlg();

    // Client rectangles of the children.
    static constexpr RECT kPatternRect{20, 20, 220, 170};
    static constexpr RECT kFieldRect{260, 20, 460, 170};

  protected:
    BOOL OnInitDialog() override;

  private:
    CDemoChild m_pattern;
    CDemoChild m_field;
};
