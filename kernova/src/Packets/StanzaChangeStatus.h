// "change-status": the user's participation in a meeting (status 0 entering with a role, 1 cleared).
#pragma once

#include <string>

#include "Packets/StanzaMeeting.h"

// Serves both directions: a stanza built from values leaves resource and phoneEnabled at their
// defaults, while a received one holds what its children carried.
class StanzaChangeStatus : public StanzaMeeting {
public:
    StanzaChangeStatus(const std::string& meetId, int pmStatus, bool roleFlag);
    explicit StanzaChangeStatus(const gloox::Tag* tag);
    ~StanzaChangeStatus() override;

    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override;

    const std::string& meetId() const { return m_meetId; }
    int pmStatus() const { return m_pmStatus; }
    bool roleFlag() const { return m_roleFlag; }
    bool phoneEnabled() const { return m_phoneEnabled; }
    const std::string& resource() const { return m_resource; }

private:
    std::string m_meetId;
    // Stays 1 when a received element has no p-m-status child.
    int m_pmStatus = 1;
    bool m_roleFlag = false;  // true: role "0"
    // True when the phonecall child's enable attribute is exactly "1"; "true" does not count.
    bool m_phoneEnabled = false;
    std::string m_resource;
};
