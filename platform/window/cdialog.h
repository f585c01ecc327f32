// A modal dialog built on a dialog template of the resources.
#pragma once

#include "platform/access/access_item.h"
#include "platform/window/cdata_exchange.h"
#include "platform/window/cwnd.h"

#include <cstdint>

using INT_PTR = std::intptr_t;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

  public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParent = nullptr);

    // Creates the window from the template, runs OnInitDialog, shows the window and runs its
    // modal loop until EndDialog. Answers EndDialog's result, or -1 when the template is
    // missing or malformed or the window cannot be opened.
    virtual INT_PTR DoModal();
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    void EndDialog(int nResult);
    // The dialog in the accessible tree, a frame named by its title while it is shown; its
    // controls add themselves to it in the order a reader should find them.
    AccessItem& Accessible() { return m_access; }

  protected:
    virtual void OnOK();
    virtual void OnCancel();

  private:
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    UINT m_templateId;
    CWnd* m_parent;
    INT_PTR m_modalResult = -1;
    bool m_ended = false;
    AccessItem m_access{AccessRole::Frame};

    DECLARE_MESSAGE_MAP()
};
