// The meeting windows of the program's window factory: the meeting window (one at most, kept here)
// starting a meeting with the members the contact selector chose, or with given members, or entering
// one; the invitation popups with their ring; the screen share's control bar. UI thread.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "Services/ContactService.h"
#include "Services/MeetingService.h"
#include "dui/KeptWindow.h"

class CMeetingInvitations;
class CScreenShareBar;
class CMeetingWnd;
struct ClientServices;
namespace meeting_records {
class CRecordBook;
}

class CMeetingOpeners : public virtual IMeetingOpeners {
public:
    // services: what the windows are made with (null: none opens); selector: where a new meeting's
    // members are chosen.
    CMeetingOpeners(const ClientServices* services, IContactOpeners& selector);
    ~CMeetingOpeners() override;

    void StartMeeting(HWND owner) override;
    void StartMeetingWith(const std::map<CVT::Account, int>& members, const std::string& subject) override;
    void EnterMeeting(const std::string& meetingId, int role) override;
    void StartVideoCall(HWND owner, const std::string& memberJid) override;
    bool IsMeetingWndOpen() override;
    std::string OpenMeetingId() override;
    void ShowMeetingInvitationWnd(const std::string& meetingId, const std::string& text,
                                  const std::string& inviterJid, int value) override;
    void CloseMeetingInvitationWnd(const std::string& meetingId) override;
    void CloseMeetingInvitations() override;
    void ShowScreenShareCtrlWnd() override;
    void CloseScreenShareCtrlWnd() override;

    // The open meeting window (tests), or null.
    CMeetingWnd* MeetingWindow() const { return m_meeting.Get(); }
    // The meeting records of the main window's records page, read by the meeting windows made from now on.
    void SetMeetingRecords(std::weak_ptr<const meeting_records::CRecordBook> records) {
        m_meetingRecords = std::move(records);
    }

private:
    const ClientServices* m_services;
    IContactOpeners& m_selector;
    DuiLib::CKeptWindow<CMeetingWnd> m_meeting;
    std::weak_ptr<const meeting_records::CRecordBook> m_meetingRecords;
    std::unique_ptr<CMeetingInvitations> m_invitations;  // the invitation popups
    std::unique_ptr<CScreenShareBar> m_shareBar;         // the own screen share's bar
};
