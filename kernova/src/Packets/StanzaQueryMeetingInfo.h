// "query-meeting-info": the full information (address, passwords, extra fields) of meetings.
#pragma once

#include <string>
#include <vector>

#include "Packets/StanzaMeeting.h"
#include "kernova_records/MeetingRecords.h"

// Holds the ids to ask for or the records that came back: each constructor fills one of the two
// lists and leaves the other empty. Match a record to its request by idMeeting, as nothing here
// ties positions in the lists together.
class StanzaQueryMeetingInfo : public StanzaMeeting {
public:
    explicit StanzaQueryMeetingInfo(const std::vector<std::string>& meetIds);
    explicit StanzaQueryMeetingInfo(const gloox::Tag* tag);
    ~StanzaQueryMeetingInfo() override;

    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override;

    const std::vector<std::string>& meetIds() const { return m_meetIds; }
    const std::vector<CVT::MeetingInfo>& infos() const { return m_infos; }

private:
    std::vector<std::string> m_meetIds;
    std::vector<CVT::MeetingInfo> m_infos;
};
