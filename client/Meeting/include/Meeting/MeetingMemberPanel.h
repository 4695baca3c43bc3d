// The meeting window's member panel: the members in the meeting and the invited ones who are not,
// on two tabs, with their camera and microphone switches, the re-dial of one or all invitees, the
// removal of an invitee and the host's menu on a joined member (main video, host, remove). It
// follows the core's member and audio events (the listeners' tasks) and the window's video events.
// UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "MeetingLogic/MemberLists.h"
#include "Services/ClientServices.h"
#include "Services/MeetingService.h"
#include "dui/UIlib.h"

class CMeetingMemberPanel final : public IMeetingMemberPanel {
public:
    using Ask = std::function<int(const std::string& text, const std::string& caption, uint32_t flags)>;
    using Tip = std::function<void(const std::string& text)>;
    // 60 s after a call started without an answer the invitee shows unanswered.
    static constexpr uint64_t kCallTimeoutMs = 60000;

    CMeetingMemberPanel(DuiLib::CPaintManagerUI& manager, const ClientServices& services, Ask ask, Tip tip);
    CMeetingMemberPanel(const CMeetingMemberPanel&) = delete;
    CMeetingMemberPanel& operator=(const CMeetingMemberPanel&) = delete;

    void SetMeetingId(const std::string& meetingId) { m_meetingId = meetingId; }
    // Every member the core holds (entering: the window entered a meeting it did not start).
    void LoadMembers(bool entering);
    void OnVideoStatus(const std::string& memberId, int status);
    void MarkMainVideo(const std::string& memberId);
    // A called member's rejection (0xA13A code 4).
    void OnCallRejected(const std::string& meetingId, const std::string& memberJid);
    // The host menu's command (0xA13F): the member and the command.
    void OnMenuCommand(const std::string& memberId, int command);
    // The window's clock (each second): calls without an answer for a minute end.
    void OnTick(uint64_t nowMs);
    // True when the notification or click was the panel's.
    bool Notify(DuiLib::TNotifyUI& msg);
    bool OnClick(DuiLib::TNotifyUI& msg);
    const meeting_wnd::CMemberLists& Lists() const { return m_lists; }

    void OnMemberEntered(const CVT::MeetingMember& member) override;
    void OnMemberLeft(const std::string& text, const CVT::MeetingMember& member) override;
    void OnMemberRemoved(const std::string& text, const CVT::MeetingMember& member) override;
    void OnMemberReplaced(const CVT::MeetingMember& before, const CVT::MeetingMember& after) override;
    void OnHostChanged(const std::string& memberId, bool wasHost, bool isHost) override;
    void OnSetHostFailure(const std::string& memberId) override;
    void OnKickoutFailure(const std::string& memberId) override;
    void OnAudioDeviceChanged() override {}
    void OnOpenMicFailure(const CVT::MeetingMember& member, int code) override;
    void OnCloseMicFailure(const CVT::MeetingMember& member, int code) override;
    void OnAllAudioClosed(const std::string& operatorId) override;
    void OnAudioStatus(const CVT::MeetingMember& member, int oldStatus, int newStatus,
                       const std::string& operatorId) override;

private:
    // The lists' controls follow the lists.
    void Sync();
    DuiLib::CControlUI* MakeItem(const meeting_wnd::stMemberItem& item, bool joined);
    void ApplySwitches(DuiLib::CControlUI* row, const meeting_wnd::stMemberItem& item);
    void StartCall(const std::string& name);
    void Recall(const std::vector<const meeting_wnd::stMemberItem*>& items);
    std::string OwnBare() const;
    std::string DisplayName(const std::string& bareJid) const;
    std::string NameShown(const CVT::MeetingMember& member) const;
    bool LocalHost() const;
    void OpenMenu(DuiLib::TNotifyUI& msg);

    DuiLib::CPaintManagerUI& m_manager;
    ClientServices m_services;
    Ask m_ask;
    Tip m_tip;
    std::string m_meetingId;
    std::string m_mainVideo;
    meeting_wnd::CMemberLists m_lists;
    std::map<std::string, uint64_t> m_callDeadlines;
    bool m_loaded = false;
};
