#include "confera_classroom_logic/LuckDrawPaging.h"

#include "confera_classroom_logic/LuckDrawRules.h"

namespace luckdraw {

int Paging::startExport() {
    m_members.clear();
    m_exporting = true;
    m_nextPage = 1;
    m_open.push_back(OpenExport);
    return m_nextPage++;
}

Paging::Kind Paging::answered() {
    if (m_open.empty())
        return TablePage;
    const OpenKind kind = m_open.front();
    m_open.pop_front();
    if (kind == OpenTable)
        return TablePage;
    return kind == OpenExport && m_exporting ? ExportPage : Ignored;
}

int Paging::exportPageArrived(const Plenova::LuckyDrawMembers& page) {
    for (const auto& m : page)
        m_members.append(m);
    if (int(page.size()) < kExportPageSize) {
        m_exporting = false;
        return 0;
    }
    m_open.push_back(OpenExport);
    return m_nextPage++;
}

void Paging::endExport() {
    m_exporting = false;
    for (OpenKind& kind : m_open)
        if (kind == OpenExport)
            kind = OpenDropped;
}

}  // namespace luckdraw
