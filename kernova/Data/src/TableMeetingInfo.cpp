/*
 * Stores one row of details per meeting id. addMeetingInfo either merges into the row found by
 * openRows or inserts a new one, and getMeetingInfo reads it back; readInfo and writeInfo hold the
 * column mapping both directions share. The free-form additionInfo map travels through a single
 * text column as XML. Lookup and use of the row happen under one DataManager lock.
 */
#include "kernova_data/TableMeetingInfo.h"

#include "kernova_data/DataManager.h"
#include "kernova_data/MapXmlParser.h"
#include "RowValues.h"
#include "kernova_data/KernovaLog.h"
#include "sql/Field.h"

namespace {

// Positions in this list are the column numbers used below, so a new field in the middle would
// shift every later one.
const sql::Field kFields[] = {
    sql::Field(sql::FIELD_KEY),
    sql::Field("meeting_id", sql::type_text, sql::flag_not_null),
    sql::Field("url", sql::type_text),
    sql::Field("password", sql::type_text),
    sql::Field("host_password", sql::type_text),
    sql::Field("subject", sql::type_text),
    sql::Field("extend_info", sql::type_text),
    sql::Field("creator", sql::type_text),
    sql::Field("mode", sql::type_int),
    sql::Field("type", sql::type_int),
    sql::Field("create_time", sql::type_time),
    sql::Field("start_time", sql::type_time),
    sql::Field("end_time", sql::type_time),
    sql::Field("status", sql::type_int),
    sql::Field("member_count", sql::type_int),
    sql::Field("last_anchor", sql::type_text),
    sql::Field(sql::DEFINITION_END),
};

// Columns 8, 9, 10 and 15 (mode, type, create_time and last_anchor) are neither read here nor
// written by addMeetingInfo.
CVT::MeetingInfo readInfo(const sql::Record& row) {
    CVT::MeetingInfo info;
    info.idMeeting = rowText(row, 1);
    info.meetingURL = rowText(row, 2);
    info.password = rowText(row, 3);
    info.hostPassword = rowText(row, 4);
    info.subject = rowText(row, 5);
    info.creator = rowText(row, 7);
    info.startTime = rowNumber(row, 11);
    info.endTime = rowNumber(row, 12);
    info.status = static_cast<int32_t>(rowNumber(row, 13));
    info.memberCount = static_cast<int32_t>(rowNumber(row, 14));
    xmlToMap(rowText(row, 6), info.additionInfo);
    return info;
}

// Sets just the columns that each save overwrites. The id, the URL and the two passwords are left
// to the caller, because an existing row may have to keep them.
void writeInfo(sql::Record& record, const CVT::MeetingInfo& info) {
    record.setString(5, info.subject);
    record.setString(6, mapToXml(info.additionInfo));
    record.setString(7, info.creator);
    record.setInteger(11, info.startTime);
    record.setInteger(12, info.endTime);
    record.setInteger(13, info.status);
    record.setInteger(14, info.memberCount);
}

}  // namespace

TableMeetingInfo::TableMeetingInfo(sqlite3* handle) : sql::Table(handle, "meeting_info", kFields) {
    DataManager::createTable(this, 0);
}

bool TableMeetingInfo::openRows(const std::string& meetingId) {
    const sql::Field* id = fields()->getByIndex(1);
    return id && open(sql::Condition::equals(id->getName(), meetingId));
}

bool TableMeetingInfo::addMeetingInfo(const CVT::MeetingInfo& info) {
    try {
        auto guard = DataManager::instance().lock();
        // A failed query ends the call and is not taken for "no such meeting", which would insert
        // a second row for the same id.
        if (!openRows(info.idMeeting))
            return false;
        if (sql::Record* row = getTopRecord()) {
            // The URL and the passwords are filled only while the stored value is empty. With "p1"
            // stored, saving "p2" keeps "p1"; with no host password stored, saving "h2" stores
            // "h2".
            const CVT::MeetingInfo stored = readInfo(*row);
            if (stored.meetingURL.empty())
                row->setString(2, info.meetingURL);
            if (stored.password.empty())
                row->setString(3, info.password);
            if (stored.hostPassword.empty())
                row->setString(4, info.hostPassword);
            // Everything else follows the latest save, so an empty additionInfo replaces the
            // stored extras.
            writeInfo(*row, info);
            return updateRecord(row);
        }
        sql::Record record(fields());
        record.setString(1, info.idMeeting);
        record.setString(2, info.meetingURL);
        record.setString(3, info.password);
        record.setString(4, info.hostPassword);
        writeInfo(record, info);
        return sql::Table::addRecord(&record);
    } catch (...) {
        logSqlException();
    }
    return false;
}

std::shared_ptr<CVT::MeetingInfo> TableMeetingInfo::getMeetingInfo(const std::string& meetingId) {
    try {
        auto guard = DataManager::instance().lock();
        if (!openRows(meetingId))
            return nullptr;
        const sql::Record* row = getTopRecord();
        if (!row)
            return nullptr;
        // Returns a copy, independent of the table's current rows. A null result means either no
        // such meeting or a failed read.
        return std::make_shared<CVT::MeetingInfo>(readInfo(*row));
    } catch (...) {
        logSqlException();
    }
    return nullptr;
}
