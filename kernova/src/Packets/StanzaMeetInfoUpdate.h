// "meetinfoupdate" pushed by the meeting service: the information of a meeting changed. Read only; the core
// never sends it.
#pragma once

#include <string>

#include "Packets/StanzaMeeting.h"

class StanzaMeetInfoUpdate : public StanzaMeeting {
public:
    explicit StanzaMeetInfoUpdate(const gloox::Tag* tag);
    ~StanzaMeetInfoUpdate() override;

    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::StanzaExtension* clone() const override;

    const std::string& meetId() const { return m_meetId; }

private:
    std::string m_meetId;
};
