// The meeting window's member panel: the members in the meeting and the invited ones who are not,
// on two tabs, with their camera and microphone switches, the re-dial of one or all invitees, the
// removal of an invitee and the host's menu on a joined member (main video, host, remove). It
// follows the core's member and audio events (the listeners' tasks), the core's member list
// (MSG_MEETING_EVENT code 6), the profiles (asked for members the organisation has not cached) and
// avatars that arrive, and tells the camera panel and the main window's meeting records what
// changed. UI thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MeetingLogic/MemberLists.h"
#include "Services/ClientServices.h"
#include "Services/MeetingService.h"
#include "WindowParts/PageHost.h"
#include "dui/UIlib.h"
#include "kernova/OnResult.h"
#include "kernova_records/MeetingRecords.h"

class CMeetingWnd;
struct stAvatarRequest;
struct stMemberSummary;

class CMeetingMemberHandler final : public IWndEventMsgHandler, public IMeetingMemberPanel {
public:
    // 60 s after a call started without an answer the invitee shows unanswered.
    static constexpr uint64_t kCallTimeoutMs = 60000;

    // The removal of an invitee (`cancelTelephoneInvites`): its failure shows "删除失败：%s" over the
    // meeting window, on the UI thread; the object goes after its one answer.
    class CDeleteMemberResult final : public CVT::OnResult {
    public:
        CDeleteMemberResult(HWND window, CMeetingMemberHandler* panel);
        void onSuccess() override;
        void onFailure(int code, const std::string& text) override;

    private:
        void Land(int code, const std::string& text);
        HWND m_hWnd;
        CMeetingMemberHandler* m_pPanel;
        CNotifyUI* m_notify;
    };

    // Registers with the window; leaves it when it goes.
    CMeetingMemberHandler(CMeetingWnd& window, DuiLib::CPaintManagerUI& manager);
    ~CMeetingMemberHandler() override;
    CMeetingMemberHandler(const CMeetingMemberHandler&) = delete;
    CMeetingMemberHandler& operator=(const CMeetingMemberHandler&) = delete;

    // The core's member list (code 6), a called member's rejection (read, left to the window), the
    // host menu's command, profiles and avatars that arrived.
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    bool Notify(DuiLib::TNotifyUI& msg) override;
    void InitPage() override;
    bool OnClick(DuiLib::TNotifyUI& msg) override;

    void SetMeetingId(const std::string& meetingId) { m_meetingId = meetingId; }
    // Every member the core holds (entering: the window entered a meeting it did not start).
    void LoadMembers(bool entering);
    void OnVideoStatus(const std::string& memberId, int status);
    void MarkMainVideo(const std::string& memberId);
    // The core's list of the meeting's members (0xA139 code 6): ignored before the first load and
    // for another meeting; the meeting's information is asked again.
    void OnMemberListUpdate(const std::string& meetingId, const std::vector<CVT::MeetingMember>& members);
    // A called member's rejection (0xA13A code 4).
    void OnCallRejected(const std::string& meetingId, const std::string& memberJid);
    // The host menu's command (0xA13F): the member and the command.
    void OnMenuCommand(const std::string& memberId, int command);
    void OnProfileLoaded(const stMemberSummary& member);
    void OnAvatarChanged(const stAvatarRequest& avatar);
    // The window's clock (each second): calls without an answer for a minute end.
    void OnTick(uint64_t nowMs);
    void RecallAll();
    // The removal of an invitee failed (the result's landing).
    void OnDeleteFailed(const std::string& text);
    const meeting_wnd::CMemberLists& Lists() const { return m_lists; }

    void OnMemberEnter(const CVT::MeetingMember& member) override;
    void OnMemberLeft(const std::string& text, const CVT::MeetingMember& member) override;
    void OnMemberKickout(const std::string& text, const CVT::MeetingMember& member) override;
    void OnMemberUpdate(const CVT::MeetingMember& before, const CVT::MeetingMember& after) override;
    void OnHostChange(const std::string& memberId, bool wasHost, bool isHost) override;
    void OnSetHostFailure(const std::string& memberId) override;
    void OnKickoutFailure(const std::string& memberId) override;
    void OnAudioDeviceChanged() override {}
    void OnOpenMicFailure(const CVT::MeetingMember& member, int code) override;
    void OnCloseMicFailure(const CVT::MeetingMember& member, int code) override;
    void OnAllAudioClose(const std::string& operatorId) override;
    void OnAudioStatus(const CVT::MeetingMember& member, int oldStatus, int newStatus,
                       const std::string& operatorId) override;

private:
    // The lists' controls follow the lists.
    void Sync();
    void UpdateJoinedCount();
    void UpdateNotJoinedCount();
    void OnHostMoved(const std::string& memberId);
    DuiLib::CControlUI* MakeItem(const meeting_wnd::stMemberItem& item, bool joined);
    void ApplySwitches(DuiLib::CControlUI* row, const meeting_wnd::stMemberItem& item);
    void StartCall(const std::string& name);
    void Recall(const std::vector<const meeting_wnd::stMemberItem*>& items);
    // The calls' deadlines follow the not-joined list: a call runs while its item is being called.
    void FollowCalls();
    std::string OwnBare() const;
    std::string DisplayName(const std::string& bareJid) const;
    // The name a notice shows: the window's for a member of the application, the number otherwise.
    std::string NoticeName(const CVT::MeetingMember& member) const;
    bool LocalHost() const;
    bool Mentions(const std::string& bareJid) const;
    void OpenMenu(DuiLib::TNotifyUI& msg);
    void TellAudio(const CVT::MeetingMember& member, int status);

    CMeetingWnd& m_window;
    DuiLib::CPaintManagerUI& m_manager;
    ClientServices m_services;
    std::string m_meetingId;
    std::string m_mainVideo;
    meeting_wnd::CMemberLists m_lists;
    std::map<std::string, uint64_t> m_callDeadlines;
    std::map<std::string, std::string> m_avatars;  // pictures that arrived, by bare JID
    std::set<std::string> m_profilesAsked;         // members the organisation did not know
    bool m_loaded = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);  // its later tasks see it gone
};
