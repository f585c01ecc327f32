// One object of the accessible tree: a window, a button, a table, a cell, a label. The control
// it stands for derives from it (or owns one) and answers what a reader asks: role, name,
// description, states, place on the screen, actions, and for a table its cells and headers.
// The tree's structure (parent, children) is kept here.
//
// A bridge reads a node only through its virtual functions and the inline accessors below: a
// bridge built as a separate module (AT-SPI's) calls nothing else of the program. All texts are
// UTF-8. Everything happens on the program's one thread, inside the backend's wait.
//
// A node is built whole (its actions, table and role fixed) before it joins the tree: a bridge
// may fix what kind of object it is when it first sees it, and nothing is raised about a node
// that is not below the root.
//
// A control reports a change by calling Changed() (or the tree's SetFocus, for the focus);
// while a bridge listens, the node compares what it answers now with what it answered last and
// raises NameChanged, DescriptionChanged and StateChanged for what differs. With no bridge that
// call costs a test of one flag.
#pragma once

#include "platform/access/access_types.h"
#include "platform/core/win_types.h"

#include <memory>
#include <string>
#include <vector>

class AccessNode {
  public:
    AccessNode() = default;
    // Leaves its parent (ChildRemoved), orphans its children and raises Gone.
    virtual ~AccessNode();
    AccessNode(const AccessNode&) = delete;
    AccessNode& operator=(const AccessNode&) = delete;

    virtual AccessRole Role() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string Description() const { return {}; }
    virtual AccessStates States() const = 0;
    // The object's rectangle on the screen, in the screen's pixels (where a backend enlarges the
    // window, that many times the layer's); empty where it is not shown.
    virtual RECT ScreenRect() const { return RECT{}; }

    // Actions: what a click on the object does. Names are the toolkits' own ("click"), the
    // descriptions are the program's words. A bridge never calls DoAction: it asks the tree
    // (AccessTree::RequestAction), which runs the action from the layer's loop, outside the
    // bridge's callback, so that a message box the action opens does not block the reader.
    virtual int ActionCount() const { return 0; }
    virtual std::string ActionName(int index) const;
    virtual std::string ActionDescription(int index) const;
    virtual void DoAction(int index);

    // Tables: rows x columns cells, each one of the node's children; headers are children too.
    // 0 rows for anything but a table.
    virtual int TableRows() const { return 0; }
    virtual int TableColumns() const { return 0; }
    virtual AccessNode* TableCell(int row, int column) const;
    virtual AccessNode* RowHeader(int row) const;
    virtual AccessNode* ColumnHeader(int column) const;
    // A cell's place in its table; false for anything but a cell.
    virtual bool CellPosition(int& row, int& column) const;

    // Where the keyboard focus lands inside this object when its window has it: itself, or a
    // descendant (a board: the keyboard's cell).
    virtual AccessNode* FocusTarget() { return this; }

    AccessNode* Parent() const { return m_parent; }
    const std::vector<AccessNode*>& Children() const { return m_children; }
    int IndexInParent() const {
        if (m_parent == nullptr)
            return -1;
        for (std::size_t i = 0; i < m_parent->m_children.size(); ++i)
            if (m_parent->m_children[i] == this)
                return static_cast<int>(i);
        return -1;
    }

    // Structure, from the controls: child (not owned) goes to the end, or leaves.
    void Append(AccessNode* child);
    void Remove(AccessNode* child);

    // Name, description or states may have changed: raises the events for what did.
    void Changed();
    // The same for each child.
    void ChildrenChanged();

  protected:
    // kAccessFocused while the tree's focus is on this node, else 0: for States().
    AccessStates FocusedState() const;

  private:
    friend class AccessTree;
    void Remember(); // takes what the node answers now as what was last reported

    // What was last reported to a bridge; only kept once one listens, so that a node costs
    // little more than its place in the tree without one.
    struct Reported {
        std::string name;
        std::string description;
        AccessStates states = 0;
    };

    AccessNode* m_parent = nullptr;
    std::vector<AccessNode*> m_children;
    std::unique_ptr<Reported> m_reported;
};
