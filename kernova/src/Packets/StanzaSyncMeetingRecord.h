// The sync of the user's meeting records (data id "001"), anchored under "lastanchor_meetingrecord".
#pragma once

#include <memory>
#include <vector>

#include "Packets/StanzaSyncData.h"
#include "kernova_records/MeetingRecords.h"

class StanzaSyncMeetingRecord : public StanzaSyncData {
public:
    using RecordList = std::vector<CVT::MeetingRecord>;

    StanzaSyncMeetingRecord();
    explicit StanzaSyncMeetingRecord(const gloox::Tag* tag);
    ~StanzaSyncMeetingRecord() override;

    gloox::StanzaExtension* clone() const override;
    std::string lastAnchor() const override;
    std::string dataId() const override { return "001"; }
    bool apply() const override;

    // Null in a request; the decoded entries of a reply.
    const std::shared_ptr<RecordList>& records() const { return m_records; }

    static const char kAnchorKey[];

private:
    std::shared_ptr<RecordList> m_records;
};
