// "set-role": gives a member of a meeting the host role (role 1) or takes it (role 0).
#pragma once

#include <string>

#include "Packets/StanzaMeeting.h"

class StanzaSetRole : public StanzaMeeting {
public:
    StanzaSetRole(const std::string& meetId, const std::string& jid, int role);
    // The reply carries nothing the core reads.
    explicit StanzaSetRole(const gloox::Tag* tag);
    ~StanzaSetRole() override;

    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override;

    const std::string& meetId() const { return m_meetId; }
    const std::string& jid() const { return m_jid; }
    int role() const { return m_role; }

private:
    std::string m_meetId;
    std::string m_jid;
    int m_role = 0;
};
