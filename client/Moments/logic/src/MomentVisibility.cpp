/*
 * Holds the choice of who may see a moment and turns it into receiver records. BeginChoice hands
 * the stored selection out for editing and EndChoice takes the answer back. While m_everyone is
 * set it overrides the stored items without erasing them; the next BeginChoice clears them. Build,
 * Count and Label read this state and change nothing.
 */
#include "MomentsLogic/MomentComposer.h"

#include <algorithm>

#include "Records/SelectorRecords.h"
#include "Services/OrgService.h"

void CMomentVisibility::BeginChoice(Items& items, Orgs& orgs) {
    if (m_everyone) {
        m_items.clear();
        m_orgs.clear();
    }
    items = m_items;
    orgs = m_orgs;
}

void CMomentVisibility::EndChoice(const Items& items, const Orgs& orgs) {
    // An empty answer leaves the earlier selection in place, so closing a choice without picking
    // loses nothing.
    if (!items.empty())
        m_items = items;
    if (!orgs.empty())
        m_orgs = orgs;
    // True just when no item is left from this or an earlier choice.
    m_everyone = m_items.empty();
}

void CMomentVisibility::AddReceiver(const std::string& id) {
    if (id.empty())
        return;
    m_everyone = false;
    // Duplicates are recognised by id alone, whatever their kind.
    if (std::none_of(m_items.begin(), m_items.end(), [&](const auto& item) { return item.second == id; }))
        m_items.emplace_back(SelectKind::Department, id);
}

void CMomentVisibility::Reset() {
    m_everyone = true;
    m_items.clear();
    m_orgs.clear();
}

std::vector<stMomentReceiver> CMomentVisibility::Build(
    const std::vector<std::shared_ptr<stDepartment>>& rootDepts, const std::string& ownBareJid) const {
    std::vector<stMomentReceiver> receivers;
    if (m_everyone) {
        // Null departments are skipped. The own account follows last with type "2", the type rooms
        // get, and no organisation.
        for (const auto& dept : rootDepts)
            if (dept)
                receivers.push_back({"1", std::to_string(dept->deptid), std::to_string(dept->orgid)});
        receivers.push_back({"2", ownBareJid, std::string()});
        return receivers;
    }
    for (const auto& [kind, id] : m_items) {
        auto org = m_orgs.find(id);
        // Kinds other than person and room are sent as "1". An id missing from m_orgs gets an
        // empty organisation.
        receivers.push_back({kind == SelectKind::Person ? "0"
                             : kind == SelectKind::Room ? "2"
                                                        : "1",
                             id, org == m_orgs.end() ? std::string() : org->second});
    }
    return receivers;
}

// Two persons and a room of 30 members give 32. Without an organisation service just the persons
// count.
int CMomentVisibility::Count(IOrgService* org) const {
    int count = 0;
    for (const auto& [kind, id] : m_items) {
        if (kind == SelectKind::Person) {
            ++count;
        } else if ((kind == SelectKind::Department || kind == SelectKind::Room) && org) {
            int members = 0;
            // The id is looked up as a room first, for departments too, and then as a department.
            if (auto room = org->FindRoom(id))
                count += static_cast<int>(room->membercount);
            else if (org->GetDeptMemberCount(id, &members) && members > 0)
                count += members;
        }
    }
    return count;
}

std::string CMomentVisibility::Label(IOrgService* org) const {
    const int count = m_everyone ? 0 : Count(org);
    return count > 0 ? "谁可以看 ( " + std::to_string(count) + " )" : "谁可以看 (所有人)";
}
