#include "platform/access/access_table.h"

namespace {

template <typename Items> AccessItem* ItemAt(const Items& items, int index) {
    return index >= 0 && index < static_cast<int>(items.size()) ? items[index].get() : nullptr;
}

} // namespace

AccessTable::AccessTable(int rows, int columns)
    : AccessItem(AccessRole::Table), m_rows(rows), m_columns(columns) {
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            m_cells.push_back(std::make_unique<AccessItem>(AccessRole::TableCell));
            m_cells.back()->SetCellPosition(row, column);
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

AccessItem* AccessTable::Cell(int row, int column) const {
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return nullptr;
    return m_cells[static_cast<std::size_t>(row * m_columns + column)].get();
}

AccessItem* AccessTable::RowHeaderItem(int row) const {
    return ItemAt(m_rowHeaders, row);
}

AccessItem* AccessTable::ColumnHeaderItem(int column) const {
    return ItemAt(m_columnHeaders, column);
}

AccessNode* AccessTable::TableCell(int row, int column) const {
    return Cell(row, column);
}

AccessNode* AccessTable::RowHeader(int row) const {
    return RowHeaderItem(row);
}

AccessNode* AccessTable::ColumnHeader(int column) const {
    return ColumnHeaderItem(column);
}
