// "meetlistupdate" pushed by the meeting service: the meeting list changed. Read only; the core never sends
// it.
#pragma once

#include <string>

#include "Packets/StanzaMeeting.h"

class StanzaMeetListUpdate : public StanzaMeeting {
public:
    explicit StanzaMeetListUpdate(const gloox::Tag* tag);
    ~StanzaMeetListUpdate() override;

    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override;

    const std::string& meetId() const { return m_meetId; }

private:
    std::string m_meetId;
};
