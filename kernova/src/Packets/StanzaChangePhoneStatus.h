// "change-phone-status": marks a member as taking part by telephone or not.
#pragma once

#include <string>

#include "Packets/StanzaMeeting.h"

// The fields are set by the constructor and have no setters. An instance from newInstance() is
// recognised by its action, not by its fields.
class StanzaChangePhoneStatus : public StanzaMeeting {
public:
    // The strings are copied, so the arguments need not outlive the call.
    StanzaChangePhoneStatus(const std::string& meetId, const std::string& jid, const std::string& phone,
                            bool statusFlag);
    ~StanzaChangePhoneStatus() override;

    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    // Builds a fresh element on each call; the caller owns it.
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override;

    const std::string& meetId() const { return m_meetId; }
    const std::string& jid() const { return m_jid; }
    const std::string& phone() const { return m_phone; }
    bool statusFlag() const { return m_statusFlag; }

private:
    std::string m_meetId;
    std::string m_jid;
    std::string m_phone;
    bool m_statusFlag = false;
};
