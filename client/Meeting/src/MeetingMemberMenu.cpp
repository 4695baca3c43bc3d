#include "Meeting/MeetingMemberMenu.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Common/MsgPayloads.h"
#include "MeetingLogic/MemberLists.h"

using namespace DuiLib;
using namespace meeting_wnd;

CMeetingMemberMenu::CMeetingMemberMenu(HWND owner, std::string memberId, int kind)
    : CNmMenu(kClassName, "skin\\VeltisMeetingMemberMenuWnd.xml", owner),
      m_strMemberId(std::move(memberId)),
      m_nKind(kind) {}

void CMeetingMemberMenu::InitWindow() {
    CNmMenu::InitWindow();
    const std::vector<int> shown = MemberMenuCommands(m_nKind);
    for (int command = kShowAsMainVideo; command <= kRemoveMember; ++command)
        if (CControlUI* item = m_PaintManager.FindControl(std::to_string(command)))
            item->SetVisible(std::find(shown.begin(), shown.end(), command) != shown.end());
    RECT rc{};
    ::GetWindowRect(m_hWnd, &rc);
    ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, kMemberMenuWidth,
                   kMemberMenuRowHeight * static_cast<int>(shown.size()) + 2, SWP_NOZORDER | SWP_NOMOVE);
}

void CMeetingMemberMenu::Notify(TNotifyUI& msg) {
    if (msg.sType != DUI_MSGTYPE_ITEMCLICK || !msg.pSender) {
        CNmMenu::Notify(msg);
        return;
    }
    const std::string name = msg.pSender->GetName();
    const int command = name.empty() ? kRemoveMember : std::atoi(name.c_str());
    // a refused post frees the copy
    PostPayloadMessage<MSG_MENU_MEETING_MEMBER>(GetOwnerWnd(), std::make_unique<std::string>(m_strMemberId),
                                                command);
    Close(1);
}
