/*
 * Hands out one reusable row, emptied for each use and rebuilt only when the table's fields
 * differ.
 */
#include "Data/StoreTable.h"

sql::Record& CListRow::Fresh(const sql::Table& t) {
    if (m_row && m_row->fields() == t.fields())
        m_row->setAllNull();
    else
        m_row.emplace(t.fields());
    return *m_row;
}
