// "memupdate" pushed by the meeting service: the member list of a meeting changed. Read only; the core never
// sends it.
#pragma once

#include <string>

#include "Packets/StanzaMeeting.h"

class StanzaMemberUpdate : public StanzaMeeting {
public:
    explicit StanzaMemberUpdate(const gloox::Tag* tag);
    ~StanzaMemberUpdate() override;

    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::StanzaExtension* clone() const override;

    const std::string& meetId() const { return m_meetId; }

private:
    std::string m_meetId;
};
