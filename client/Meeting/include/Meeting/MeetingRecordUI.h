// The main window's meeting records: the "会议" tab lists ended meetings and calls grouped by tag
// (newest first, pages of 20 as asked), running meetings stay pinned on top of the session list,
// and selecting either opens its details page (creator, member tiles, the group's records, start,
// join or move-to-this-computer). Fed by the core's record and member answers and the record
// manager's changes (MSG_MEETING_EVENT codes 5 and 6, MSG_MEETING_MEMBER_EVENT), the members'
// profiles and pictures (MSG_MEMBER_SUMMARY, MSG_UPDATEAVATAR) and the meeting
// window's copies of its events (codes 7, 9, 16: taken over elsewhere, removed). UI thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MeetingLogic/MeetingRecordRequests.h"
#include "MeetingLogic/MeetingRecordsLogic.h"
#include "Services/ClientServices.h"
#include "WindowParts/PageHost.h"

struct stAvatarRequest;
struct stMemberSummary;

class CMeetingRecordUI : public IWndEventMsgHandler {
public:
    // records: the book the page fills, which the program also hands to the meeting window (none:
    // the page's own).
    CMeetingRecordUI(CPageHost& host, const ClientServices& services,
                     std::shared_ptr<meeting_records::CRecordBook> records = nullptr);
    ~CMeetingRecordUI() override;

    // The program's maker of the page: none without the meeting service.
    static MainWndPageMaker Maker(const ClientServices& services,
                                  std::shared_ptr<meeting_records::CRecordBook> records = nullptr);

    // The question over the main window (NimbrelMessageBox's form: 1 when confirmed).
    using Box = std::function<int(HWND, const std::string& text, const std::string& caption, int buttons)>;
    void SetBox(Box box) { m_box = std::move(box); }

    void InitPage() override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    bool Notify(DuiLib::TNotifyUI& msg) override;
    bool OnClick(DuiLib::TNotifyUI& msg) override;

    void RequestMeetingRecords(int status);
    void OnMeetingRecords(const std::vector<CVT::MeetingRecord>& records);
    void RefreshRunningMeetings(const std::vector<CVT::MeetingRecord>& records);
    void OnMeetingMembers(const std::string& meetingId, const std::vector<CVT::MeetingMember>& members);
    // The members of a meeting whose details page is open, asked again (they changed).
    void RequestMeetingMembers(const std::string& meetingId);
    // A member's profile or picture arrived: the open details pages show them.
    void OnMemberProfile(const stMemberSummary& member);
    void OnMemberAvatar(const stAvatarRequest& avatar);
    void RemoveRunningMeeting(const std::string& meetingId);
    // A running meeting's session element takes the renamed subject.
    void UpdateMeetingSubject(const std::string& meetingId, const std::string& subject);
    void SetHostMark(const std::string& meetingId, const std::string& memberJid);
    // The user's place in the meeting went to another terminal: its details page offers the button
    // that moves the meeting to this computer.
    void ShowToPCButton(const std::string& meetingId);

private:
    class CSink;

    DuiLib::CControlUI* Find(const char* name) const;
    DuiLib::CControlUI* BuildItem();
    void AddRecordToList(const CVT::MeetingRecord& record);
    void FillRecordItem(DuiLib::CControlUI* item, const CVT::MeetingRecord& record);
    void ShowRunningMeeting(const CVT::MeetingRecord& record);
    void SortRecords();
    std::string CreatorName(const CVT::MeetingRecord& record, bool* known);
    void ResolvePendingNames();
    void ShowMeetingDetails(DuiLib::CListUI* list, bool running);
    void ShowRecordGroup(const std::string& tag, DuiLib::CControlUI* page);
    DuiLib::CControlUI* DetailsPage(const std::string& key) const;
    std::string OwnJid() const;

    CPageHost& m_host;
    const ClientServices& m_services;
    std::shared_ptr<meeting_records::CRecordBook> m_book;
    std::shared_ptr<CSink> m_sink;
    std::unique_ptr<meeting_records::CRecordRequests> m_requests;
    DuiLib::CListUI* m_records = nullptr;
    DuiLib::CListUI* m_sessions = nullptr;
    DuiLib::CTabLayoutUI* m_details = nullptr;
    std::map<std::string, DuiLib::CControlUI*> m_pages;  // details pages by meeting id
    Box m_box;
};
