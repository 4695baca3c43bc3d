/*
 * Keeps the members of each meeting, one row per meeting and jid. Adding goes through
 * DataManager::addRecord with the key columns, while deleting and listing take the DataManager
 * lock and build their conditions from the field names. getRecord pages through one meeting with
 * the highest role first. Exceptions are logged here and reach the caller as false or as a list
 * that may be empty.
 */
#include "kernova_data/TableMeetingMember.h"

#include "kernova_data/DataManager.h"
#include "RowValues.h"
#include "kernova_data/KernovaLog.h"
#include "sql/Field.h"

namespace {

// The column numbers below are positions in this list; meeting_id is number 3, after jid and
// resource.
const sql::Field kFields[] = {
    sql::Field(sql::FIELD_KEY),
    sql::Field("jid", sql::type_text, sql::flag_not_null),
    sql::Field("resource", sql::type_text, sql::flag_not_null),
    sql::Field("meeting_id", sql::type_text),
    sql::Field("role", sql::type_int),
    sql::Field("enter_time", sql::type_time),
    sql::Field("exit_time", sql::type_time),
    sql::Field("relevance", sql::type_int),
    sql::Field("phone", sql::type_text),
    sql::Field("is_phone_entered", sql::type_int),
    sql::Field(sql::DEFINITION_END),
};

}  // namespace

TableMeetingMember::TableMeetingMember(sqlite3* handle) : sql::Table(handle, "meeting_member", kFields) {
    DataManager::createTable(this, 0);
}

bool TableMeetingMember::addMeetingMember(const std::string& meetingId, const CVT::MeetingMember& m) {
    try {
        sql::Record record(fields());
        record.setString(3, meetingId);
        record.setString(1, m.jid);
        record.setString(2, m.resource);
        // The cast makes the stored number signed: a role of 255 is written as -1, and the mask in
        // getRecord turns it back into 255. As -1 it sorts behind role 0 in the descending order.
        record.setInteger(4, static_cast<int8_t>(m.role));
        record.setInteger(5, m.enter_time);
        record.setInteger(6, m.exit_time);
        record.setInteger(7, m.relevance);
        record.setString(8, m.phone);
        record.setInteger(9, m.is_phone_entered ? 1 : 0);
        // Columns 1 and 3, jid and meeting_id, identify the row. The same person joining again
        // from another resource replaces the earlier row and does not add one.
        return DataManager::instance().addRecord(this, &record, {1, 3});
    } catch (...) {
        logSqlException();
    }
    return false;
}

// Removes all members of the meeting; the overload below removes a single jid from it.
bool TableMeetingMember::deleteMeetingMember(const std::string& meetingId) {
    try {
        auto guard = DataManager::instance().lock();
        const sql::Field* id = fields()->getByIndex(3);
        if (!id)
            return false;
        return deleteRecords(sql::Condition::equals(id->getName(), meetingId));
    } catch (...) {
        logSqlException();
    }
    return false;
}

bool TableMeetingMember::deleteMeetingMember(const std::string& meetingId, const std::string& jid) {
    try {
        auto guard = DataManager::instance().lock();
        const sql::Field* id = fields()->getByIndex(3);
        const sql::Field* jidField = fields()->getByIndex(1);
        if (!id || !jidField)
            return false;
        // Both conditions are needed, since the same jid can have rows in other meetings.
        return deleteRecords(
            sql::Condition::equals(id->getName(), meetingId).andEquals(jidField->getName(), jid));
    } catch (...) {
        logSqlException();
    }
    return false;
}

void TableMeetingMember::getRecord(const std::string& meetingId, int offset, int count,
                                   CVT::MeetingMemberVector& list) {
    try {
        // Cleared before anything can fail, so the caller never sees entries of an earlier page.
        // An empty list can therefore mean no members, a page past the end or a failed query.
        list.clear();
        auto guard = DataManager::instance().lock();
        const sql::Field* id = fields()->getByIndex(3);
        const sql::Field* role = fields()->getByIndex(4);
        const sql::Field* enter = fields()->getByIndex(5);
        if (!id || !role || !enter) {
            KLOG(2, "invalid table");
            return;
        }
        // Only table and column names are joined into the text; the values are bound to the ?
        // marks in the order given. In "limit ?,?" the offset comes first: 20 and 10 skip twenty
        // rows and return up to ten. Within one role, the latest to enter comes first.
        sql::Statement s{"select * from " + name() + " where " + id->getName() + "=? order by " +
                             role->getName() + " desc," + enter->getName() + " desc limit ?,?",
                         {meetingId, offset, count}};
        if (!query(s)) {
            KLOG(0, errMsg());
            return;
        }
        for (int i = 0; i < recordCount(); ++i) {
            const sql::Record* row = sql::Table::getRecord(i);
            if (!row)
                continue;
            CVT::MeetingMember m;
            m.jid = rowText(*row, 1);
            m.resource = rowText(*row, 2);
            m.role = static_cast<uint8_t>(rowNumber(*row, 4) & 0xff);
            m.enter_time = rowNumber(*row, 5);
            m.exit_time = rowNumber(*row, 6);
            m.relevance = static_cast<int32_t>(rowNumber(*row, 7));
            m.phone = rowText(*row, 8);
            // Any nonzero number is read as 1.
            m.is_phone_entered = rowNumber(*row, 9) != 0 ? 1 : 0;
            list.push_back(m);
        }
        return;
    } catch (...) {
        logSqlException();
    }
}
