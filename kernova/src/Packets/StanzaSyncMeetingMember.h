// The sync of the members of one meeting (data id "002"), anchored under "meeting_002_" + meeting id.
#pragma once

#include <string>

#include "Packets/StanzaSyncData.h"
#include "kernova_records/MeetingRecords.h"

class StanzaSyncMeetingMember : public StanzaSyncData {
public:
    explicit StanzaSyncMeetingMember(const std::string& meetId);
    explicit StanzaSyncMeetingMember(const gloox::Tag* tag);
    ~StanzaSyncMeetingMember() override;

    gloox::StanzaExtension* clone() const override;
    std::string lastAnchor() const override;
    std::string dataId() const override { return "002"; }
    bool apply() const override;

    const std::string& meetId() const { return m_meetId; }
    const CVT::MeetingMemberVector& members() const { return m_members; }

    static std::string anchorKey(const std::string& meetId) { return "meeting_002_" + meetId; }

protected:
    void writeExtra(gloox::Tag* meeting) const override;

private:
    std::string m_meetId;
    CVT::MeetingMemberVector m_members;
};
