// The chat slot's plumbing: the window messages, notifications and clicks it takes and its start.
// What it does with its pages is in MainWndChat.cpp.
#include "MainWnd/ChatSlot.h"

#include <QSoundEffect>
#include <QWidget>

#include "ChatUI/HistoryRecordLayout.h"
#include "ChatUI/OutputLayout.h"
#include "Common/MsgDefine.h"
#include "Common/MsgPayloads.h"
#include "Face/FaceSelDlg.h"
#include "MainWnd/FileTransUI.h"
#include "Bodies/ServerMessage.h"
#include "Records/MemberRecords.h"
#include "Records/MessageKinds.h"
#include "Records/RoomRecords.h"
#include "Services/AccountService.h"
#include "Services/ChatService.h"
#include "Services/ClientWindows.h"
#include "Services/OrgService.h"
#include "Services/SessionService.h"
#include "SessionList/SessionList.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

CChatSlot::CChatSlot(IChatSlotHost& host, IDialogBuilderCallback* builder, CPaintManagerUI& manager,
                     HWND hwnd, const ClientServices& services)
    : m_host(host),
      m_builder(builder),
      m_PaintManager(manager),
      m_hWnd(hwnd),
      m_services(services),
      m_conversations(std::make_shared<CConversationModel>()),
      m_chatUI(std::make_shared<CChatUI>(this, builder, &manager, hwnd, services)),
      m_fileTrans(std::make_unique<CFileTransUI>([this](const std::string& jid) { return FindChatPage(jid); },
                                                 m_conversations, *m_chatUI, builder, manager, hwnd,
                                                 services)) {}

CChatSlot::~CChatSlot() = default;

void CChatSlot::InitPage() {
    m_sessions = dynamic_cast<CSessionList*>(m_PaintManager.FindControl("listsessions"));
    if (m_sessions) {
        m_sessions->SetOwner(m_hWnd, m_services, m_conversations);
        if (m_services.sessions)
            if (std::unique_ptr<SessionList> stored = m_services.sessions->GetSessions(0, 100))
                ShowSessions(*stored);
    }
    UpdateNoSessionTip();
}

LRESULT CChatSlot::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    *handled = TRUE;
    switch (msg) {
    case MSG_SHOW_MESSAGE:
        if (std::unique_ptr<CServerMessage> message = TakeMessagePayload<MSG_SHOW_MESSAGE>(wParam))
            HandleRecvMessage(*message);
        return 0;
    case MSG_SESSION_SYNCED:
        if (std::unique_ptr<SessionList> sessions = TakeMessagePayload<MSG_SESSION_SYNCED>(wParam))
            ShowSessions(*sessions, lParam);
        return 0;
    case MSG_PRESENCE_CHANGED:
        if (std::unique_ptr<std::string> user = TakeMessagePayload<MSG_PRESENCE_CHANGED>(wParam)) {
            if (m_sessions)
                m_sessions->ShowPresence(*user);
            m_fileTrans->SendPendingFiles(*user);
        }
        return 0;
    case MSG_MEMBER_SUMMARY:
        // read only: the organisation page takes the summary
        if (const stMemberSummary* member = PeekMessagePayload<MSG_MEMBER_SUMMARY>(wParam))
            RefreshMemberInChatPages(*member);
        return 0;
    case MSG_MEMBER_NAMES_CHANGED: wParam == 1 ? RefreshGroupMemberNames() : RefreshMemberNames(); return 0;
    case MSG_UPDATEAVATAR:
        // read only: the organisation page takes the picture's record
        if (const stAvatarRequest* avatar = PeekMessagePayload<MSG_UPDATEAVATAR>(wParam))
            RefreshUserInChatPages(*avatar);
        return 0;
    case MSG_TAVLO_SCHOOLS_SYNCED:
        // read only, as the two below: the live-class page takes them
        if (const auto* schools = PeekMessagePayload<MSG_TAVLO_SCHOOLS_SYNCED>(wParam))
            for (const auto& school : *schools)
                if (school && school->updateFlag != -1)
                    ShowSchool(*school);
        return 0;
    case MSG_TAVLO_SCHOOL_REFRESHED:
        if (const stSchool* school = PeekMessagePayload<MSG_TAVLO_SCHOOL_REFRESHED>(wParam))
            ShowSchool(*school);
        return 0;
    case MSG_TAVLO_SCHOOL_LOGO:
        if (const TavloLogo* logo = PeekMessagePayload<MSG_TAVLO_SCHOOL_LOGO>(wParam); logo && m_sessions)
            m_sessions->UpdateSchoolSessionAvatar(logo->first, logo->second);
        return 0;
    case MSG_ROOM_PAGE_REFRESH:
        // read only: the room pages' slot may still take the list
        if (const stMUCRoomMembers* members = PeekMessagePayload<MSG_ROOM_PAGE_REFRESH>(wParam))
            ShowGroupMemberStrip(*members);
        return 0;
    case MSG_ROOM_MEMBER_RESULT:
        // read only, as the room changes below: the room page takes them
        if (const auto* rooms = PeekMessagePayload<MSG_ROOM_MEMBER_RESULT>(wParam))
            ApplyRoomList(*rooms);
        return 0;
    case MSG_ROOM_CHANGE:
        if (const std::string* room = PeekMessagePayload<MSG_ROOM_CHANGE>(wParam))
            RemoveSessionItemHelper(*room);
        return 0;
    case MSG_ROOM_CONFIG_CHANGED:
        if (const stMUCRoomConfig* config = PeekMessagePayload<MSG_ROOM_CONFIG_CHANGED>(wParam))
            ApplyRoomConfig(*config);
        return 0;
    case MSG_ROOM_AVATAR_LOADED:
        if (const stAvatarRequest* avatar = PeekMessagePayload<MSG_ROOM_AVATAR_LOADED>(wParam);
            avatar && m_sessions)
            m_sessions->ApplyRoomChange(avatar->ownerKey, "", "file='" + avatar->extra + "'");
        return 0;
    case MSG_PROFILE_GOT:
        if (std::unique_ptr<stMemberSummary> member = TakeMessagePayload<MSG_PROFILE_GOT>(wParam))
            HandleProfileGot(*member);
        return 0;
    case MSG_HISTORY_SYNCED:
        if (std::unique_ptr<MessageList> list = TakeMessagePayload<MSG_HISTORY_SYNCED>(wParam))
            HandleRecvHistoryMessage(*list, static_cast<int>(lParam));
        return 0;
    case MSG_OPEN_CHAT:
        if (std::unique_ptr<std::string> target = TakeMessagePayload<MSG_OPEN_CHAT>(wParam))
            OpenChatWith(*target, static_cast<long>(lParam));
        return 0;
    case MSG_MODULE_FORWARDED_FILES:
        if (std::unique_ptr<stModuleFileList> list = TakeMessagePayload<MSG_MODULE_FORWARDED_FILES>(wParam))
            SendForwardedFiles(*list);
        return 0;
    case MSG_CALENDAR_DATE_CHOSEN:
        if (std::unique_ptr<std::string> date = TakeMessagePayload<MSG_CALENDAR_DATE_CHOSEN>(wParam))
            if (CHistoryRecordLayout* history = GetHistoryRecordLayout())
                history->GoToDate(*date);
        return 0;
    case MSG_MENU_FORWARD:
        // the forward menu's first row: to contacts
        if (std::unique_ptr<stMenuIndexText> row = TakeMessagePayload<MSG_MENU_FORWARD>(wParam))
            if (row->index == 0 && m_services.windows) {
                auto chosen = std::make_shared<stSelection>();
                m_services.windows->ShowSelectUserToForward(
                    m_hWnd, chosen, [this, chosen, body = std::move(row->text)](int result) {
                        if (result != 6 || !m_services.chat)
                            return;
                        // the card to each chosen person and room
                        for (const auto& [kind, to] : *chosen)
                            if (kind == kKindChat || kind == kKindGroupChat)
                                m_services.chat->SendRichTextBody(to, kind, body);
                    });
            }
        return 0;
    case MSG_CHAT_FILE_DOWNLOADED:
        if (std::unique_ptr<stBubbleDownload> record = TakeMessagePayload<MSG_CHAT_FILE_DOWNLOADED>(wParam))
            m_chatUI->RefreshMessageItems(*record);
        return 0;
    default:
        if (HandleMenuCommand(msg, wParam, lParam))
            return 0;
        m_chatUI->HandleCustomMessage(msg, wParam, lParam);
        return 0;  // what the builder does not take, the queue frees
    }
}

bool CChatSlot::Notify(TNotifyUI& msg) {
    if (msg.sType == "itemselect" && msg.pSender == m_sessions && m_sessions) {
        OpenSelectedSession();
        return true;
    }
    if (msg.sType == DUI_MSGTYPE_RETURN && msg.pSender && msg.pSender->GetName() == "richeditInputMsg") {
        OnInputReturn(msg.pSender, msg.wParam == 1);
        return true;
    }
    if (msg.sType == "menu" && m_sessions && msg.pSender && m_sessions->GetItemIndex(msg.pSender) >= 0) {
        OpenSessionMenu(msg.pSender);
        return true;
    }
    if (msg.sType == "timer" && msg.pSender && msg.pSender->GetName() == "Error") {
        OnSmsTimer(msg.pSender);
        return true;
    }
    if (msg.sType == "timer" && msg.pSender && msg.pSender->GetName() == "chatSendStatus") {
        m_chatUI->OnSendStatusTimer(msg.pSender);
        return true;
    }
    if (msg.sType == "selectchanged" && msg.pSender) {
        if (msg.pSender->GetName() == "HistoricRecordsOpt") {
            CControlUI* page = msg.pSender;
            while (page && page->GetParent() && page->GetParent()->GetName() != "personChat")
                page = page->GetParent();
            ShowChatRecords(page, msg.wParam == 1);
            return true;
        }
        return m_chatUI->OnHistoryOptionChanged(msg);
    }
    return m_chatUI->OnHistoryPanelNotify(msg);
}

CHistoryRecordLayout* CChatSlot::GetHistoryRecordLayout() {
    auto* pages = dynamic_cast<CTabLayoutUI*>(m_PaintManager.FindControl("personChat"));
    CControlUI* page = pages ? pages->GetItemAt(pages->GetCurSel()) : nullptr;
    auto* box = page ? static_cast<CContainerUI*>(page->GetInterface("Container")) : nullptr;
    return box ? dynamic_cast<CHistoryRecordLayout*>(box->FindSubControl("layoutHistoryRecord")) : nullptr;
}

void CChatSlot::ShowChatRecords(CControlUI* page, bool show) {
    auto* box = page ? static_cast<CContainerUI*>(page->GetInterface("Container")) : nullptr;
    auto* history =
        box ? dynamic_cast<CHistoryRecordLayout*>(box->FindSubControl("layoutHistoryRecord")) : nullptr;
    if (!show || !history) {
        CFileTransUI::UpdateRightPanelVisibility(page);
        m_fileTrans->AdjustMinSizeForFileTransPanel();
        return;
    }
    history->Attach(m_chatUI.get(), m_hWnd, m_builder);
    history->SetUserData(page->GetUserData());
    history->Reset();
    CFileTransUI::UpdateRightPanelVisibility(page);
    m_fileTrans->AdjustMinSizeForFileTransPanel();
    if (auto* tabs = dynamic_cast<CTabLayoutUI*>(box->FindSubControl("tabHistoryAndFile")))
        tabs->SelectItem(0);
    if (auto* option = dynamic_cast<COptionUI*>(box->FindSubControl("optionHistoryRecord")))
        option->Selected(true);
}

bool CChatSlot::OnClick(TNotifyUI& msg) {
    if (m_chatUI->OnChatPageClick(msg))
        return true;
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "chatitem_voice") {
        m_chatUI->PlayVoice(msg.pSender);
        return true;
    }
    if (name == "btnFace") {
        const RECT rc = msg.pSender->GetPos();
        const QPoint at = GetWidget()->mapToGlobal(QPoint(rc.left, rc.top));
        GetFaceChooser()->ShowAt(POINT{at.x(), at.y()});
        return true;
    }
    if (name == "btnSendFile") {
        OpenSendFileMenu(msg.pSender);
        return true;
    }
    if (name == "btnSend") {
        SendFromPage(msg.pSender);
        return true;
    }
    if (name == "loadMoreMsgBtn") {
        LoadOlderMessages();
        return true;
    }
    if (name == "sendHotKeyBtn") {
        const RECT rc = msg.pSender->GetPos();
        const QPoint at = GetWidget()->mapToGlobal(QPoint(rc.left, rc.bottom));
        if (ClientWindows* menus = m_services.windows)
            menus->OpenMenu(ClientMenu::SendKey, m_hWnd, at.x(), at.y());
        return true;
    }
    return m_fileTrans->OnClick(msg);
}

bool CChatSlot::OpenSelectedSession() {
    CControlUI* element = m_sessions ? m_sessions->GetItemAt(m_sessions->GetCurSel()) : nullptr;
    if (!element)
        return false;
    auto* box = static_cast<CContainerUI*>(element->GetInterface("Container"));
    CControlUI* name = box ? box->FindSubControl("userName") : nullptr;
    UpdateChatLayout(element->GetUserData(), name ? name->GetText() : element->GetUserData(),
                     static_cast<unsigned>(m_conversations->RowKind(element->GetUserData())));
    return true;
}

CControlUI* CChatSlot::FindChatListItem(const std::string& bareJid) {
    auto* pages = static_cast<CContainerUI*>(m_PaintManager.FindControl("personChat"));
    if (!pages || bareJid.empty())
        return nullptr;
    for (int i = 0; i < pages->GetCount(); ++i)
        if (pages->GetItemAt(i)->GetUserData() == bareJid)
            return pages->GetItemAt(i);
    return nullptr;
}

void CChatSlot::RefreshUserInChatPages(const stAvatarRequest& avatar) {
    auto* pages = static_cast<CContainerUI*>(m_PaintManager.FindControl("personChat"));
    if (!pages)
        return;
    // a page shows the user's messages when it is the user's own chat or a room's
    for (int i = 0; i < pages->GetCount(); ++i) {
        auto* page = static_cast<CContainerUI*>(pages->GetItemAt(i)->GetInterface("Container"));
        CControlUI* list = page ? page->FindSubControl("richeditOutputMsg") : nullptr;
        if (auto* output = dynamic_cast<COutputLayout*>(list))
            output->RefreshUserAvatar(avatar);
    }
}

void CChatSlot::ShowSessions(const SessionList& sessions, LPARAM how) {
    if (!m_sessions)
        return;
    if (how == kSessionRowsInPlace) {
        for (const auto& s : sessions)
            if (s)
                m_sessions->UpdateSessionItem(*s);
    } else {
        m_sessions->UpdateSessionItems(sessions);
    }
    if (how == kSessionRowsAlert)
        for (const auto& s : sessions)
            if (s)
                StartTrayFlash(s->conversation.bare());
    m_sessions->ResolvePendingNames();
    UpdateNoSessionTip();
    SetUnreadBadge(m_sessions->GetTotalUnreadCount());
}
