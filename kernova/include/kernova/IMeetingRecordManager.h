// The meeting history (getMeetingRecordManager): record pages from Kernova.db after a sync with the
// meeting service, members of a meeting, and a meeting's full information. Every operation queues a
// task and returns; the result object (may be null) hears the outcome once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernova/MeetingRecords.h"
#include "kernova/OnResult.h"

class IMeetingRecordListener {
public:
    virtual void onMeetingInfoUpdate(const CVT::MeetingInfo& info) = 0;
    virtual void onMeetingRecordUpdate(const std::shared_ptr<std::vector<CVT::MeetingRecord>>& records) = 0;

protected:
    ~IMeetingRecordListener() = default;
};

class IMeetingRecordManager {
public:
    class OnGetMeetingRecordResult {
    public:
        virtual void onSuccess(const std::vector<CVT::MeetingRecord>& records) = 0;
        virtual void onFailure(int code, const std::string& text) = 0;

    protected:
        ~OnGetMeetingRecordResult() = default;
    };
    class OnGetMeetingMemberResult {
    public:
        virtual void onSuccess(const std::string& idMeeting,
                               const std::vector<CVT::MeetingMember>& members) = 0;
        virtual void onFailure(int code, const std::string& text) = 0;

    protected:
        ~OnGetMeetingMemberResult() = default;
    };
    class OnGetMeetingInfoResult {
    public:
        virtual void onSuccess(const std::vector<CVT::MeetingInfo>& infos) = 0;
        virtual void onFailure(int code, const std::string& text) = 0;

    protected:
        ~OnGetMeetingInfoResult() = default;
    };
    class OnSearchMeetingRecordResult {
    public:
        virtual void onSuccess(const std::string& keyword,
                               const std::vector<CVT::MeetingRecord>& records) = 0;
        virtual void onFailure(int code, const std::string& text) = 0;

    protected:
        ~OnSearchMeetingRecordResult() = default;
    };

    // status < 0: every status. An offset of 0 or less syncs with the service first.
    virtual void getMeetingRecord(int status, int offset, int count, OnGetMeetingRecordResult* result) = 0;
    // count -1: every member.
    virtual void getMeetingMember(const std::string& idMeeting, int offset, int count,
                                  OnGetMeetingMemberResult* result) = 0;
    virtual void getMeetingInfo(const std::vector<std::string>& idMeetings,
                                OnGetMeetingInfoResult* result) = 0;
    // bCover: the additions replace the stored ones, else they are merged.
    virtual void modifyMeetingInfo(const std::string& idMeeting, const std::string& subject,
                                   const std::map<std::string, std::string>& additionInfo,
                                   CVT::OnResult* result, bool bCover) = 0;
    virtual void setListener(IMeetingRecordListener* listener) = 0;
    virtual void searchMeetingRecord(const std::string& keyword, int status, int offset, int count,
                                     OnSearchMeetingRecordResult* result) = 0;

protected:
    ~IMeetingRecordManager() = default;
};
