// A node whose answers are given by its owner: fixed values, or functions read each time a
// reader asks (a cell's name follows its board). One action at most: what a click does.
#pragma once

#include "platform/access/access_node.h"

#include <functional>
#include <string>

class AccessItem : public AccessNode {
  public:
    explicit AccessItem(AccessRole role) : m_role(role) {}

    AccessRole Role() const override { return m_role; }
    std::string Name() const override { return m_nameOf ? m_nameOf() : m_name; }
    std::string Description() const override;
    // The given states, and Focused while the tree's focus is here.
    AccessStates States() const override;
    RECT ScreenRect() const override;
    int ActionCount() const override { return m_action ? 1 : 0; }
    std::string ActionName(int index) const override;
    std::string ActionDescription(int index) const override;
    void DoAction(int index) override;
    AccessNode* FocusTarget() override { return m_focusOf ? m_focusOf() : this; }

    // Each setter reports the change (Changed()).
    void SetName(std::string utf8);
    void SetNameFrom(std::function<std::string()> nameOf);
    void SetDescriptionFrom(std::function<std::string()> descriptionOf);
    void SetStates(AccessStates states);
    void SetStatesFrom(std::function<AccessStates()> statesOf);
    void SetRectFrom(std::function<RECT()> rectOf);
    void SetAction(std::string name, std::string description, std::function<void()> action);
    void SetFocusFrom(std::function<AccessNode*()> focusOf);

  private:
    AccessRole m_role;
    std::string m_name;
    std::function<std::string()> m_nameOf;
    std::function<std::string()> m_descriptionOf;
    AccessStates m_states = kAccessEnabled | kAccessVisible;
    std::function<AccessStates()> m_statesOf;
    std::function<RECT()> m_rectOf;
    std::string m_actionName;
    std::string m_actionDescription;
    std::function<void()> m_action;
    std::function<AccessNode*()> m_focusOf;
};
