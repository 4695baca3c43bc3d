#include "tallyra/logic/ResultTable.h"

#include "utilix/StringUtil.h"

namespace Tallyra {

ResultTable::ResultTable(const gloox::TagList& children) {
    bool header = true;
    for (const gloox::Tag* child : children) {
        std::vector<std::string> values;
        SplitStrA(child->cdata(), values, ',');
        if (header) {
            for (size_t i = 0; i < values.size(); ++i)
                m_columns[values[i]] = static_cast<int>(i);
            header = false;
            continue;
        }
        for (std::string& v : values)
            ReplaceSubStr(v, "&#44", ",");
        m_rows.push_back(std::move(values));
    }
}

std::string ResultTable::Value(size_t row, const std::string& column) const {
    if (row >= m_rows.size())
        return std::string();
    auto it = m_columns.find(column);
    size_t index = it == m_columns.end() ? 0 : static_cast<size_t>(it->second);
    const auto& values = m_rows[row];
    return index < values.size() ? values[index] : std::string();
}

}  // namespace Tallyra
