// The member strip of a group's chat page: per member (bare JID) the room affiliation, the
// phonetic key of the name and the rank the strip orders by. UI thread only.
#pragma once

#include <map>
#include <string>

struct stStripMember {
    int affiliation = 0;   // 3 the owner, 4 an administrator
    std::string phonetic;  // "" while the name has none
    int rank = 0;          // MemberRowRank
};

class CMemberStrip {
public:
    void Clear() { m_members.clear(); }
    void Add(const std::string& jid, int affiliation, const std::string& phonetic);
    // The member's presence is known (or not: unavailable); his rank follows it and his affiliation.
    void SetAvailable(const std::string& jid, bool available);
    const stStripMember* Find(const std::string& jid) const;
    // The order of two rows (-1 a first, 1 b first, 0 equal) by rank, then sort key: the phonetic
    // key, else the name the row shows.
    int Compare(const std::string& jidA, const std::string& nameA, const std::string& jidB,
                const std::string& nameB) const;

private:
    std::map<std::string, stStripMember> m_members;
};
