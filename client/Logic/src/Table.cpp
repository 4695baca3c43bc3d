#include "Logic/GroupPayload.h"

#include <cstring>

#include "utilix/StringUtil.h"

void stTable::Reserve(size_t rows, size_t cellsPerRow) {
    // a wide header over many rows, sent as short texts, never reserves more than this
    constexpr size_t kMostCells = size_t(1) << 20;
    m_rows.reserve(rows);
    m_cellEnds.reserve(cellsPerRow && rows > kMostCells / cellsPerRow ? kMostCells : rows * cellsPerRow);
}

void stTable::AddRow(std::string text) {
    const size_t first = m_cellEnds.size();
    // cells are short: a plain walk beats a search call for each
    const char* p = text.data();
    for (size_t i = 0, n = text.size(); i < n; ++i)
        if (p[i] == ',')
            m_cellEnds.push_back(i);
    m_cellEnds.push_back(text.size());
    m_rows.push_back({std::move(text), first, m_cellEnds.size() - first});
}

std::string_view stTable::CellText(size_t row, size_t cell) const {
    const RowText& r = m_rows[row];
    if (cell >= r.cellCount)
        return {};
    const size_t begin = cell ? m_cellEnds[r.firstCell + cell - 1] + 1 : 0;
    return std::string_view(r.text).substr(begin, m_cellEnds[r.firstCell + cell] - begin);
}

std::string stTable::Cell(size_t row, size_t cell) const {
    const std::string_view view = CellText(row, cell);
    std::string text(view);
    if (!view.empty() && std::memchr(view.data(), '&', view.size()) && text.find("&#44") != std::string::npos)
        StringReplace(text, "&#44", ",");
    return text;
}

stTableRow stTable::Row(size_t i, stColumnMemo* memo) const {
    if (i >= m_rows.size())
        throw std::out_of_range("stTable::Row");
    return stTableRow(this, i, memo);
}

size_t stTable::Column(std::string_view name) const {
    auto it = columns.find(name);
    return it == columns.end() ? std::string::npos : it->second;
}
