// Table "meeting_record": the meeting history, one row per meeting id, newest first when read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kernova_records/MeetingRecords.h"
#include "sql/Table.h"

class TableMeetingRecord : public sql::Table {
public:
    using RecordList = std::vector<CVT::MeetingRecord>;

    explicit TableMeetingRecord(sqlite3* handle);
    bool addRecord(const CVT::MeetingRecord& record);
    bool deleteRecord(const std::string& meetingId);
    bool clear();
    // status < 0: every status. The list is replaced by the rows found.
    void getRecord(int status, int offset, int count, RecordList& list);
    // The subject holds the keyword (taken literally); null on failure.
    std::shared_ptr<RecordList> searchRecord(const std::string& keyword, int status, int offset, int count);

private:
    void readRows(RecordList& list);
};
