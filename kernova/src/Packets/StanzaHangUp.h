// "hangup" pushed by the meeting service: a telephone participant hung up. Read only; the core never sends
// it.
#pragma once

#include <string>

#include "Packets/StanzaMeeting.h"

class StanzaHangUp : public StanzaMeeting {
public:
    explicit StanzaHangUp(const gloox::Tag* tag);
    ~StanzaHangUp() override;

    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::StanzaExtension* clone() const override;

    const std::string& meetId() const { return m_meetId; }
    const std::string& phone() const { return m_phone; }

private:
    std::string m_meetId;
    std::string m_phone;
};
