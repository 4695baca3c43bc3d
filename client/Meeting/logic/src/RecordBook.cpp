/*
 * Stores ended and running meeting records by id, groups the ended ones by tag, and holds back
 * records whose details are still pending. AddEnded is the one place that fills the ended map, the
 * per-tag lists and the groups, which keeps a group's count equal to the length of its tag's list.
 * The readers return sorted copies or pointers into the book, and those pointers must not be used
 * after their record is removed.
 */
#include "MeetingLogic/MeetingRecordsLogic.h"

#include <algorithm>

namespace meeting_records {

CRecordBook::Added CRecordBook::AddEnded(const CVT::MeetingRecord& record) {
    // The first copy of an ended record wins. Without this early return a repeated answer would
    // raise the group's count and list the meeting twice.
    if (m_ended.count(record.idMeeting))
        return Added::Duplicate;
    m_ended[record.idMeeting] = record;
    m_byTag[record.tag].push_back(record);
    for (stRecordGroup& group : m_groups) {
        if (group.tag != record.tag)
            continue;
        ++group.count;
        // An equal start time does not replace the newest record; only a strictly later one does,
        // and the caller learns of it through JoinedNewer.
        if (record.startTime <= group.newestStart)
            return Added::Joined;
        group.newestId = record.idMeeting;
        group.newestStart = record.startTime;
        return Added::JoinedNewer;
    }
    m_groups.push_back({record.tag, record.idMeeting, record.startTime, 1});
    return Added::NewGroup;
}

// Overwrites a record with the same id, unlike AddEnded, so a running meeting can be refreshed.
void CRecordBook::SetRunning(const CVT::MeetingRecord& record) { m_running[record.idMeeting] = record; }

bool CRecordBook::RemoveRunning(const std::string& meetingId) { return m_running.erase(meetingId) > 0; }

const CVT::MeetingRecord* CRecordBook::Ended(const std::string& meetingId) const {
    auto it = m_ended.find(meetingId);
    return it == m_ended.end() ? nullptr : &it->second;
}

const CVT::MeetingRecord* CRecordBook::Running(const std::string& meetingId) const {
    auto it = m_running.find(meetingId);
    return it == m_running.end() ? nullptr : &it->second;
}

const CVT::MeetingRecord* CRecordBook::Find(const std::string& meetingId) const {
    // A meeting may be in both maps; the running record takes precedence.
    const CVT::MeetingRecord* running = Running(meetingId);
    return running ? running : Ended(meetingId);
}

const stRecordGroup* CRecordBook::Group(const std::string& tag) const {
    for (const stRecordGroup& group : m_groups)
        if (group.tag == tag)
            return &group;
    return nullptr;
}

std::vector<CVT::MeetingRecord> CRecordBook::GroupRecords(const std::string& tag) const {
    auto it = m_byTag.find(tag);
    if (it == m_byTag.end())
        return {};
    std::vector<CVT::MeetingRecord> records = it->second;
    // Newest first, with equal start times left in the order they were added. The sort works on a
    // copy, so the stored list keeps its order of arrival.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.startTime > b.startTime; });
    return records;
}

std::vector<stRecordGroup> CRecordBook::SortedGroups() const {
    std::vector<stRecordGroup> groups = m_groups;
    // the list compares the low 32 bits, as its rows keep them
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        // Only this order uses the cut values: a start of 4294967301 sorts as 5 here, while
        // AddEnded compares it in full.
        return static_cast<int32_t>(a.newestStart) > static_cast<int32_t>(b.newestStart);
    });
    return groups;
}

int CRecordBook::Offset(int status) const {
    // A status other than Running counts the ended records. Both maps are keyed by id, so a record
    // received twice counts once.
    return static_cast<int>(status == CVT::MeetingStatus::Running ? m_running.size() : m_ended.size());
}

void CRecordBook::AddPending(const CVT::MeetingRecord& record) { m_pending.push_back(record); }

// Splits the pending records by the predicate, returning the known ones and keeping the rest, both
// in their old order. The predicate must not call AddPending, because m_pending is being walked
// and is replaced at the end.
std::vector<CVT::MeetingRecord> CRecordBook::TakeResolved(
    const std::function<bool(const CVT::MeetingRecord&)>& known) {
    std::vector<CVT::MeetingRecord> resolved;
    std::vector<CVT::MeetingRecord> left;
    for (CVT::MeetingRecord& record : m_pending)
        (known(record) ? resolved : left).push_back(std::move(record));
    m_pending.swap(left);
    return resolved;
}

}  // namespace meeting_records
