// The "table" layout of list answers: the first child element's text names the columns (split at
// ","), each further child is a row of values split at ","; "&#44" inside a value is a comma.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gloox/tag.h>

namespace Tallyra {

class ResultTable {
public:
    explicit ResultTable(const gloox::TagList& children);

    // The row's value of the column; a column the header lacks gives the first column's value, a
    // value the row lacks an empty text.
    std::string Value(size_t row, const std::string& column) const;
    size_t RowCount() const { return m_rows.size(); }

private:
    std::map<std::string, int> m_columns;
    std::vector<std::vector<std::string>> m_rows;
};

}  // namespace Tallyra
