// A table of rows x columns cells with a header for each row and each column. The cells are
// the first children, row by row; the row headers and then the column headers follow them.
// Every cell answers through the table's functions of its row and column, so that a cell costs
// little more than its place in the tree; the headers are items their owner names.
#pragma once

#include "platform/access/access_item.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AccessTable : public AccessItem {
  public:
    AccessTable(int rows, int columns);
    ~AccessTable() override;

    int TableRows() const override { return m_rows; }
    int TableColumns() const override { return m_columns; }
    AccessNode* TableCell(int row, int column) const override;
    AccessNode* RowHeader(int row) const override;
    AccessNode* ColumnHeader(int column) const override;

    // How the cells answer; each is asked with the cell's row and column. A cell's states are
    // the given ones, and Focused while the tree's focus is on it.
    void SetCellNameFrom(std::function<std::string(int, int)> nameOf);
    void SetCellDescriptionFrom(std::function<std::string(int, int)> descriptionOf);
    void SetCellStatesFrom(std::function<AccessStates(int, int)> statesOf);
    void SetCellRectFrom(std::function<RECT(int, int)> rectOf);
    void SetCellAction(std::string name, std::string description,
                       std::function<void(int, int)> action);

    // Null off the table.
    AccessItem* RowHeaderItem(int row) const;
    AccessItem* ColumnHeaderItem(int column) const;

  private:
    class CellNode;

    int m_rows;
    int m_columns;
    std::function<std::string(int, int)> m_nameOf;
    std::function<std::string(int, int)> m_descriptionOf;
    std::function<AccessStates(int, int)> m_statesOf;
    std::function<RECT(int, int)> m_rectOf;
    std::string m_actionName;
    std::string m_actionDescription;
    std::function<void(int, int)> m_action;
    std::vector<std::unique_ptr<CellNode>> m_cells;
    std::vector<std::unique_ptr<AccessItem>> m_rowHeaders;
    std::vector<std::unique_ptr<AccessItem>> m_columnHeaders;
};
