#include "MainWnd/ChatSlot.h"

#include "Common/MsgDefine.h"
#include "Common/MsgPayloads.h"
#include "Logic/ServerMessage.h"
#include "Records/MemberRecords.h"
#include "MainWnd/MainWnd.h"

LRESULT CChatSlot::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    *handled = TRUE;
    switch (msg) {
    case MSG_SHOW_MESSAGE:
        if (std::unique_ptr<CServerMessage> message = TakeMessagePayload<MSG_SHOW_MESSAGE>(wParam))
            m_wnd->HandleRecvMessage(*message);
        return 0;
    case MSG_SESSION_SYNCED:
        if (std::unique_ptr<SessionList> sessions = TakeMessagePayload<MSG_SESSION_SYNCED>(wParam))
            m_wnd->ShowSessions(*sessions);
        return 0;
    case MSG_PROFILE_GOT:
        if (std::unique_ptr<stMemberSummary> member = TakeMessagePayload<MSG_PROFILE_GOT>(wParam))
            m_wnd->HandleProfileGot(*member);
        return 0;
    case MSG_HISTORY_SYNCED:
        if (std::unique_ptr<MessageList> list = TakeMessagePayload<MSG_HISTORY_SYNCED>(wParam))
            m_wnd->HandleRecvHistoryMessage(*list, static_cast<int>(lParam));
        return 0;
    default:
        if (CChatUI* chat = m_wnd->GetChatUI())
            chat->HandleCustomMessage(msg, wParam, lParam);
        return 0;  // pages not built yet: the queue frees what the message carried
    }
}
