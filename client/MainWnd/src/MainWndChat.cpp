// The chat slot's pages: opening a conversation, sending from its page, messages and history lists
// arriving in it, the session list's share of them, and the drafts kept when the window goes.
#include <QApplication>
#include <QWidget>
#include <QSoundEffect>
#include <QUrl>

#include <algorithm>

#include "ControlBox.h"
#include "WindowParts/WindowHelpers.h"
#include "ChatUILogic/ChatArrivalRules.h"
#include "ChatUILogic/ChatItemRules.h"
#include "ChatUILogic/ChatPageSetup.h"
#include "ChatUI/ChatLayout.h"
#include "ChatUI/OutputLayout.h"
#include "Common/ConfigMgr.h"
#include "Common/Constants.h"
#include "Common/MsgPayloads.h"
#include "Common/ClientText.h"
#include "Face/FaceSelDlg.h"
#include "Face/RichEditEx.h"
#include "Face/RichEditUtil.h"
#include "picvane/Picvane.h"
#include "LogFile/LogLine.h"
#include "Bodies/Bodies.h"
#include "Bodies/Body.h"
#include "win/Folders.h"
#include "utilix_ui/MessageBox.h"
#include "utilix/SysUtil.h"
#include "Bodies/NormalBody.h"
#include "Bodies/ServerMessage.h"
#include "Records/RoomRecords.h"
#include "Services/BodyService.h"
#include "Services/AccountService.h"
#include "Services/ChatService.h"
#include "Services/OrgService.h"
#include "Services/PresenceService.h"
#include "Services/RoomService.h"
#include "Services/SessionService.h"
#include "MainWnd/ChatSlot.h"
#include "MainWnd/FileTransUI.h"
#include "MainWndLogic/MemberRename.h"
#include "MainWndLogic/OpenChat.h"
#include "MainWndLogic/SendKey.h"
#include "SessionList/SessionList.h"
#include "SessionListLogic/SessionListRules.h"
#include "utilix/TextMeasure.h"

using namespace DuiLib;

namespace {

constexpr int kFirstPageCount = 15;
constexpr int kOlderPageCount = 20;  // the older-messages row's page: what one history ask brings
constexpr char kSmsQuotaText[] = "发送失败，您今天的免费短信已经用完（每天有20条免费短信）";

COutputLayout* OutputOf(CControlUI* page) {
    return dynamic_cast<COutputLayout*>(SubOf(page, "richeditOutputMsg"));
}

// Removes every element of the message list but the older-messages row.
void ClearToLoadControl(CContainerUI* list) {
    for (int i = list->GetCount() - 1; i >= 0; --i)
        if (list->GetItemAt(i)->GetName() != "LoadControl")
            list->RemoveAt(i);
}

void ShowLoadControl(CContainerUI* list) {
    CControlUI* first = CChatUI::FindFirstMessageElement(list);
    auto* load = dynamic_cast<CTabLayoutUI*>(list->FindSubControl("LoadControl"));
    CControlUI* avatar = first ? SubOf(first, "avatar") : nullptr;
    if (!load || !avatar)
        return;
    load->SetVisible(true);
    load->SelectItem(avatar->GetTag() < 2 ? 2 : 0, false);
}

// The list must be laid out already.
void ShowBottom(CContainerUI* list) { list->SetScrollPos(SIZE{0, list->GetScrollRange().cy}); }

void ScrollToBottom(CContainerUI* list) {
    list->SetPos(list->GetPos());
    ShowBottom(list);
}

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

CControlUI* CChatSlot::FindChatPage(const std::string& sessionId) {
    auto it = m_chatPageIndex.find(sessionId);
    auto* pages = static_cast<CContainerUI*>(m_PaintManager.FindControl("personChat"));
    if (it == m_chatPageIndex.end() || !pages)
        return nullptr;
    CControlUI* page = pages->GetItemAt(it->second);
    return page && page->GetName() == sessionId ? page : nullptr;
}

void CChatSlot::UpdateChatLayout(const std::string& sessionId, const std::string& title, unsigned kind) {
    if (sessionId.empty())
        return;
    if (m_services.sessions)
        m_services.sessions->SetActiveConversation(sessionId);
    // the conversation counts as read now, in the list and the window's total as in the store
    if (CControlUI* element = m_sessions ? m_sessions->FindSessionItem(sessionId) : nullptr) {
        m_sessions->SetUnreadNum(element, 0);
        SetUnreadBadge(m_sessions->GetTotalUnreadCount());
    }
    m_host.StopTrayFlash(sessionId);
    const stChatPageSetup setup = ChatPageSetupOf(sessionId, kind);
    if (setup.askProfile)
        AskProfile(sessionId);
    if (setup.room && m_services.rooms)
        m_services.rooms->QueryAtCount(CJid(sessionId).username(), m_hWnd);
    if (auto* chatTabs = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("tabChatLayout")))
        chatTabs->SelectItem(0);
    if (auto* right = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("right")))
        right->SelectItem(0);
    const char* header = setup.helperHeader ? "helperDialogTitle" : "chatDialogTitle";
    // one header shows: the other would still name an earlier conversation
    if (CControlUI* other =
            m_PaintManager.FindControl(setup.helperHeader ? "chatDialogTitle" : "helperDialogTitle"))
        other->SetVisible(false);
    if (auto* label = static_cast<CLabelUI*>(m_PaintManager.FindControl(header))) {
        label->SetVisible(true);
        label->SetUserData(sessionId);  // the conversation it names
        SetHeaderTitle(label, title);
    }
    // the notice centre's page belongs to the notice page, which opened it before
    if (sessionId.find("relnotice.") != std::string::npos)
        return;
    auto* pages = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("personChat"));
    if (!pages)
        return;
    bool built = false;
    CControlUI* page = FindChatPage(sessionId);
    if (page) {
        pages->SelectItem(page);
        m_conversations->SetShown(sessionId);
        if (m_conversations->PageKind(sessionId) == kKindGroupChat)
            RefreshGroupMemberPanel(page);
        const stConversation* shown = m_conversations->Find(sessionId);
        if (COutputLayout* list = OutputOf(page); list && shown && shown->reportedUnread >= 1) {
            ScrollToBottom(list);
            m_conversations->SetReportedUnread(sessionId, 0);
        }
    } else {
        CDialogBuilder builder;
        page = builder.Create(setup.skin, nullptr, m_builder, &m_PaintManager);
        if (!page)
            return;
        page->SetName(sessionId);
        page->SetUserData(sessionId);
        m_conversations->SetPage(sessionId, static_cast<int>(kind));
        if (auto* layout = dynamic_cast<CChatLayout*>(page))
            layout->SetConversations(m_conversations);
        pages->Add(page);
        pages->SelectItem(pages->GetCount() - 1);
        m_conversations->SetShown(sessionId);
        m_chatPageIndex[sessionId] = pages->GetCount() - 1;
        built = true;
        if (CControlUI* c = SubOf(page, "sendReliableNotice"); c && setup.hideReliableNotice) {
            c->SetVisible(false);
        } else if (c && m_services.org) {
            std::optional<std::string> orgId;
            if (auto room = m_services.org->FindRoom(sessionId))
                orgId = room->orgid;
            c->SetVisible(ShowsReliableNoticeButton(orgId, m_services.org->GetNoticeOrgIds()));
        }
        if (CControlUI* c = SubOf(page, "btnSendFile"); c && setup.hideSendFile)
            c->SetVisible(false);
        if (CControlUI* c = SubOf(page, "SendFeedBack"); c && setup.feedback)
            c->SetVisible(*setup.feedback);
        if (auto* tap = dynamic_cast<CTabLayoutUI*>(SubOf(page, "inputtap")); tap && setup.smsInput)
            tap->SelectItem(1);
        if (CControlUI* c = SubOf(page, "inputtap"); c && setup.hideInputTabs)
            c->SetVisible(false);
        if (auto* input = dynamic_cast<CRichEditEx*>(SubOf(page, "richeditInputMsg"))) {
            input->SetOleCallbackEx(m_hWnd);
            if (!setup.hideSendFile)
                input->SetFilesHandler([this, sessionId](const std::vector<std::string>& paths) {
                    SendFilesToPage(sessionId, paths);
                });
        }
        LoadFirstMessagePage(page, sessionId);
        if (auto* layout = dynamic_cast<CChatLayout*>(page))
            layout->SetOptionGroups();
    }
    if (auto* input = dynamic_cast<CRichEditEx*>(SubOf(page, "richeditInputMsg")))
        input->RegisterDropTarget(m_hWnd);
    if (built)
        RestoreDraft(page, sessionId);
    // the least width follows the shown page's side panel
    m_fileTrans->AdjustMinSizeForFileTransPanel();
    if (setup.room)
        ShowMentionTip(page, sessionId);
}

void CChatSlot::LoadFirstMessagePage(CControlUI* page, const std::string& sessionId) {
    COutputLayout* list = OutputOf(page);
    if (!m_services.chat || !list)
        return;
    int gap = -1;
    MessageList messages = m_services.chat->LoadMessagePage(sessionId, 0, kFirstPageCount, &gap, true);
    const bool noGap = gap < 0;
    m_conversations->RaiseShownSequence(sessionId, gap);
    if (gap == 1)
        ClearToLoadControl(list);
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
        if (!*it)
            continue;
        CMessageStruct& msg = **it;
        if (noGap)
            m_conversations->RaiseShownSequence(sessionId, static_cast<int32_t>(msg.sequence));
        if (LeftToTransferPanel(msg.contentType, msg.state)) {
            VT_LOG_DEBUG("call HandleFileTransMsg");
            m_fileTrans->HandleFileTransMsg(msg, page);
            continue;
        }
        m_chatUI->CreateChatItem(list, msg, false, false, std::string(), -1);
    }
    list->Invalidate();
    ShowLoadControl(list);
    ScrollToBottom(list);
}

void CChatSlot::RestoreDraft(CControlUI* page, const std::string& sessionId) {
    if (!m_sessions)
        return;
    const std::string draft = m_sessions->GetDraft(sessionId);
    m_sessions->RestorePreview(sessionId);
    if (draft.empty())
        return;
    const bool sms = Has(draft, "<sms>");
    std::unique_ptr<CBody> body = m_services.bodies->CreateBody(sms ? kContentSms : kContentText, draft);
    if (!body)
        return;
    if (sms) {
        if (CControlUI* input = SubOf(page, "richeditInputSM")) {
            input->SetText(body->GetPlainText());
            input->SetFocus();
        }
        if (auto* tap = dynamic_cast<CTabLayoutUI*>(SubOf(page, "inputtap")))
            tap->SelectItem(1);
        return;
    }
    auto* input = dynamic_cast<CRichEditEx*>(SubOf(page, "richeditInputMsg"));
    auto* normal = dynamic_cast<CNormalBody*>(body.get());
    if (!input || !normal)
        return;
    for (const auto& s : normal->sections) {
        if (!s)
            continue;
        if (s->kind == 0) {
            input->AppendFaceText(s->text, std::string(), false);
        } else if (s->kind == 1) {
            SIZE size{0, 0};
            input->InsertImage(s->text, size);
        }
    }
    input->SetFocus();
}

void CChatSlot::ShowMentionTip(CControlUI* page, const std::string& sessionId) {
    CControlUI* element = m_sessions ? m_sessions->FindSessionItem(sessionId) : nullptr;
    CControlUI* at = SubOf(element, "atLab");
    const stConversation* conversation = m_conversations->Find(sessionId);
    if (at && conversation && conversation->mentionLabel >= 0 && OutputOf(page)) {
        const int64_t atSeq = conversation->mentionLabel;
        const stMentionTip shown = MentionTipOf(conversation->shownSequence, atSeq);
        CControlUI* tip = SubOf(page, "atMsgTip");
        if (shown.show && tip) {
            tip->SetVisible(true);
            m_conversations->SetMentionTip(sessionId, atSeq, shown.jumpSequence);
            if (CControlUI* jump = SubOf(page, "atMsgJumpBtn")) {
                std::string text = at->GetUserData();
                IChatService* chat = m_services.chat;
                if (std::unique_ptr<CMessageStruct> stored =
                        chat ? chat->FindStoredMessage(sessionId, atSeq) : nullptr) {
                    text = (m_services.org ? m_services.org->MemberName(stored->sender.username())
                                           : std::string()) +
                           ":" + chat->MessagePreviewText(*stored);
                }
                jump->SetText(text);
            }
        }
    }
    auto* members = dynamic_cast<CListUI*>(SubOf(page, "listGroupMembers"));
    IRoomService* rooms = m_services.rooms;
    if (SubOf(page, "groupMemListArea") && members && members->GetCount() < 50 && rooms)
        if (std::unique_ptr<stMUCRoomMembers> stored = rooms->QueryRoomMembers(sessionId, m_hWnd, true))
            PostPayloadMessage<MSG_ROOM_PAGE_REFRESH>(m_hWnd, std::move(stored));
}

void CChatSlot::ShowGroupMemberStrip(const stMUCRoomMembers& members) {
    CControlUI* page = FindChatPage(members.roomJid);
    auto* pages = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("personChat"));
    auto* layout = dynamic_cast<CChatLayout*>(page);
    auto* strip = dynamic_cast<CListUI*>(SubOf(page, "listGroupMembers"));
    std::shared_ptr<stMUCRoomInfo> room =
        m_services.org ? m_services.org->FindRoom(members.roomJid) : nullptr;
    if (!layout || !pages || pages->GetItemAt(pages->GetCurSel()) != page || !strip ||
        strip->GetCount() >= 50 || !room || members.members.empty())
        return;
    layout->ShowGroupMembers(members, room->type);
    RefreshGroupMemberPanel(page);
}

void CChatSlot::ApplyRoomList(const std::vector<std::shared_ptr<stMUCRoomInfo>>& rooms) {
    if (!m_sessions)
        return;
    for (const std::string& gone : m_sessions->ApplyRoomList(rooms))
        RemoveSessionItemHelper(gone);
    UpdateNoSessionTip();
    auto* title = static_cast<CLabelUI*>(m_PaintManager.FindControl("chatDialogTitle"));
    for (const auto& room : rooms)
        if (room && title && title->GetUserData() == room->jid)
            SetHeaderTitle(title, room->subject);
}

void CChatSlot::ApplyRoomConfig(const stMUCRoomConfig& config) {
    std::shared_ptr<stMUCRoomInfo> room = m_services.org ? m_services.org->FindRoom(config.roomJid) : nullptr;
    if (!room || !m_sessions)
        return;
    const std::string subject = config.subject == "info_not_change" ? std::string() : config.subject;
    std::string avatar;
    if (config.avatar != "info_not_change") {
        stMUCRoomInfo changed = *room;
        changed.avatar = config.avatar;
        avatar = m_services.org->RoomAvatarAttr(changed);
    }
    m_sessions->ApplyRoomChange(config.roomJid, subject, avatar);
    auto* title = static_cast<CLabelUI*>(m_PaintManager.FindControl("chatDialogTitle"));
    if (title && !subject.empty() && title->GetUserData() == config.roomJid)
        SetHeaderTitle(title, subject);
}

void CChatSlot::RefreshGroupMemberPanel(CControlUI* page) {
    if (auto* layout = dynamic_cast<CChatLayout*>(page))
        layout->FillGroupMemberList();
}

void CChatSlot::SendFromPage(CControlUI* sender) {
    CControlUI* page = sender;
    while (page && !dynamic_cast<CChatLayout*>(page))
        page = page->GetParent();
    auto* layout = dynamic_cast<CChatLayout*>(page);
    if (!layout)
        return;
    auto* tap = dynamic_cast<CTabLayoutUI*>(SubOf(page, "inputtap"));
    if (tap && tap->GetCurSel() == 1) {
        // an SMS is not stored: it needs the connection
        if (!g_bOnline) {
            NimbrelMessageBox("您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录", m_hWnd, "提示");
            return;
        }
        layout->SendSmsInput(m_chatUI->Timers());
        return;
    }
    // offline a chat message is stored unsent and goes out at the next login
    std::string error;
    if (!layout->SendInputMessage(&error))
        NimbrelMessageBox(error, m_hWnd, "提示");
}

void CChatSlot::OnInputReturn(CControlUI* input, bool ctrl) {
    int32_t sendKey = 0;
    if (IConfigMgr* config = GetConfigMgr())
        config->ReadInt(CJid(OwnBareJid()).username(), sendKey, "SendMsgHK");
    if (ReturnActionOf(sendKey, ctrl) == ReturnAction::Send)
        SendFromPage(input);
    else if (auto* edit = dynamic_cast<CRichEditUI*>(input))
        edit->ReplaceSel("\n");
}

void CChatSlot::ShowSchool(const stSchool& school) {
    if (m_sessions)
        m_sessions->RefreshSchoolSession(school);
    auto* header = static_cast<CLabelUI*>(m_PaintManager.FindControl("helperDialogTitle"));
    if (header && header->IsVisible() && !school.name.empty() &&
        header->GetUserData() == school.id + "@" + kSchoolNoticeDomain)
        SetHeaderTitle(header, school.name);
}

void CChatSlot::SetHeaderTitle(CLabelUI* label, const std::string& title) {
    label->SetText(title);
    if (QPainter* dc = m_PaintManager.GetPaintDC())
        label->SetFixedWidth(GetTextExtent(dc, m_PaintManager.GetFont(label->GetFont()), title).cx + 4);
}

void CChatSlot::AskProfile(const std::string& jid) {
    if (m_services.org)
        m_services.org->QueryProfile(CJid(jid).username(), m_hWnd);
}

void CChatSlot::HandleProfileGot(const stMemberSummary& member) {
    if (member.name.empty())
        return;
    if (m_services.org)
        m_services.org->AddMember(std::make_shared<stMemberSummary>(member));
    RefreshMemberInChatPages(member);
}

void CChatSlot::RefreshMemberInChatPages(const stMemberSummary& member) {
    IOrgService* org = m_services.org;
    if (!org)
        return;
    const std::string id = std::to_string(member.profileid);
    const std::string keyJid = MemberKeyJid(member, SERVICE_DOMAIN);
    // the name the member carries in the organisation goes first, as when his messages were shown
    std::string name = keyJid == IOrgService::kAssistantJid ? std::string() : org->OrgDisplayName(id);
    if (name.empty())
        name = member.name;
    if (m_sessions) {
        m_sessions->ApplyMemberSummary(member);
        m_sessions->RefreshMemberSessions({std::make_shared<stMemberSummary>(member)});
    }
    auto* title = static_cast<CLabelUI*>(m_PaintManager.FindControl("chatDialogTitle"));
    if (title && !name.empty() && title->GetUserData() == keyJid)
        SetHeaderTitle(title, name);
    auto* pages = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("personChat"));
    if (!pages)
        return;
    const std::string image = org->MemberAvatarAttr(member, false);
    const std::string own = OwnBareJid();
    CControlUI* shown = pages->GetItemAt(pages->GetCurSel());
    for (int i = 0; i < pages->GetCount(); ++i) {
        auto* page = static_cast<CContainerUI*>(pages->GetItemAt(i)->GetInterface("Container"));
        if (!page)
            continue;
        const bool group = m_conversations->PageKind(page->GetUserData()) == kKindGroupChat;
        if (page == shown && group)
            if (auto* strip = dynamic_cast<CListUI*>(page->FindSubControl("listGroupMembers")))
                for (int r = 0; r < strip->GetCount(); ++r) {
                    CControlUI* row = strip->GetItemAt(r);
                    if (row->GetUserData() != keyJid)
                        continue;
                    if (CControlUI* label = SubOf(row, "groupMemberName"); label && !name.empty())
                        label->SetText(name);
                    if (CControlUI* icon = SubOf(row, "groupMemberIcon")) {
                        const std::string faded = org->MemberAvatarAttr(member, true);
                        if (auto* button = dynamic_cast<CButtonUI*>(icon))
                            button->SetNormalImage(faded);
                        else
                            icon->SetBkImage(faded);
                    }
                    break;
                }
        if (CControlUI* jump = page->FindSubControl("jumpBottomUnReadMsgBtn");
            jump && jump->IsVisible() && jump->GetUserData() == id && !name.empty())
            if (std::optional<std::string> text = RenamedJumpText(jump->GetText(), name))
                jump->SetText(*text);
        auto* output = dynamic_cast<COutputLayout*>(page->FindSubControl("richeditOutputMsg"));
        if (!output)
            continue;
        output->SetUserAvatarImage(id, image);
        if (!group && page->GetUserData() != keyJid && keyJid != own)
            continue;
        for (int m = 0; m < output->GetCount(); ++m) {
            CControlUI* element = output->GetItemAt(m);
            if (element->GetUserData() != keyJid && element->GetUserData() != id)
                continue;
            if (CControlUI* nick = SubOf(element, "NickFrom"); nick && !name.empty())
                nick->SetText(name);
        }
    }
}

void CChatSlot::RefreshMemberNames() {
    if (m_sessions)
        m_sessions->RefreshAllSessionNames();
    auto* title = static_cast<CLabelUI*>(m_PaintManager.FindControl("chatDialogTitle"));
    const std::string shown = title ? title->GetUserData() : std::string();
    const std::string user = CJid(shown).username();
    if (!title || user.empty() || !m_services.org || m_conversations->PageKind(shown) != kKindChat ||
        !ShowsPersonPresence(shown, kKindChat))
        return;
    const std::string name = CachedMemberName(user);
    if (!name.empty() && name != title->GetText())
        SetHeaderTitle(title, name);
}

std::string CChatSlot::CachedMemberName(const std::string& user) const {
    IOrgService* org = m_services.org;
    std::string name = org ? org->OrgDisplayName(user) : std::string();
    if (name.empty() && org)
        if (std::shared_ptr<stMemberSummary> member = org->FindMember(user))
            name = member->name;
    return name;
}

void CChatSlot::RefreshGroupMemberNames() {
    auto* pages = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("personChat"));
    CControlUI* page = pages ? pages->GetItemAt(pages->GetCurSel()) : nullptr;
    if (!page || !m_services.org || m_conversations->PageKind(page->GetUserData()) != kKindGroupChat)
        return;
    auto* strip = dynamic_cast<CListUI*>(SubOf(page, "listGroupMembers"));
    for (int r = 0; strip && r < strip->GetCount(); ++r) {
        CControlUI* row = strip->GetItemAt(r);
        const std::string name = CachedMemberName(CJid(row->GetUserData()).username());
        if (CControlUI* label = SubOf(row, "groupMemberName"); label && !name.empty())
            label->SetText(name);
    }
}

void CChatSlot::RefreshServiceAccounts() {
    if (m_sessions)
        m_sessions->RefreshServiceSessions();
    auto* title = static_cast<CLabelUI*>(m_PaintManager.FindControl("chatDialogTitle"));
    const std::string shown = title ? m_conversations->Shown() : std::string();
    if (!Has(shown, "service."))
        return;
    IOrgService* org = m_services.org;
    auto service = org ? org->FindService(shown) : nullptr;
    if (!service && org)
        service = org->FindService(CJid(shown).username());
    if (service && !service->serviceName.empty())
        SetHeaderTitle(title, service->serviceName);
}

void CChatSlot::HandleRecvMessage(const CServerMessage& holder) {
    if (!holder.message)
        return;
    CMessageStruct& msg = *holder.message;
    const std::string sessionId = msg.conversation.bare();
    const std::string self = OwnBareJid();
    // the session as the logic worked it out; the read mark below changes this copy only
    std::shared_ptr<CSessionStruct> session =
        holder.session ? std::make_shared<CSessionStruct>(*holder.session) : nullptr;
    if (sessionId == self && session && session->unreadCount >= 1 && m_services.sessions)
        m_services.sessions->MarkConversationRead(sessionId);
    const bool fromSelf = !self.empty() && msg.sender.bare() == self;
    if (msg.contentType == kContentPeerFile && msg.state == kStateUnhandled &&
        (sessionId != self || !GetWidget() || !GetWidget()->isVisible()))
        m_conversations->AddFileOffer(msg.sender.bare(), msg.stanzaId);
    CControlUI* page = FindChatPage(sessionId);
    COutputLayout* list = OutputOf(page);
    if (page && m_conversations->PageKind(sessionId) == kKindSms)
        AskProfile(sessionId);
    bool handled = false;
    if (list && fromSelf && msg.sequence > 0) {
        auto* element = Box(list->FindMessage(msg.stanzaId));
        if (element) {
            handled = true;
            const int64_t maxShown = m_conversations->ShownSequence(sessionId);
            switch (DecideEcho(msg.sequence, maxShown)) {
            case ArrivalAction::Show: {
                if (msg.sequence - maxShown == 1)
                    m_conversations->RaiseShownSequence(sessionId, static_cast<int32_t>(msg.sequence));
                // the sent bubble is updated in place: name, time, sequence and send state
                element->SetName(msg.stanzaId);
                element->SetTag(static_cast<UINT_PTR>(msg.datetime));
                if (CControlUI* avatar = element->FindSubControl("avatar"))
                    avatar->SetTag(static_cast<UINT_PTR>(static_cast<uint32_t>(msg.sequence)));
                if (auto* state = dynamic_cast<CTabLayoutUI*>(element->FindSubControl("chatSendStatus"))) {
                    m_chatUI->Timers().Kill(state, CChatUI::kSendStatusTimer);
                    if (state->GetCurSel() == 1 && m_services.chat)
                        m_services.chat->ForgetPendingSend(msg.stanzaId);
                    state->SelectItem(0, false);
                }
                if (msg.contentType == kContentFile) {
                    // the file bubble drawn while sending shows the sent file
                    CFileBody body;
                    m_services.bodies->ReadBody(body, msg.content);
                    m_chatUI->InitBubble_File(element, body, msg);
                }
                break;
            }
            case ArrivalAction::AskHistoryAndClear: ClearToLoadControl(list); [[fallthrough]];
            case ArrivalAction::AskHistory:
                AskHistory(sessionId, msg.sequence, msg.sequence - maxShown);
                list->Remove(element);
                break;
            case ArrivalAction::Skip: break;
            }
        }
    }
    if (list)
        m_fileTrans->AddFolvaneFile(msg, fromSelf);
    if (list && !handled) {
        switch (SmsNoteOf(msg.contentType, msg.state)) {
        case SmsNote::QuotaUsedUp:
            if (CControlUI* note = SubOf(page, "Error")) {
                if (CControlUI* info = SubOf(page, "ErrorInfo"))
                    info->SetText(kSmsQuotaText);
                note->SetVisible(true);
                m_chatUI->Timers().Kill(note, CChatLayout::kSmsTimer);
            }
            if (CControlUI* input = SubOf(page, "richeditInputSM"))
                input->SetText(input->GetUserData());
            return;
        case SmsNote::Delivered: {
            CControlUI* note = SubOf(page, "Error");
            CControlUI* info = SubOf(page, "ErrorInfo");
            if (note && !(info && info->GetText() == kSmsQuotaText)) {
                m_chatUI->Timers().Kill(note, CChatLayout::kSmsTimer);
                note->SetVisible(false);
            }
            break;
        }
        case SmsNote::None: break;
        }
        if (PlaceMessage(page, list, msg, fromSelf)) {
            // read as it came: the stored session says so too, so it is not unread after a restart
            if (m_services.sessions)
                m_services.sessions->MarkConversationRead(sessionId);
            if (session)
                session->unreadCount = 0;
        }
    }
    if (session)
        HandleRecvMessage_Session(*session);
    if (!fromSelf && GetWidget() && !GetWidget()->isActiveWindow() &&
        !(session && session->IsSilentAnnouncement()))
        QApplication::alert(GetWidget());
}

bool CChatSlot::PlaceMessage(CControlUI* page, COutputLayout* list, CMessageStruct& msg, bool fromSelf) {
    const std::string sessionId = msg.conversation.bare();
    if (LeftToTransferPanel(msg.contentType, msg.state)) {
        m_conversations->RaiseShownSequence(sessionId, static_cast<int32_t>(msg.sequence));
        m_fileTrans->HandleFileTransMsg(msg, page);
        return false;
    }
    if (SequenceChecked(msg.contentType, msg.state) && msg.sequence > 0) {
        const int64_t maxShown = m_conversations->ShownSequence(sessionId);
        m_conversations->RaiseShownSequence(sessionId, static_cast<int32_t>(msg.sequence));
        const int64_t diff = msg.sequence - maxShown;
        VT_LOG_WARN("nDiff = " << diff << ", nRemoteID = " << maxShown << ", " << list->GetCount());
        switch (DecideArrival(msg.sequence, maxShown, msg.contentType,
                              m_conversations->HistoryAsked(sessionId))) {
        case ArrivalAction::Show: break;
        case ArrivalAction::Skip: return false;
        case ArrivalAction::AskHistoryAndClear: ClearToLoadControl(list); [[fallthrough]];
        case ArrivalAction::AskHistory: AskHistory(sessionId, msg.sequence, diff); return false;
        }
    }
    if (msg.contentType != kContentApplication && list->FindMessage(msg.stanzaId))
        return false;  // another copy of a message already shown (each window gets one of an echo)
    const SIZE range = list->GetScrollRange();
    const SIZE pos = list->GetScrollPos();
    const bool keepBottom = range.cy == pos.cy || fromSelf;
    m_chatUI->CreateChatItem(list, msg, false, false, std::string(), -1);
    if (list->IsVisible()) {
        // laid out before the next paint, once for a burst of arrivals; until then the list keeps
        // its last scroll position and range, so the next arrival still sees it at its bottom
        if (keepBottom)
            list->EndDown();
    } else {
        list->SetPos(list->GetPos());
        if (keepBottom)
            ShowBottom(list);
    }
    // the user has it in front of them: the page shows (not another tab's page) in a shown window
    auto* pages = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("personChat"));
    auto* chatTabs = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("tabChatLayout"));
    auto* right = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("right"));
    if (fromSelf || !pages || pages->GetItemAt(pages->GetCurSel()) != page || !chatTabs ||
        chatTabs->GetCurSel() != 0 || (right && right->GetCurSel() != 0) || !GetWidget() ||
        !GetWidget()->isVisible())
        return false;
    msg.state = kStateRead;
    m_conversations->DropFileOffers(msg.sender.bare());
    return true;
}

void CChatSlot::AskHistory(const std::string& sessionId, int64_t sequence, int64_t count) {
    if (count < 1 || !m_services.chat)
        return;  // never a range below one message
    m_services.chat->QueryHistory(sessionId, sequence, static_cast<int32_t>(count), 2);
    m_conversations->SetHistoryAsked(sessionId, true);
}

void CChatSlot::LoadOlderMessages() {
    auto* pages = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("personChat"));
    CControlUI* page = pages ? pages->GetItemAt(pages->GetCurSel()) : nullptr;
    COutputLayout* list = OutputOf(page);
    CControlUI* first = CChatUI::FindFirstMessageElement(list);
    CControlUI* avatar = first ? SubOf(first, "avatar") : nullptr;
    const std::string sessionId = page ? page->GetUserData() : std::string();
    const auto top = static_cast<int64_t>(avatar ? avatar->GetTag() : 0);
    if (top <= 1 || !m_services.chat || m_conversations->HistoryAsked(sessionId))
        return;
    bool asked = false;
    MessageList stored = m_services.chat->LoadOlderMessages(sessionId, top, kOlderPageCount, &asked);
    if (!stored.empty())
        HandleRecvHistoryMessage(stored, 0);
    m_conversations->SetHistoryAsked(sessionId, asked);
    if (auto* load = dynamic_cast<CTabLayoutUI*>(list->FindSubControl("LoadControl")); load && asked)
        load->SelectItem(1, false);
}

void CChatSlot::HandleRecvHistoryMessage(MessageList& messages, int scene) {
    if (messages.empty() || !messages.front())
        return;
    const std::string sessionId = messages.front()->conversation.bare();
    VT_LOG_DEBUG("JID = " << sessionId << ",scene = " << scene);
    m_conversations->SetHistoryAsked(sessionId, false);
    CControlUI* page = FindChatPage(sessionId);
    COutputLayout* list = OutputOf(page);
    if (!list)
        return;
    const int oldRange = list->GetScrollRange().cy;
    const int64_t maxShown = m_conversations->ShownSequence(sessionId);
    // newest first, as the answer came or not
    const auto sequenceOf = [](const auto& m) { return m ? m->sequence : -1; };
    std::stable_sort(messages.begin(), messages.end(),
                     [&](const auto& a, const auto& b) { return sequenceOf(a) > sequenceOf(b); });
    const stHistoryPlan plan = PlanHistoryAnswer(messages, scene, maxShown);
    VT_LOG_DEBUG(sessionId << ",nExistingID = " << maxShown << ",ask = " << plan.askAgain);
    if (plan.prepend) {
        // each goes above the one before
        for (size_t i = 0; i < messages.size(); ++i) {
            if (!messages[i] || list->FindMessage(messages[i]->stanzaId))
                continue;
            m_chatUI->CreateChatItem(list, *messages[i], true, i + 1 == messages.size(), std::string(), -1);
        }
    } else {
        if (plan.clearFirst)
            ClearToLoadControl(list);
        if (plan.askAgain) {
            AskHistory(sessionId, plan.askSequence, plan.askCount);
        } else {
            for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
                if (!*it)
                    continue;
                m_conversations->RaiseShownSequence(sessionId, static_cast<int32_t>((*it)->sequence));
                if (!list->FindMessage((*it)->stanzaId))
                    m_chatUI->CreateChatItem(list, **it, false, false, std::string(), -1);
            }
        }
    }
    ShowLoadControl(list);
    list->Invalidate();
    list->SetPos(list->GetPos());
    switch (plan.scroll) {
    case HistoryScroll::Top: list->SetScrollPos(SIZE{0, 0}); break;
    case HistoryScroll::Bottom: ScrollToBottom(list); break;
    case HistoryScroll::KeepPlace:
        if (list->GetScrollRange().cy != oldRange)
            list->SetScrollPos(SIZE{0, list->GetScrollRange().cy - oldRange});
        break;
    }
}

void CChatSlot::SaveChatDrafts() {
    auto* pages = static_cast<CContainerUI*>(m_PaintManager.FindControl("personChat"));
    if (!pages)
        return;
    std::map<std::string, std::string> drafts;
    for (int i = 0; i < pages->GetCount(); ++i) {
        CControlUI* page = pages->GetItemAt(i);
        if (page->GetUserData().empty())
            continue;
        std::string draft;
        auto* input = dynamic_cast<CRichEditEx*>(SubOf(page, "richeditInputMsg"));
        CControlUI* sms = SubOf(page, "richeditInputSM");
        if (input && input->GetTextLength() > 0) {
            stMsgToSend msg;
            input->GetMsgToSend(msg);
            draft = m_services.bodies->BodyXml(msg);
        } else if (sms && !sms->GetText().empty()) {
            CSmsBody body;
            body.content = sms->GetText();
            draft = m_services.bodies->BodyXml(body);
        }
        drafts[page->GetUserData()] = draft;  // an emptied input clears a stored draft
    }
    if (drafts.empty())
        return;
    VT_LOG_DEBUG("save draft start");
    if (m_services.sessions)
        m_services.sessions->SaveDrafts(drafts);
    VT_LOG_DEBUG("save draft end");
}

void CChatSlot::PlayMessageSound() {
    bool on = true;
    if (IConfigMgr* config = GetConfigMgr())
        on = config->GetSoundTip();
    if (!on)
        return;
    if (!m_sound) {
        m_sound = std::make_unique<QSoundEffect>();
        m_sound->setSource(
            QUrl::fromLocalFile(QString::fromStdString(GetProgramFolder() + "/Sound/msg.wav")));
    }
    m_sound->play();
}

bool CChatSlot::ShouldAlert(const CSessionStruct& session) {
    const std::string sessionId = session.conversation.bare();
    const std::string self = OwnBareJid();
    const bool visible = GetWidget() && GetWidget()->isVisible();
    if (!WantsAlert(session, sessionId == self, visible,
                    m_conversations->PendingFileOffers(session.sender.bare())))
        return false;
    if (m_services.sessions && m_services.sessions->IsIgnored(sessionId))
        return false;
    if (session.msgType == kKindGroupChat) {
        auto room = m_services.org ? m_services.org->FindRoom(sessionId) : nullptr;
        if (!room || room->noticemode == 0)
            return false;
    }
    if (session.IsSilentAnnouncement())
        return false;
    // the user's phone shows it when the phone is in front
    PresenceMap own;
    IPresenceService* presence = m_services.presence;
    if (presence && presence->GetPresence(CJid(self).username(), own) && PhoneShowsIt(own))
        return false;
    return true;
}

void CChatSlot::HandleRecvMessage_Session(const CSessionStruct& in) {
    if (!ShowsInSessionList(in.contentType, in.state))
        return;
    CSessionStruct session = in;
    const std::string sessionId = session.conversation.bare();
    const std::string self = OwnBareJid();
    m_conversations->SetReportedUnread(sessionId, session.unreadCount);
    if (ShouldAlert(session)) {
        if (const int offers = m_conversations->PendingFileOffers(session.sender.bare()); offers >= 0)
            session.unreadCount = std::max(session.unreadCount, 0) + offers;
        VT_LOG_DEBUG("jid = " << sessionId);
        StartTrayFlash(sessionId);
        PlayMessageSound();
    }
    if (!m_sessions)
        return;
    m_sessions->UpdateSessionItem(session);
    UpdateNoSessionTip();
    if (const int index = m_sessions->FindListIndexByUserData(sessionId); index >= 0)
        m_sessions->MoveSessionToTop(index);
    if (sessionId != self)
        SetUnreadBadge(m_sessions->GetTotalUnreadCount());
    if (!session.atSender.empty() && session.unreadCount >= 1 && sessionId != self) {
        if (session.atSender.bare() != self)
            PlayMessageSound();
        m_sessions->SetAtMention(sessionId, session.atSender.username(), session.lastSequence);
    }
}

std::string CChatSlot::OwnBareJid() const {
    return m_services.account ? CJid(m_services.account->OwnJid()).bare() : std::string();
}

void CChatSlot::SetUnreadBadge(int total) {
    CControlUI* badge = m_PaintManager.FindControl("unreadBadge");
    if (!badge)
        return;
    badge->SetText(total > 99 ? std::string("99+") : std::to_string(total));
    // round like the session list's badges: a dot for one digit, a pill for more
    badge->SetBkImage(total > 9 ? "file='unreadmsgcount_1.png'"
                                : "file='unreadmsgcount.png' dest='5,0,20,15'");
    badge->SetVisible(total > 0);
}

std::string CChatSlot::GetCurSessionId() { return m_conversations->Shown(); }

void CChatSlot::RemoveSessionItemHelper(const std::string& sessionId) {
    if (m_sessions)
        if (CControlUI* element = m_sessions->FindSessionItem(sessionId))
            m_sessions->RemoveSessionElement(element);
    CControlUI* page = FindChatPage(sessionId);
    auto* pages = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("personChat"));
    // its bubbles go with the page: what they were downloading stops
    m_fileTrans->CancelDownloads(sessionId);
    if (page && pages) {
        pages->Remove(page);
        m_conversations->DropPage(sessionId);
        m_chatPageIndex.clear();
        for (int i = 0; i < pages->GetCount(); ++i)
            m_chatPageIndex[pages->GetItemAt(i)->GetUserData()] = i;
        // the tabs show another page now, or none
        CControlUI* next = pages->GetItemAt(pages->GetCurSel());
        m_conversations->SetShown(next ? next->GetUserData() : std::string());
    }
    if (m_sessions)
        SetUnreadBadge(m_sessions->GetTotalUnreadCount());
    UpdateNoSessionTip();
}

void CChatSlot::UpdateNoSessionTip() {
    if (CControlUI* tip = m_PaintManager.FindControl("nosessionTip"))
        tip->SetVisible(!m_sessions || m_sessions->GetCount() == 0);
}

void CChatSlot::OpenChatWith(const std::string& target, long mode) {
    if (!m_sessions)
        return;
    const std::string sessionId = OpenChatSessionId(target);
    CControlUI* element = sessionId.empty() ? nullptr : m_sessions->FindSessionItem(sessionId);
    const std::string own = m_services.account ? CJid(m_services.account->OwnJid()).bare() : std::string();
    const stOpenChatPlan plan =
        PlanOpenChat(target, mode, element ? m_conversations->RowKind(sessionId) : -1, own);
    if (plan.sessionId.empty())
        return;
    if (plan.addSession) {
        element = m_sessions->AddSession(plan.sessionId, static_cast<int>(plan.kind));
        UpdateNoSessionTip();
    }
    if (!element)
        return;
    auto* box = static_cast<CContainerUI*>(element->GetInterface("Container"));
    CControlUI* name = box ? box->FindSubControl("userName") : nullptr;
    // the conversation shows on the message tab, its session selected in the list (a hidden
    // list's rows take no selection)
    m_host.ShowSessionsTab();
    m_sessions->SelectSession(plan.sessionId);
    // the page opens here even when the element was already selected (no selection notice then)
    UpdateChatLayout(plan.sessionId, name ? name->GetText() : plan.sessionId, plan.kind);
}

bool CChatSlot::OpenFirstUnreadSession() {
    if (!m_sessions)
        return false;
    std::vector<stUnreadSession> unread;
    m_sessions->CollectUnreadSessions(unread);
    const int index = unread.empty() ? -1 : m_sessions->FindListIndexByUserData(unread.front().sessionId);
    if (index < 0)
        return false;
    m_sessions->SelectItem(index);  // the selection opens its page
    return true;
}

void CChatSlot::CollectUnreadSessions(std::vector<stUnreadSession>& out) {
    if (m_sessions)
        m_sessions->CollectUnreadSessions(out);
}

void CChatSlot::OnSmsTimer(CControlUI* note) {
    CControlUI* page = note;
    while (page && !dynamic_cast<CChatLayout*>(page))
        page = page->GetParent();
    if (auto* layout = dynamic_cast<CChatLayout*>(page))
        layout->OnSmsTimeout(m_chatUI->Timers());
}

CRichEditUI* CChatSlot::CurrentChatInput() {
    return dynamic_cast<CRichEditUI*>(SubOf(FindChatPage(GetCurSessionId()), "richeditInputMsg"));
}

void CChatSlot::InsertFaceIntoInput(const std::string& faceText) {
    auto* input = dynamic_cast<CRichEditEx*>(CurrentChatInput());
    if (!input)
        return;
    input->AppendFaceText(faceText, std::string(), true);
    input->SetFocus();
}

bool CChatSlot::PasteIntoInput() {
    CRichEditUI* input = CurrentChatInput();
    if (!input)
        return false;
    RunEditCommand(ChatMenuAction::Paste, input);
    input->SetFocus();
    return true;
}

CFaceSelDlg* CChatSlot::GetFaceChooser() {
    if (!m_faceChooser) {
        m_faceChooser = std::make_unique<CFaceSelDlg>();
        m_faceChooser->SetFaceList(&g_faceList);
        m_faceChooser->CreatePopup(m_hWnd);
    }
    return m_faceChooser.get();
}

bool CChatSlot::HandleFaceInput(UINT uMsg, WPARAM, LPARAM lParam) {
    if (uMsg == CFaceSelDlg::kChosenMessage) {
        CRichEditUI* input = CurrentChatInput();
        if (m_faceChooser && input && !m_faceChooser->GetSelFaceFile().empty()) {
            RichEditUI_InsertFace(input, m_faceChooser->GetSelFaceFile(), m_faceChooser->GetSelFaceId(),
                                  m_faceChooser->GetSelFaceIndex(), TRUE);
            input->SetFocus();
        }
        return true;
    }
    if (uMsg != WM_NOTIFY || !lParam)
        return false;
    auto* input = dynamic_cast<CRichEditEx*>(CurrentChatInput());
    const std::optional<std::string> text = PastedTextOf(lParam, input);
    if (!text)
        return false;
    input->AppendFaceText(*text, std::string(), true);
    input->SetFocus();
    return true;
}
