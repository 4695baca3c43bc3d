// The record and member requests of the meeting records pages. The core answers each on one of its
// threads through the result object it was handed; every request gets a result of its own on the
// heap, which posts the answer to the UI thread and deletes itself. A result holds its page only
// weakly: an answer after the page has gone (a request pending at sign-out) is dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernova/IMeetingRecordManager.h"

namespace meeting_records {

// Where the answers go, on the UI thread.
class IRecordSink {
public:
    virtual void OnMeetingRecords(const std::vector<CVT::MeetingRecord>& records) = 0;
    virtual void OnMeetingMembers(const std::string& meetingId,
                                  const std::vector<CVT::MeetingMember>& members) = 0;

protected:
    ~IRecordSink() = default;
};

// Runs a task on the UI thread; false when it could not be posted (the task is dropped).
using UiPoster = std::function<bool(std::function<void()>)>;

class CRecordRequests {
public:
    // manager: the core's record manager (null: nothing is asked).
    CRecordRequests(IMeetingRecordManager* manager, std::weak_ptr<IRecordSink> sink, UiPoster post);

    void AskRecords(int status, int offset, int count = 20);
    // count -1: every member.
    void AskMembers(const std::string& meetingId, int offset, int count);

private:
    IMeetingRecordManager* m_manager;
    std::weak_ptr<IRecordSink> m_sink;
    UiPoster m_post;
};

}  // namespace meeting_records
