// "request-demonstrate": a member asks for the presenter right.
#pragma once

#include <string>

#include "Packets/StanzaMeeting.h"

// Has no constructor from plain values: the ids come from a received element, and the getters
// return them empty when it lacked them.
class StanzaRequestDemonstrate : public StanzaMeeting {
public:
    explicit StanzaRequestDemonstrate(const gloox::Tag* tag);
    ~StanzaRequestDemonstrate() override;

    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override;

    const std::string& meetId() const { return m_meetId; }
    const std::string& jid() const { return m_jid; }

private:
    std::string m_meetId;
    std::string m_jid;
};
