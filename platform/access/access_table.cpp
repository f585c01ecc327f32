/*
 * Builds a grid of lightweight cell nodes that forward each question, with their row and column,
 * to callbacks held once by the table. The constructor creates and appends all cells and headers,
 * and the table owns them while the tree keeps plain pointers. Replacing a name, description or
 * state callback makes the children compare their answers again, so a listener hears of each cell
 * that changed.
 */
#include "platform/access/access_table.h"

#include <utility>

// One cell: its place, and the table's answers for it.
class AccessTable::CellNode final : public AccessNode {
  public:
    // Keeps a reference to the table, so a cell must not outlive it; m_cells ensures that.
    CellNode(const AccessTable& table, int row, int column)
        : m_table(table), m_row(row), m_column(column) {}

    AccessRole Role() const override { return AccessRole::TableCell; }
    std::string Name() const override {
        return m_table.m_nameOf ? m_table.m_nameOf(m_row, m_column) : std::string();
    }
    std::string Description() const override {
        return m_table.m_descriptionOf ? m_table.m_descriptionOf(m_row, m_column) : std::string();
    }
    AccessStates States() const override {
        // Until a callback is set, a cell counts as enabled and visible.
        const AccessStates states = m_table.m_statesOf ? m_table.m_statesOf(m_row, m_column)
                                                       : kAccessEnabled | kAccessVisible;
        return states | FocusedState();
    }
    RECT ScreenRect() const override {
        return m_table.m_rectOf ? m_table.m_rectOf(m_row, m_column) : RECT{};
    }
    int ActionCount() const override { return m_table.m_action ? 1 : 0; }
    std::string ActionName(int index) const override {
        return index == 0 && m_table.m_action ? m_table.m_actionName : std::string();
    }
    std::string ActionDescription(int index) const override {
        return index == 0 && m_table.m_action ? m_table.m_actionDescription : std::string();
    }
    void DoAction(int index) override {
        if (index == 0 && m_table.m_action)
            m_table.m_action(m_row, m_column);
    }
    bool CellPosition(int& row, int& column) const override {
        row = m_row;
        column = m_column;
        return true;
    }

  private:
    const AccessTable& m_table;
    int m_row;
    int m_column;
};

namespace {

// Null for an index outside the list, negative ones included.
template <typename Items> auto* ItemAt(const Items& items, int index) {
    return index >= 0 && index < static_cast<int>(items.size()) ? items[index].get() : nullptr;
}

} // namespace

AccessTable::AccessTable(int rows, int columns)
    : AccessItem(AccessRole::Table), m_rows(rows), m_columns(columns) {
    // The order of appending fixes the child indexes: in a table of 2 rows and 3 columns the cells
    // are 0 to 5, the row headers 6 and 7, the column headers 8 to 10.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            m_cells.push_back(std::make_unique<CellNode>(*this, row, column));
            Append(m_cells.back().get());
        }
    }
    for (int row = 0; row < rows; ++row) {
        m_rowHeaders.push_back(std::make_unique<AccessItem>(AccessRole::RowHeader));
        Append(m_rowHeaders.back().get());
    }
    for (int column = 0; column < columns; ++column) {
        m_columnHeaders.push_back(std::make_unique<AccessItem>(AccessRole::ColumnHeader));
        Append(m_columnHeaders.back().get());
    }
}

// Defined here, where CellNode is complete, as deleting the cells requires. They are destroyed
// before the AccessNode base, so each can still remove itself from its parent's list.
AccessTable::~AccessTable() = default;

AccessNode* AccessTable::TableCell(int row, int column) const {
    // The column needs its own test: with 3 columns, row 0 and column 3 would give index 3, which
    // is the cell at row 1, column 0.
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return nullptr;
    return m_cells[static_cast<std::size_t>(row * m_columns + column)].get();
}

AccessNode* AccessTable::RowHeader(int row) const {
    return RowHeaderItem(row);
}

AccessNode* AccessTable::ColumnHeader(int column) const {
    return ColumnHeaderItem(column);
}

AccessItem* AccessTable::RowHeaderItem(int row) const {
    return ItemAt(m_rowHeaders, row);
}

AccessItem* AccessTable::ColumnHeaderItem(int column) const {
    return ItemAt(m_columnHeaders, column);
}

// m_nameOf here is the table's own field, apart from the private one of the same name in
// AccessItem, so the table's name is not affected.
void AccessTable::SetCellNameFrom(std::function<std::string(int, int)> nameOf) {
    m_nameOf = std::move(nameOf);
    ChildrenChanged();
}

void AccessTable::SetCellDescriptionFrom(std::function<std::string(int, int)> descriptionOf) {
    m_descriptionOf = std::move(descriptionOf);
    ChildrenChanged();
}

void AccessTable::SetCellStatesFrom(std::function<AccessStates(int, int)> statesOf) {
    m_statesOf = std::move(statesOf);
    ChildrenChanged();
}

// Raises nothing, as positions are not part of what Changed() compares.
void AccessTable::SetCellRectFrom(std::function<RECT(int, int)> rectOf) {
    m_rectOf = std::move(rectOf);
}

// One action serves all cells and receives the row and column of the cell acted on. An empty
// function leaves every cell without an action.
void AccessTable::SetCellAction(std::string name, std::string description,
                                std::function<void(int, int)> action) {
    m_actionName = std::move(name);
    m_actionDescription = std::move(description);
    m_action = std::move(action);
}
