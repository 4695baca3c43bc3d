/*
 * Keeps the members of the strip by JID and compares two of them, by rank first and then by
 * phonetic key or name. Add stores a member with rank 0, and SetAvailable works out the real rank
 * from presence and the stored affiliation, so it has to follow Add.
 */
#include "ChatUILogic/MemberStrip.h"

#include "ChatUILogic/ChatArrivalRules.h"

void CMemberStrip::Add(const std::string& jid, int affiliation, const std::string& phonetic) {
    // Adding a known JID again resets its rank to 0 until the next SetAvailable.
    m_members[jid] = stStripMember{affiliation, phonetic, 0};
}

void CMemberStrip::SetAvailable(const std::string& jid, bool available) {
    auto it = m_members.find(jid);
    if (it != m_members.end())
        it->second.rank = MemberRowRank(available, it->second.affiliation);
}

const stStripMember* CMemberStrip::Find(const std::string& jid) const {
    auto it = m_members.find(jid);
    return it == m_members.end() ? nullptr : &it->second;
}

int CMemberStrip::Compare(const std::string& jidA, const std::string& nameA, const std::string& jidB,
                          const std::string& nameB) const {
    const stStripMember* a = Find(jidA);
    const stStripMember* b = Find(jidB);
    const auto key = [](const stStripMember* m, const std::string& name) {
        return m && !m->phonetic.empty() ? m->phonetic : name;
    };
    // An unknown JID still gets a place: it counts as rank 0 and is ordered by its shown name.
    return CompareMemberRows(a ? a->rank : 0, key(a, nameA), b ? b->rank : 0, key(b, nameB));
}
