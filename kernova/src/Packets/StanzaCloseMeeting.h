// "close": ends a meeting; the service's close notice has the same form.
#pragma once

#include <string>

#include "Packets/StanzaMeeting.h"

// Which getters are meaningful depends on the constructor: reason() on a stanza built to be sent,
// operatorJid() on a received one, meetId() on both.
class StanzaCloseMeeting : public StanzaMeeting {
public:
    StanzaCloseMeeting(const std::string& meetId, int reason);
    explicit StanzaCloseMeeting(const gloox::Tag* tag);
    ~StanzaCloseMeeting() override;

    // Accepts a null tag, which gives a stanza with just the action set.
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override;

    const std::string& meetId() const { return m_meetId; }
    int reason() const { return m_reason; }
    const std::string& operatorJid() const { return m_operatorJid; }

private:
    std::string m_meetId;
    int m_reason = 0;
    std::string m_operatorJid;
};
