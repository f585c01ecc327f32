// A table of rows x columns cells with a header for each row and each column, all of them
// items its owner describes. The cells are the first children, row by row; the row headers
// and then the column headers follow them.
#pragma once

#include "platform/access/access_item.h"

#include <memory>
#include <vector>

class AccessTable : public AccessItem {
  public:
    AccessTable(int rows, int columns);

    int TableRows() const override { return m_rows; }
    int TableColumns() const override { return m_columns; }
    AccessNode* TableCell(int row, int column) const override;
    AccessNode* RowHeader(int row) const override;
    AccessNode* ColumnHeader(int column) const override;

    // Null off the table.
    AccessItem* Cell(int row, int column) const;
    AccessItem* RowHeaderItem(int row) const;
    AccessItem* ColumnHeaderItem(int column) const;

  private:
    int m_rows;
    int m_columns;
    std::vector<std::unique_ptr<AccessItem>> m_cells;
    std::vector<std::unique_ptr<AccessItem>> m_rowHeaders;
    std::vector<std::unique_ptr<AccessItem>> m_columnHeaders;
};
