// The meeting history (getMeetingRecordManager): pages of records served from Kernova.db after a
// sync with the meeting service, members of a meeting, meeting information asked of the service.
// Operations queue a task and return; the listener hears the service's list and information
// notices on the platform thread.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "Tasks/SyncResults.h"
#include "kernova/IMeetingRecordManager.h"

class MeetingRecordManager : public IMeetingRecordManager {
public:
    static MeetingRecordManager& instance();

    void getMeetingRecord(int status, int offset, int count, OnGetMeetingRecordResult* result) override;
    void getMeetingMember(const std::string& idMeeting, int offset, int count,
                          OnGetMeetingMemberResult* result) override;
    void getMeetingInfo(const std::vector<std::string>& idMeetings, OnGetMeetingInfoResult* result) override;
    void modifyMeetingInfo(const std::string& idMeeting, const std::string& subject,
                           const std::map<std::string, std::string>& additionInfo, CVT::OnResult* result,
                           bool bCover) override;
    void setListener(IMeetingRecordListener* listener) override { m_listener = listener; }
    void searchMeetingRecord(const std::string& keyword, int status, int offset, int count,
                             OnSearchMeetingRecordResult* result) override;

    void syncMeetingRecord(OnSyncMeetingRecordResult* result);
    void syncMeetingMember(const std::string& idMeeting, OnSyncMeetingMemberResult* result);

    // The long-lived results of the service's notices.
    OnSyncMeetingRecordResult& syncRecordResult() { return m_syncRecordResult; }
    OnGetMeetingInfoResult& meetingInfoResult() { return m_infoResult; }

private:
    class SyncMeetingRecordResult : public OnSyncMeetingRecordResult {
    public:
        void onSuccess(const std::shared_ptr<std::vector<CVT::MeetingRecord>>& records) override;
        void onFailure(int code, const std::string& text) override;
    };
    class GetMeetingInfoResult : public OnGetMeetingInfoResult {
    public:
        void onSuccess(const std::vector<CVT::MeetingInfo>& infos) override;
        void onFailure(int code, const std::string& text) override;
    };

    MeetingRecordManager() = default;

    std::atomic<IMeetingRecordListener*> m_listener{nullptr};
    SyncMeetingRecordResult m_syncRecordResult;
    GetMeetingInfoResult m_infoResult;
};
