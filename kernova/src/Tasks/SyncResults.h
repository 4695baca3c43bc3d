// The results of the meeting-record and member syncs: exactly one operation, once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kernova_records/MeetingRecords.h"

class OnSyncMeetingRecordResult {
public:
    virtual void onSuccess(const std::shared_ptr<std::vector<CVT::MeetingRecord>>& records) = 0;
    virtual void onFailure(int code, const std::string& text) = 0;

protected:
    ~OnSyncMeetingRecordResult() = default;
};

class OnSyncMeetingMemberResult {
public:
    virtual void onSuccess(const std::string& idMeeting, const std::vector<CVT::MeetingMember>& members) = 0;
    virtual void onFailure(int code, const std::string& text) = 0;

protected:
    ~OnSyncMeetingMemberResult() = default;
};
