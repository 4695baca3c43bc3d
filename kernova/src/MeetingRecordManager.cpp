/*
 * Every request made here is wrapped in a heap-allocated task and handed to ZTaskManager, so the
 * answer comes through the result object passed in, not through a return value. That pointer
 * travels into the task and so has to outlive the call that queued it. The two nested result
 * classes work the other way round: they take lists and information that arrive as notices and
 * forward them to the registered listener, which they reach through instance(). The listener is
 * looked up when the notice arrives, so a change made with setListener applies from the next
 * notice on.
 */
#include "MeetingRecordManager.h"

#include <sstream>
#include <thread>

#include "kernova_data/KernovaLog.h"
#include "Tasks/TaskGetMeetingInfo.h"
#include "Tasks/TaskGetMeetingRecord.h"
#include "Tasks/TaskModifyMeetingInfo.h"
#include "Tasks/TaskSearchMeetingRecord.h"
#include "Tasks/TaskGetMeetingMember.h"
#include "Tasks/TaskSyncMeetingMember.h"
#include "Tasks/TaskSyncMeetingRecord.h"
#include "Tasks/ZTaskManager.h"

namespace {
// std::thread::id has no direct conversion to text, so it goes through a stream; its value is
// useful for telling log lines apart and nothing more.
std::string threadIdentity() {
    std::ostringstream out;
    out << std::this_thread::get_id();
    return out.str();
}
}  // namespace

MeetingRecordManager& MeetingRecordManager::instance() {
    static MeetingRecordManager manager;
    return manager;
}

void MeetingRecordManager::getMeetingRecord(int status, int offset, int count,
                                            OnGetMeetingRecordResult* result) {
    KLOG(0, status << "," << offset << "," << count);
    ZTaskManager::instance().addTask(new TaskGetMeetingRecord(status, offset, count, result), 0);
}

void MeetingRecordManager::getMeetingMember(const std::string& idMeeting, int offset, int count,
                                            OnGetMeetingMemberResult* result) {
    KLOG(0, threadIdentity() << ": " << idMeeting << "," << offset << "," << count);
    ZTaskManager::instance().addTask(new TaskGetMeetingMember(idMeeting, offset, count, result), 0);
}

void MeetingRecordManager::getMeetingInfo(const std::vector<std::string>& idMeetings,
                                          OnGetMeetingInfoResult* result) {
    KLOG(1, "idMeetings.size = " << idMeetings.size());
    ZTaskManager::instance().addTask(new TaskGetMeetingInfo(idMeetings, result), 0);
}

void MeetingRecordManager::modifyMeetingInfo(const std::string& idMeeting, const std::string& subject,
                                             const std::map<std::string, std::string>& additionInfo,
                                             CVT::OnResult* result, bool bCover) {
    KLOG(1, "idMeeting = " << idMeeting << ",bCover = " << (bCover ? 1 : 0));
    // The task takes the flag as text and with the opposite sense: bCover = true is sent as "0"
    // and bCover = false as "1". Keep the inversion when changing either side.
    ZTaskManager::instance().addTask(
        new TaskModifyMeetingInfo(idMeeting, subject, additionInfo, bCover ? "0" : "1", result), 0);
}

void MeetingRecordManager::searchMeetingRecord(const std::string& keyword, int status, int offset, int count,
                                               OnSearchMeetingRecordResult* result) {
    KLOG(0, keyword << "," << status << "," << offset << "," << count);
    ZTaskManager::instance().addTask(new TaskSearchMeetingRecord(keyword, status, offset, count, result), 0);
}

void MeetingRecordManager::syncMeetingRecord(OnSyncMeetingRecordResult* result) {
    ZTaskManager::instance().addTask(new TaskSyncMeetingRecord(result), 0);
}

void MeetingRecordManager::syncMeetingMember(const std::string& idMeeting,
                                             OnSyncMeetingMemberResult* result) {
    KLOG(0, threadIdentity() << ":" << idMeeting);
    ZTaskManager::instance().addTask(new TaskSyncMeetingMember(idMeeting, result), 0);
}

void MeetingRecordManager::SyncMeetingRecordResult::onSuccess(
    const std::shared_ptr<std::vector<CVT::MeetingRecord>>& records) {
    // The atomic pointer is loaded once into a local, so a setListener(nullptr) on another thread
    // between the test and the call cannot turn it null. The listener object itself must still
    // live until a running call has returned.
    if (IMeetingRecordListener* l = MeetingRecordManager::instance().m_listener.load())
        l->onMeetingRecordUpdate(records);
    else
        KLOG(2, "invalid listener");
}

// A failed sync ends in the log; the listener is not told and keeps whatever it was given last.
void MeetingRecordManager::SyncMeetingRecordResult::onFailure(int code, const std::string& text) {
    KLOG(3, "errCode = " << code << "," << text);
}

void MeetingRecordManager::GetMeetingInfoResult::onSuccess(const std::vector<CVT::MeetingInfo>& infos) {
    // front() on an empty vector is undefined, so an empty answer has to leave before the listener
    // call.
    if (infos.empty()) {
        KLOG(2, "infos is empty");
        return;
    }
    // The listener takes a single meeting, so the first entry is passed on and further ones are
    // dropped.
    if (IMeetingRecordListener* l = MeetingRecordManager::instance().m_listener.load())
        l->onMeetingInfoUpdate(infos.front());
    else
        KLOG(2, "listener is invalid");
}

void MeetingRecordManager::GetMeetingInfoResult::onFailure(int code, const std::string& text) {
    KLOG(3, code << "," << text);
}
