#include "Logic/GroupPayload.h"

#include "Logic/HeaderRows.h"

int64_t stTableRow::GetInt(std::string_view column) const {
    // read from the row's text: a number ends before a "," and before its "&#44" alike
    return CHeaderRows::Number(m_table->CellText(m_row, Position(column)));
}
