// Table "meeting_info": the information of meetings the user created or was called into, one row
// per meeting id. A stored address or password is never overwritten.
#pragma once

#include <memory>
#include <string>

#include "kernova_records/MeetingRecords.h"
#include "sql/Table.h"

class TableMeetingInfo : public sql::Table {
public:
    explicit TableMeetingInfo(sqlite3* handle);
    bool addMeetingInfo(const CVT::MeetingInfo& info);
    // Null when there is no row.
    std::shared_ptr<CVT::MeetingInfo> getMeetingInfo(const std::string& meetingId);

private:
    bool openRows(const std::string& meetingId);
};
