// The popup of an incoming video call ("会议邀请") beside the panel's notification area: the inviter,
// the meeting, accept and decline; it rings (when sound tips are on) until it closes. One open at a
// time. UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "MeetingLogic/InvitationLogic.h"
#include "Services/ClientServices.h"
#include "dui/UIlib.h"
#include "kernova_records/MeetingRecords.h"

// Where the program's window factory keeps the open invitation popups and the ring they play.
class CMeetingInvitations {
public:
    // The ring the program plays: started by the call, stopped when the handle goes (null: none).
    using Ring = std::function<std::shared_ptr<void>()>;
    void SetRing(Ring ring) { m_ring = std::move(ring); }
    HWND OpenFor(const std::string& meetingId) const;
    // Closes the popup of that meeting (posted), and every popup (at once).
    void CloseFor(const std::string& meetingId);
    void CloseAll();
    // Whether a popup's window is still there.
    static bool IsLive(HWND popup);

private:
    friend class CMeetingInvitationWnd;
    meeting_wnd::CInvitationList<HWND> m_list;
    Ring m_ring;
};

class CMeetingInvitationWnd : public DuiLib::WindowImplBase {
public:
    static constexpr char kClassName[] = "VeltisMeetingRemindWnd";
    using Ring = CMeetingInvitations::Ring;

    // An open popup of the meeting stays; another one closes first. Null when none was made.
    static CMeetingInvitationWnd* Show(CMeetingInvitations& kept, const ClientServices& services,
                                       const std::string& meetingId, const std::string& text,
                                       const std::string& inviterJid, int value);

    ~CMeetingInvitationWnd() override;
    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;
    void OnMeetingInfo(const std::vector<CVT::MeetingInfo>& infos);
    bool Ringing() const { return m_ringing; }

protected:
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    CMeetingInvitationWnd(const ClientServices& services, std::string meetingId, std::string text,
                          std::string inviterJid, int value, Ring ring);
    std::string NameOf(const std::string& jid) const;

    ClientServices m_services;
    std::string m_meetingId;
    std::string m_text;
    std::string m_inviter;
    int m_value = 0;
    bool m_ringing = false;
    Ring m_ring;
    std::shared_ptr<void> m_sound;
};
