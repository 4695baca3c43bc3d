#include "Logic/GroupPayload.h"

size_t stColumnMemo::Find(const stTable& table, std::string_view column) {
    if (m_table != &table) {
        m_table = &table;
        m_asked.clear();
        m_next = 0;
    }
    for (size_t i = 0; i < m_asked.size(); ++i) {
        if (m_asked[i].first == column) {
            m_next = i + 1;
            return m_asked[i].second;
        }
    }
    m_asked.emplace_back(column, table.Column(column));
    m_next = m_asked.size();
    return m_asked.back().second;
}
