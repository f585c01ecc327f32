/*
 * Holds its two child windows as members and creates them in OnInitDialog, since only then does
 * the dialog have a window of its own to be their parent.
 */
#include "tests/e2e/demo_dialog.h"

#include "platform/core/cp1251.h"
#include "platform/resource/resources.h"
#include "platform/window/user.h"

CDemoDlg::CDemoDlg()
    : CDialog(1), m_pattern("pattern", true, nullptr),
      m_field("field", false, LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(140))) {}

BOOL CDemoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_pattern.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, kPatternRect, this, 1001);
    m_field.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, kFieldRect, this, 1002);
    SetWindowText("Проба слоя"_cp1251);
    return TRUE;
}
