// "replace" pushed by the meeting service: another login of the same account took the user's place in a
// meeting. Read only; the core never sends it.
#pragma once

#include <string>

#include "Packets/StanzaMeeting.h"

class StanzaReplaceEnd : public StanzaMeeting {
public:
    explicit StanzaReplaceEnd(const gloox::Tag* tag);
    ~StanzaReplaceEnd() override;

    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::StanzaExtension* clone() const override;

    const std::string& meetId() const { return m_meetId; }
    const std::string& resource() const { return m_resource; }

private:
    std::string m_meetId;
    std::string m_resource;
};
