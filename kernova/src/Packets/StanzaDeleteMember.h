// "delete-member": removes members (account ids, kind 0, and telephone numbers, kind 3) from a meeting.
#pragma once

#include <map>
#include <string>

#include "Packets/StanzaMeeting.h"

// Pairs a meeting id with the members to remove, both copied in by the constructor and turned into
// XML by tag().
class StanzaDeleteMember : public StanzaMeeting {
public:
    StanzaDeleteMember(const std::string& meetId, const std::map<std::string, int>& members);
    ~StanzaDeleteMember() override;

    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override;

    const std::string& meetId() const { return m_meetId; }
    const std::map<std::string, int>& members() const { return m_members; }

private:
    std::string m_meetId;
    // Keyed by address, so one address has a single kind; the kind decides which element name
    // tag() writes.
    std::map<std::string, int> m_members;
};
