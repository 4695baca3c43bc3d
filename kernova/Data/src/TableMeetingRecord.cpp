/*
 * Keeps the meeting history, one row per meeting id, and lists it by start time with the newest
 * first. getRecord pages through it with an optional status filter, and searchRecord adds a
 * keyword match on the subject. Both build a statement, run it with query and let readRows convert
 * the rows the table then holds, all under one DataManager lock. Exceptions are logged and turned
 * into false, null or a list that may be empty.
 */
#include "kernova_data/TableMeetingRecord.h"

#include "kernova_data/DataManager.h"
#include "RowValues.h"
#include "kernova_data/KernovaLog.h"
#include "sql/Field.h"

namespace {

// readRecord and addRecord use the positions in this list as column numbers. Column 4,
// create_time, is skipped by both.
const sql::Field kFields[] = {
    sql::Field(sql::FIELD_KEY),
    sql::Field("meeting_id", sql::type_text, sql::flag_not_null),
    sql::Field("subject", sql::type_text),
    sql::Field("creator", sql::type_text),
    sql::Field("create_time", sql::type_time),
    sql::Field("start_time", sql::type_time),
    sql::Field("end_time", sql::type_time),
    sql::Field("status", sql::type_int),
    sql::Field("tag", sql::type_text),
    sql::Field("member_count", sql::type_int),
    sql::Field("relevance", sql::type_int),
    sql::Field("resource", sql::type_text),
    sql::Field("role", sql::type_int),
    sql::Field(sql::DEFINITION_END),
};

// The numbers must stay in step with those in addRecord: a mismatch of two columns of the same
// type would compile and silently swap values.
CVT::MeetingRecord readRecord(const sql::Record& row) {
    CVT::MeetingRecord r;
    r.idMeeting = rowText(row, 1);
    r.subject = rowText(row, 2);
    r.creator = rowText(row, 3);
    r.startTime = rowNumber(row, 5);
    r.endTime = rowNumber(row, 6);
    r.status = static_cast<int32_t>(rowNumber(row, 7));
    r.tag = rowText(row, 8);
    r.memberCount = static_cast<int32_t>(rowNumber(row, 9));
    r.relevance = static_cast<int32_t>(rowNumber(row, 10));
    r.resource = rowText(row, 11);
    // A stored -1 masks to 255 and the cast to int8_t makes it -1 again, so negative roles survive
    // the round trip.
    r.role = static_cast<int8_t>(rowNumber(row, 12) & 0xff);
    return r;
}

}  // namespace

TableMeetingRecord::TableMeetingRecord(sqlite3* handle) : sql::Table(handle, "meeting_record", kFields) {
    DataManager::createTable(this, 2);
}

bool TableMeetingRecord::addRecord(const CVT::MeetingRecord& r) {
    try {
        sql::Record record(fields());
        record.setString(1, r.idMeeting);
        record.setString(2, r.subject);
        record.setString(3, r.creator);
        record.setInteger(5, r.startTime);
        record.setInteger(6, r.endTime);
        record.setInteger(7, r.status);
        record.setString(8, r.tag);
        record.setInteger(9, r.memberCount);
        record.setInteger(10, r.relevance);
        record.setString(11, r.resource);
        record.setInteger(12, r.role);
        // Column 1, meeting_id, identifies the row, so adding a known meeting replaces its values.
        return DataManager::instance().addRecord(this, &record, {1});
    } catch (...) {
        logSqlException();
    }
    return false;
}

bool TableMeetingRecord::deleteRecord(const std::string& meetingId) {
    try {
        auto guard = DataManager::instance().lock();
        const sql::Field* id = fields()->getByIndex(1);
        if (!id) {
            // A missing field is reported as a failure, before any condition is built from its
            // name.
            KLOG(2, "invalid table");
            return false;
        }
        return deleteRecords(sql::Condition::equals(id->getName(), meetingId));
    } catch (...) {
        logSqlException();
    }
    return false;
}

bool TableMeetingRecord::clear() {
    try {
        KLOG(0, "clear meeting record table");
        auto guard = DataManager::instance().lock();
        // A table that does not exist counts as cleared, so the call succeeds.
        return exists() ? truncate() : true;
    } catch (...) {
        logSqlException();
    }
    return false;
}

// Appends to the list without clearing it. Call it right after a successful query and under the
// same lock, because it reads the rows the table currently holds.
void TableMeetingRecord::readRows(RecordList& list) {
    for (int i = 0; i < recordCount(); ++i)
        if (const sql::Record* row = sql::Table::getRecord(i))
            list.push_back(readRecord(*row));
}

// A negative status selects every status. The list is emptied first, so after a failure it does
// not still show the previous page.
void TableMeetingRecord::getRecord(int status, int offset, int count, RecordList& list) {
    try {
        list.clear();
        auto guard = DataManager::instance().lock();
        const sql::Field* statusField = fields()->getByIndex(7);
        const sql::Field* start = fields()->getByIndex(5);
        if (!statusField || !start) {
            KLOG(2, "invalid table");
            return;
        }
        // Text and parameters grow together, because the ? marks are filled by position. Status 2,
        // offset 0 and count 1 give "where status=? ... limit ?,?" with the values 2, 0, 1; with
        // status -1 the where part and its value are both left out.
        sql::Statement s{"select * from " + name(), {}};
        if (status >= 0) {
            s.text += " where " + statusField->getName() + "=?";
            s.params.emplace_back(status);
        }
        s.text += " order by " + start->getName() + " desc limit ?,?";
        s.params.emplace_back(offset);
        s.params.emplace_back(count);
        if (!query(s)) {
            KLOG(2, errMsg());
            return;
        }
        readRows(list);
        return;
    } catch (...) {
        logSqlException();
    }
}

// Returns null when the search fails and an empty list when nothing matches, a difference
// getRecord cannot show.
std::shared_ptr<TableMeetingRecord::RecordList> TableMeetingRecord::searchRecord(const std::string& keyword,
                                                                                 int status, int offset,
                                                                                 int count) {
    try {
        auto guard = DataManager::instance().lock();
        const sql::Field* statusField = fields()->getByIndex(7);
        const sql::Field* start = fields()->getByIndex(5);
        const sql::Field* subject = fields()->getByIndex(2);
        if (!statusField || !start || !subject) {
            KLOG(2, "invalid table");
            return nullptr;
        }
        // The keyword is matched as plain text, so "%" finds "100% done" but not "1000 done".
        sql::Condition where = sql::Condition::contains(subject->getName(), keyword);
        if (status >= 0)
            where.andEquals(statusField->getName(), status);
        // The statement starts with the parameters of the condition; offset and count are appended
        // after them because their ? marks come last in the text.
        sql::Statement s{"select * from " + name() + " where ( " + where.text() + " ) order by " +
                             start->getName() + " desc limit ?,?",
                         where.params()};
        s.params.emplace_back(offset);
        s.params.emplace_back(count);
        if (!query(s)) {
            KLOG(2, errMsg());
            return nullptr;
        }
        auto list = std::make_shared<RecordList>();
        readRows(*list);
        return list;
    } catch (...) {
        logSqlException();
    }
    return nullptr;
}
