// Table "meeting_member": the members of each meeting, one row per jid and meeting id.
#pragma once

#include <string>

#include "kernova_records/MeetingRecords.h"
#include "sql/Table.h"

class TableMeetingMember : public sql::Table {
public:
    explicit TableMeetingMember(sqlite3* handle);
    bool addMeetingMember(const std::string& meetingId, const CVT::MeetingMember& member);
    bool deleteMeetingMember(const std::string& meetingId);
    bool deleteMeetingMember(const std::string& meetingId, const std::string& jid);
    // Hosts first, then the latest to enter. The list is replaced by the rows found.
    void getRecord(const std::string& meetingId, int offset, int count, CVT::MeetingMemberVector& list);
};
