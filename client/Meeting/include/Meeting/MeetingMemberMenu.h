// The host's menu on a joined member of the meeting window's member panel: show the member as the
// main video, make the member the host, remove the member (which of them by its kind, see
// MeetingLogic/MemberLists.h). The chosen command goes to the owner (the meeting window) as
// MSG_MENU_MEETING_MEMBER with the member's id. Created with new, it deletes itself. UI thread.
#pragma once

#include <string>

#include "nmmenu/NmMenu.h"

class CMeetingMemberMenu final : public CNmMenu {
public:
    static constexpr char kClassName[] = "VeltisMeetingMemberMenuWnd";

    CMeetingMemberMenu(HWND owner, std::string memberId, int kind);

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;

private:
    std::string m_strMemberId;
    int m_nKind;
};
