/*
 * Sends record and member requests to the manager and carries the answers to the sink through the
 * UI poster. A result object is created for a request, holds its own copies of the sink and
 * poster, and deletes itself in its callback. An answer can therefore arrive after CRecordRequests
 * is gone, and a sink that no longer exists is skipped.
 */
#include "MeetingLogic/MeetingRecordRequests.h"

namespace meeting_records {

namespace {

// Must be created with new and get exactly one callback, success or failure, because either one
// deletes it.
class CRecordResult final : public IMeetingRecordManager::OnGetMeetingRecordResult {
public:
    CRecordResult(std::weak_ptr<IRecordSink> sink, UiPoster post)
        : m_sink(std::move(sink)), m_post(std::move(post)) {}

    void onSuccess(const std::vector<CVT::MeetingRecord>& records) override {
        if (!m_sink.expired())
            m_post([sink = m_sink, records] {
                if (std::shared_ptr<IRecordSink> page = sink.lock())
                    page->OnMeetingRecords(records);
            });
        delete this;
    }
    // a failed request shows nothing and is not asked again
    void onFailure(int, const std::string&) override { delete this; }

private:
    std::weak_ptr<IRecordSink> m_sink;
    UiPoster m_post;
};

class CMemberResult final : public IMeetingRecordManager::OnGetMeetingMemberResult {
public:
    CMemberResult(std::string meetingId, std::weak_ptr<IRecordSink> sink, UiPoster post)
        : m_meetingId(std::move(meetingId)), m_sink(std::move(sink)), m_post(std::move(post)) {}

    void onSuccess(const std::string& meetingId, const std::vector<CVT::MeetingMember>& members) override {
        // An answer for a meeting other than the one asked for is dropped, though the object still
        // has to delete itself.
        if (meetingId == m_meetingId && !m_sink.expired())
            m_post([sink = m_sink, meetingId, members] {
                if (std::shared_ptr<IRecordSink> page = sink.lock())
                    page->OnMeetingMembers(meetingId, members);
            });
        delete this;
    }
    void onFailure(int, const std::string&) override { delete this; }

private:
    std::string m_meetingId;
    std::weak_ptr<IRecordSink> m_sink;
    UiPoster m_post;
};

}  // namespace

CRecordRequests::CRecordRequests(IMeetingRecordManager* manager, std::weak_ptr<IRecordSink> sink,
                                 UiPoster post)
    : m_manager(manager), m_sink(std::move(sink)), m_post(std::move(post)) {}

void CRecordRequests::AskRecords(int status, int offset, int count) {
    // Without a manager the request is dropped and the sink hears nothing, just as after a
    // failure.
    if (m_manager)
        m_manager->getMeetingRecord(status, offset, count, new CRecordResult(m_sink, m_post));
}

void CRecordRequests::AskMembers(const std::string& meetingId, int offset, int count) {
    if (m_manager)
        m_manager->getMeetingMember(meetingId, offset, count, new CMemberResult(meetingId, m_sink, m_post));
}

}  // namespace meeting_records
