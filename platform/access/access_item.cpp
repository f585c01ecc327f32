/*
 * Answers a reader's questions from stored values or from callbacks, where a callback that is set
 * wins over the stored value. Setters for name, description and states end in Changed(), which
 * asks the node again and raises events for what differs.
 */
#include "platform/access/access_item.h"

#include <utility>

std::string AccessItem::Description() const {
    return m_descriptionOf ? m_descriptionOf() : std::string();
}

AccessStates AccessItem::States() const {
    // A callback replaces the fixed states rather than adding to them; focus is added on top in
    // both cases.
    return (m_statesOf ? m_statesOf() : m_states) | FocusedState();
}

RECT AccessItem::ScreenRect() const {
    return m_rectOf ? m_rectOf() : RECT{};
}

// Index 0 is the one valid action, and without a callback even its name stays hidden.
std::string AccessItem::ActionName(int index) const {
    return index == 0 && m_action ? m_actionName : std::string();
}

std::string AccessItem::ActionDescription(int index) const {
    return index == 0 && m_action ? m_actionDescription : std::string();
}

void AccessItem::DoAction(int index) {
    if (index == 0 && m_action)
        m_action();
}

void AccessItem::SetName(std::string utf8) {
    m_name = std::move(utf8);
    // Name() prefers the callback, so an old one would hide the new text.
    m_nameOf = nullptr;
    Changed();
}

void AccessItem::SetNameFrom(std::function<std::string()> nameOf) {
    // m_name is kept, so an empty function brings the fixed name back.
    m_nameOf = std::move(nameOf);
    Changed();
}

void AccessItem::SetDescriptionFrom(std::function<std::string()> descriptionOf) {
    m_descriptionOf = std::move(descriptionOf);
    Changed();
}

void AccessItem::SetStates(AccessStates states) {
    m_states = states;
    m_statesOf = nullptr;
    Changed();
}

void AccessItem::SetStatesFrom(std::function<AccessStates()> statesOf) {
    m_statesOf = std::move(statesOf);
    Changed();
}

// No Changed() here: it compares name, description and states, not the rectangle.
void AccessItem::SetRectFrom(std::function<RECT()> rectOf) {
    m_rectOf = std::move(rectOf);
}

void AccessItem::SetAction(std::string name, std::string description,
                           std::function<void()> action) {
    m_actionName = std::move(name);
    m_actionDescription = std::move(description);
    m_action = std::move(action);
}

void AccessItem::SetFocusFrom(std::function<AccessNode*()> focusOf) {
    m_focusOf = std::move(focusOf);
}
