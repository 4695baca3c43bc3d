// The main window's chat slot: its window messages, notifications and clicks; opening a
// conversation, sending from its page, messages and history lists arriving in it, the session
// list's share of them, and the drafts kept when the window goes.
#include "MainWnd/ChatSlot.h"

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
#include "ChatMenus.h"
#include "MainWnd/FileTransUI.h"
#include "MainWndLogic/MemberRename.h"
#include "MainWndLogic/OpenChat.h"
#include "MainWndLogic/SendKey.h"
#include "SessionList/SessionList.h"
#include "SessionListLogic/SessionListRules.h"
#include "utilix/TextMeasure.h"
#include "ChatFileSends.h"
#include "ChatUI/HistoryRecordLayout.h"
#include "Common/MsgDefine.h"
#include "Records/MemberRecords.h"
#include "Records/MessageKinds.h"
#include "Services/ClientWindows.h"

using namespace DuiLib;

namespace {

// How many messages LoadFirstMessagePage asks for when a page is built. Anything older comes
// through the older-messages row, in steps of kOlderPageCount.
constexpr int kFirstPageCount = 15;
constexpr int kOlderPageCount = 20;  // the older-messages row's page: what one history ask brings
constexpr char kSmsQuotaText[] = "发送失败，您今天的免费短信已经用完（每天有20条免费短信）";

// Gives null when the page has no message list under that name or the element is of another type,
// so callers test the result before they use it.
COutputLayout* OutputOf(CControlUI* page) {
    return dynamic_cast<COutputLayout*>(SubOf(page, "richeditOutputMsg"));
}

// The page shows no message any more: every element of its list goes but the older-messages row.
void ClearToLoadControl(CChatPageModel& pages, const std::string& conversation, CContainerUI* list) {
    pages.Clear(conversation);
    // Runs from the last row to the first because RemoveAt moves the later rows down by one. With
    // LoadControl, A and B in the list, i = 2 removes B, i = 1 removes A and i = 0 keeps
    // LoadControl; counting upwards would skip the row after each one removed.
    for (int i = list->GetCount() - 1; i >= 0; --i)
        if (list->GetItemAt(i)->GetName() != "LoadControl")
            list->RemoveAt(i);
}

// The older-messages row offers more while the oldest message shown is not the first one.
void ShowLoadControl(const CChatPageModel& pages, const std::string& conversation, CContainerUI* list) {
    // An oldest sequence of zero or less means that no numbered message is known for the
    // conversation, and the row then stays as it was.
    const int32_t oldest = pages.OldestSequence(conversation);
    auto* load = dynamic_cast<CTabLayoutUI*>(list->FindSubControl("LoadControl"));
    if (!load || oldest <= 0)
        return;
    load->SetVisible(true);
    // Tab 2 is for a list that already reaches message 1, tab 0 for one that can go further back:
    // oldest = 1 selects 2, oldest = 37 selects 0. LoadOlderMessages selects tab 1 while an ask is
    // out.
    load->SelectItem(oldest < 2 ? 2 : 0, false);
}

// The list must be laid out already.
void ShowBottom(CContainerUI* list) { list->SetScrollPos(SIZE{0, list->GetScrollRange().cy}); }

// Setting the list's own position again makes it lay out its rows, so the scroll range that
// ShowBottom reads includes those just added. Without that step the list would stop at the old
// bottom.
void ScrollToBottom(CContainerUI* list) {
    list->SetPos(list->GetPos());
    ShowBottom(list);
}

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// Looks the page up by its remembered tab index and then checks that the page there really carries
// the conversation's name. An index left over from before the tabs moved therefore gives null and
// not another conversation's page. The index must be kept in step wherever pages are added or
// removed.
CControlUI* CChatSlot::FindChatPage(const std::string& sessionId) {
    auto it = m_chatPageIndex.find(sessionId);
    auto* pages = static_cast<CContainerUI*>(m_PaintManager.FindControl("personChat"));
    if (it == m_chatPageIndex.end() || !pages)
        return nullptr;
    CControlUI* page = pages->GetItemAt(it->second);
    return page && page->GetName() == sessionId ? page : nullptr;
}

// Brings a conversation to the front, both for a click in the session list and for OpenChatWith.
// The read marks and the header come first and apply to every non-empty id; after that an existing
// page is selected, or a new one is built from the skin, filled with the first messages and given
// its draft. Calling it again for a conversation that has its page is harmless, as the page is
// then just selected.
void CChatSlot::UpdateChatLayout(const std::string& sessionId, const std::string& title,
                                 ConversationKind kind) {
    if (sessionId.empty())
        return;
    if (m_services.sessions)
        m_services.sessions->SetActiveConversation(sessionId);
    // the conversation counts as read now, in the list and the window's total as in the store
    if (CControlUI* element = m_sessions ? m_sessions->FindSessionItem(sessionId) : nullptr) {
        // The row is set to zero before the total is taken, so the badge no longer counts this
        // conversation.
        m_sessions->SetUnreadNum(element, 0);
        SetUnreadBadge(m_sessions->GetTotalUnreadCount());
    }
    m_host.StopTrayFlash(sessionId);
    const stChatPageSetup setup = ChatPageSetupOf(sessionId, kind);
    if (setup.askProfile)
        AskProfile(sessionId);
    // Rooms are looked up here by the user part of their id, and the window handle goes along for
    // the answer.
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
        SetHeaderTitle(label, title);
    }
    // The header's conversation is kept apart from the shown page's. For a notice centre id the
    // function returns below, so Header() names that id while Shown() still names the chat page
    // selected before. Later title changes compare with Header(), because the title belongs to it.
    m_conversations->SetHeader(sessionId);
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
        if (m_conversations->PageKind(sessionId) == ConversationKind::GroupChat)
            RefreshGroupMemberPanel(page);
        // HandleRecvMessage_Session keeps the unread count reported for the conversation. If
        // something came in since, the page jumps to its newest message and the count is cleared;
        // otherwise the page keeps the place the user had scrolled to.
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
        // The name is the page's identity: FindChatPage and ConversationOf both read it, so it
        // must be the plain session id and be set before anything looks the page up.
        page->SetName(sessionId);
        m_conversations->SetPage(sessionId, kind);
        if (auto* layout = dynamic_cast<CChatLayout*>(page))
            layout->SetConversations(m_conversations);
        pages->Add(page);
        pages->SelectItem(pages->GetCount() - 1);
        m_conversations->SetShown(sessionId);
        // The page was appended, so its index is the last one. It is recorded before the first
        // messages load, because the transfer panel and the file sender reach pages through
        // FindChatPage, which needs this entry.
        m_chatPageIndex[sessionId] = pages->GetCount() - 1;
        built = true;
        // A setup that hides the button wins. Otherwise the room's organisation decides, and orgId
        // stays unset when the conversation is not a known room. Without the organisation service
        // the button keeps the visibility the skin gave it.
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
        // The setting is optional: when it is unset, the skin's own visibility stands.
        if (CControlUI* c = SubOf(page, "SendFeedBack"); c && setup.feedback)
            c->SetVisible(*setup.feedback);
        // Tab 1 holds the SMS input. SendFromPage tests the same index to tell an SMS from a chat
        // message, so the skin's tab order matters to both.
        if (auto* tap = dynamic_cast<CTabLayoutUI*>(SubOf(page, "inputtap")); tap && setup.smsInput)
            tap->SelectItem(1);
        if (CControlUI* c = SubOf(page, "inputtap"); c && setup.hideInputTabs)
            c->SetVisible(false);
        if (auto* input = dynamic_cast<CRichEditEx*>(SubOf(page, "richeditInputMsg"))) {
            input->SetOleCallbackEx(m_hWnd);
            // The handler runs long after this call, so it holds its own copy of the id; the
            // parameter is a reference that may be gone by then. Pages that hide the send-file
            // button get no handler.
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
    // Drafts go into a newly built page and no other. A page that already existed still holds what
    // the user typed, and restoring again would append the draft to it a second time.
    if (built)
        RestoreDraft(page, sessionId);
    // the least width follows the shown page's side panel
    m_fileTrans->AdjustMinSizeForFileTransPanel();
    if (setup.room)
        ShowMentionTip(page, sessionId);
}

// Fills a new page from LoadMessagePage, with messages the transfer panel takes going there and
// the rest becoming bubbles. It needs the page's list and the chat service; if either is missing,
// the page stays empty.
void CChatSlot::LoadFirstMessagePage(CControlUI* page, const std::string& sessionId) {
    COutputLayout* list = OutputOf(page);
    if (!m_services.chat || !list)
        return;
    int gap = -1;
    MessageList messages = m_services.chat->LoadMessagePage(sessionId, 0, kFirstPageCount, &gap, true);
    // LoadMessagePage may write to gap, which starts at -1. While it stays negative, the messages'
    // own numbers raise the newest sequence; otherwise gap alone is passed. Loading 41 to 43 with
    // gap = 40 thus passes 40 and not 43, and later arrivals are compared with that lower number.
    const bool noGap = gap < 0;
    m_conversations->Pages().RaiseNewestSequence(sessionId, gap);
    if (gap == 1)
        ClearToLoadControl(m_conversations->Pages(), sessionId, list);
    // The rows are appended, so the list is walked from its back: its last message becomes the
    // uppermost row and its first the lowest. Empty entries are skipped.
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
        if (!*it)
            continue;
        CMessageStruct& msg = **it;
        if (noGap)
            m_conversations->Pages().RaiseNewestSequence(sessionId, static_cast<int32_t>(msg.sequence));
        // The sequence has been counted above by this point, so a message left to the transfer
        // panel does not look like a hole in the numbering even though it gets no bubble.
        if (LeftToTransferPanel(msg.contentType, msg.state)) {
            VT_LOG_DEBUG("call HandleFileTransMsg");
            m_fileTrans->HandleFileTransMsg(msg, page);
            continue;
        }
        m_chatUI->CreateChatItem(list, msg, false, false, std::string(), -1);
    }
    list->Invalidate();
    // The older-messages row is set before the scroll, since showing it adds height that the
    // layout inside ScrollToBottom has to include.
    ShowLoadControl(m_conversations->Pages(), sessionId, list);
    ScrollToBottom(list);
}

// Puts a stored draft back into the input it came from. The row's preview is restored even when
// there is no draft. The body service must be present: it is used here without a test, unlike the
// session list.
void CChatSlot::RestoreDraft(CControlUI* page, const std::string& sessionId) {
    if (!m_sessions)
        return;
    const std::string draft = m_sessions->GetDraft(sessionId);
    m_sessions->RestorePreview(sessionId);
    if (draft.empty())
        return;
    // SaveChatDrafts stores a body's XML, and the sms element in it tells the two kinds apart. The
    // kind decides which body class reads the text and which input gets it.
    const bool sms = Has(draft, "<sms>");
    std::unique_ptr<CBody> body =
        m_services.bodies->CreateBody(sms ? ContentType::Sms : ContentType::Text, draft);
    if (!body)
        return;
    if (sms) {
        if (CControlUI* input = SubOf(page, "richeditInputSM")) {
            input->SetText(body->GetPlainText());
            input->SetFocus();
        }
        if (auto* tap = dynamic_cast<CTabLayoutUI*>(SubOf(page, "inputtap")))
            tap->SelectItem(1);
        // An SMS draft ends here, because it has one plain text and no sections to walk.
        return;
    }
    auto* input = dynamic_cast<CRichEditEx*>(SubOf(page, "richeditInputMsg"));
    auto* normal = dynamic_cast<CNormalBody*>(body.get());
    if (!input || !normal)
        return;
    // The sections are replayed in their order, so text, faces and pictures land in the input as
    // they were typed. Sections of other kinds are left out.
    for (const auto& s : normal->sections) {
        if (!s)
            continue;
        if (s->kind == SectionKind::Text) {
            input->AppendFaceText(s->text, std::string(), false);
        } else if (s->kind == SectionKind::Picture) {
            SIZE size{0, 0};
            input->InsertImage(s->text, size);
        }
    }
    input->SetFocus();
}

// Does two separate things for a room page: it shows the tip that leads to a message mentioning
// the user, and it has the member strip filled from the stored list. Neither depends on the other,
// so a room with no open mention still gets its members.
void CChatSlot::ShowMentionTip(CControlUI* page, const std::string& sessionId) {
    CControlUI* element = m_sessions ? m_sessions->FindSessionItem(sessionId) : nullptr;
    CControlUI* at = SubOf(element, "atLab");
    const stConversation* conversation = m_conversations->Find(sessionId);
    // mentionLabel doubles as flag and place: a negative value means no mention, anything else is
    // the sequence of the mentioning message. The session row must have its label element too, and
    // the page its list.
    if (at && conversation && conversation->mentionLabel >= 0 && OutputOf(page)) {
        const int64_t atSeq = conversation->mentionLabel;
        const stMentionTip shown = MentionTipOf(m_conversations->Pages().NewestSequence(sessionId), atSeq);
        CControlUI* tip = SubOf(page, "atMsgTip");
        if (shown.show && tip) {
            tip->SetVisible(true);
            // The target is kept in the model with the mention's own sequence, as the place to
            // jump to can differ from it: MentionTipOf works it out from the newest message the
            // page has.
            m_conversations->SetMentionTip(sessionId, atSeq, shown.jumpSequence);
            if (CControlUI* jump = SubOf(page, "atMsgJumpBtn")) {
                std::string text;
                IChatService* chat = m_services.chat;
                // The button reads name, colon, preview: a sender called Li with the preview hello
                // gives Li:hello. Without the organisation service the name part is empty, and
                // when the message is not stored the button's text is emptied.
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
    // The members travel as a message payload that owns them, so the strip is filled when the
    // window handles MSG_ROOM_PAGE_REFRESH and not inside this call. By then another page may be
    // selected, which is why ShowGroupMemberStrip tests the page again. A strip with 50 rows or
    // more is not asked for.
    if (SubOf(page, "groupMemListArea") && members && members->GetCount() < 50 && rooms)
        if (std::unique_ptr<stMUCRoomMembers> stored = rooms->QueryRoomMembers(sessionId, m_hWnd, true))
            PostPayloadMessage<MSG_ROOM_PAGE_REFRESH>(m_hWnd, std::move(stored));
}

// Draws the members into the strip of the room's page, but just when that page is the selected
// one, the room is known and the strip holds fewer than 50 rows. An empty member list changes
// nothing; it does not clear the strip.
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
    // The session list takes the rooms and returns the ids that no longer belong. Each goes
    // through RemoveSessionItemHelper, so its page, its downloads and its index entry go along
    // with the row.
    for (const std::string& gone : m_sessions->ApplyRoomList(rooms))
        RemoveSessionItemHelper(gone);
    UpdateNoSessionTip();
    auto* title = static_cast<CLabelUI*>(m_PaintManager.FindControl("chatDialogTitle"));
    for (const auto& room : rooms)
        if (room && title && m_conversations->Header() == room->jid)
            SetHeaderTitle(title, room->subject);
}

void CChatSlot::ApplyRoomConfig(const stMUCRoomConfig& config) {
    std::shared_ptr<stMUCRoomInfo> room = m_services.org ? m_services.org->FindRoom(config.roomJid) : nullptr;
    if (!room || !m_sessions)
        return;
    // The marker info_not_change stands for a field the change did not touch. An empty subject
    // then travels on as no new subject: a change of the avatar alone passes the new avatar on and
    // leaves the title as it is.
    const std::string subject = config.subject == "info_not_change" ? std::string() : config.subject;
    std::string avatar;
    if (config.avatar != "info_not_change") {
        // The new avatar is put into a copy, because FindRoom returns a shared record that other
        // holders may be reading. The copy serves to work out the image attribute and is then
        // dropped.
        stMUCRoomInfo changed = *room;
        changed.avatar = config.avatar;
        avatar = m_services.org->RoomAvatarAttr(changed);
    }
    m_sessions->ApplyRoomChange(config.roomJid, subject, avatar);
    auto* title = static_cast<CLabelUI*>(m_PaintManager.FindControl("chatDialogTitle"));
    if (title && !subject.empty() && m_conversations->Header() == config.roomJid)
        SetHeaderTitle(title, subject);
}

void CChatSlot::RefreshGroupMemberPanel(CControlUI* page) {
    if (auto* layout = dynamic_cast<CChatLayout*>(page))
        layout->FillGroupMemberList();
}

// The sender may be the send button or the input itself, so the page is found by climbing to the
// nearest CChatLayout. Outside a chat page nothing is sent. The selected input tab decides between
// SMS and chat message.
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
    // SendInputMessage fills in the text for the user when it refuses, and that text is shown as
    // it is.
    if (!layout->SendInputMessage(&error))
        NimbrelMessageBox(error, m_hWnd, "提示");
}

// Return either sends or breaks the line, depending on the user's stored key choice and on whether
// Ctrl was down. The choice is kept under the user's own name; without a configuration it counts
// as 0. The line break replaces whatever is selected.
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
    // A school's notices come from its id at the notice domain, so a school with id 12 matches the
    // header 12@ followed by kSchoolNoticeDomain. An empty name leaves the title alone.
    if (header && header->IsVisible() && !school.name.empty() &&
        m_conversations->Header() == school.id + "@" + kSchoolNoticeDomain)
        SetHeaderTitle(header, school.name);
}

// Title changes go through here so that the label's width follows its text: the text is measured
// in the label's own font and 4 is added. With no paint device the text still changes, but the
// width stays that of the earlier title.
void CChatSlot::SetHeaderTitle(CLabelUI* label, const std::string& title) {
    label->SetText(title);
    if (QPainter* dc = m_PaintManager.GetPaintDC())
        label->SetFixedWidth(GetTextExtent(dc, m_PaintManager.GetFont(label->GetFont()), title).cx + 4);
}

// Asks for the profile by user name with this window's handle. A profile that comes back as
// MSG_PROFILE_GOT goes to HandleProfileGot.
void CChatSlot::AskProfile(const std::string& jid) {
    if (m_services.org)
        m_services.org->QueryProfile(CJid(jid).username(), m_hWnd);
}

// A profile without a name is dropped whole, so it neither replaces a stored member nor touches a
// page. A good one is stored before the pages are refreshed, because the refresh reads names and
// avatars from the same organisation service.
void CChatSlot::HandleProfileGot(const stMemberSummary& member) {
    if (member.name.empty())
        return;
    if (m_services.org)
        m_services.org->AddMember(std::make_shared<stMemberSummary>(member));
    RefreshMemberInChatPages(member);
}

// Carries a member's new name and avatar to every place that shows them: session rows, title,
// member strip, jump button and message rows. Avatar and name are handled apart: when no name can
// be found, the texts stay and the images still change.
void CChatSlot::RefreshMemberInChatPages(const stMemberSummary& member) {
    IOrgService* org = m_services.org;
    if (!org)
        return;
    // Two keys are needed because elements differ in what their user data holds: the strip's rows
    // carry the member's jid, the jump button the profile id, and a message row may carry either.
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
    if (title && !name.empty() && m_conversations->Header() == keyJid)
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
        const bool group = m_conversations->PageKind(ConversationOf(page)) == ConversationKind::GroupChat;
        // The strip is updated on the selected page alone. Another room's page has its member
        // panel refreshed by UpdateChatLayout when it is shown again.
        if (page == shown && group)
            if (auto* strip = dynamic_cast<CListUI*>(page->FindSubControl("listGroupMembers")))
                for (int r = 0; r < strip->GetCount(); ++r) {
                    CControlUI* row = strip->GetItemAt(r);
                    if (row->GetUserData() != keyJid)
                        continue;
                    // An empty name must not overwrite a label that already shows something, so
                    // the texts here and further down change just when a name was found.
                    if (CControlUI* label = SubOf(row, "groupMemberName"); label && !name.empty())
                        label->SetText(name);
                    if (CControlUI* icon = SubOf(row, "groupMemberIcon")) {
                        const std::string faded = org->MemberAvatarAttr(member, true);
                        if (auto* button = dynamic_cast<CButtonUI*>(icon))
                            button->SetNormalImage(faded);
                        else
                            icon->SetBkImage(faded);
                    }
                    // The row for the member has been found, so the rest of the strip need not be
                    // searched.
                    break;
                }
        // The button's text holds the name inside a longer sentence, so RenamedJumpText builds the
        // new text from the old. When it returns nothing, the button keeps its words.
        if (CControlUI* jump = page->FindSubControl("jumpBottomUnReadMsgBtn");
            jump && jump->IsVisible() && jump->GetUserData() == id && !name.empty())
            if (std::optional<std::string> text = RenamedJumpText(jump->GetText(), name))
                jump->SetText(*text);
        auto* output = dynamic_cast<COutputLayout*>(page->FindSubControl("richeditOutputMsg"));
        if (!output)
            continue;
        output->SetUserAvatarImage(id, image);
        // Names are looked for in rooms, in the member's own chat, and on every page when the
        // member is the user. If A is renamed, the one-to-one page with B is skipped here; if the
        // user is renamed, it is searched, as his messages are in it too. The avatar was already
        // given to the page above.
        if (!group && ConversationOf(page) != keyJid && keyJid != own)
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

// Refreshes the names in the session list and then the title, the latter just for a chat with a
// person. Rooms and other ids that show no person's presence keep their title.
void CChatSlot::RefreshMemberNames() {
    if (m_sessions)
        m_sessions->RefreshAllSessionNames();
    auto* title = static_cast<CLabelUI*>(m_PaintManager.FindControl("chatDialogTitle"));
    const std::string shown = title ? m_conversations->Header() : std::string();
    const std::string user = CJid(shown).username();
    if (!title || user.empty() || !m_services.org ||
        m_conversations->PageKind(shown) != ConversationKind::Chat ||
        !ShowsPersonPresence(shown, ConversationKind::Chat))
        return;
    const std::string name = CachedMemberName(user);
    if (!name.empty() && name != title->GetText())
        SetHeaderTitle(title, name);
}

// Prefers the name the organisation gives and falls back to the member record's own. The result is
// empty when neither is there, and the callers then keep the text they show.
std::string CChatSlot::CachedMemberName(const std::string& user) const {
    IOrgService* org = m_services.org;
    std::string name = org ? org->OrgDisplayName(user) : std::string();
    if (name.empty() && org)
        if (std::shared_ptr<stMemberSummary> member = org->FindMember(user))
            name = member->name;
    return name;
}

// Renames the rows of the member strip on the selected room page. Each row's user data is the
// member's jid, whose user part is the key for the name.
void CChatSlot::RefreshGroupMemberNames() {
    auto* pages = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("personChat"));
    CControlUI* page = pages ? pages->GetItemAt(pages->GetCurSel()) : nullptr;
    if (!page || !m_services.org ||
        m_conversations->PageKind(ConversationOf(page)) != ConversationKind::GroupChat)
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
    // The account is looked up by the whole id first and then by its user part: service.news@host
    // is tried as it stands, then as service.news. If both fail, the title stays.
    auto service = org ? org->FindService(shown) : nullptr;
    if (!service && org)
        service = org->FindService(CJid(shown).username());
    if (service && !service->serviceName.empty())
        SetHeaderTitle(title, service->serviceName);
}

// Takes one message through all it touches: file offers, its page if one is open, the session row
// and the taskbar. When the page already holds the message as one the user sent, the row is
// brought up to date; otherwise PlaceMessage decides whether to add it. The session part works
// without a page, so a conversation never opened still gets its row and its alert.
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
    // An empty own id must not count as a match, or without an account a message with an empty
    // sender would pass as the user's own.
    const bool fromSelf = !self.empty() && msg.sender.bare() == self;
    // An unhandled offer is counted under its sender until PlaceMessage drops it on showing a
    // message from that sender. In the user's own conversation it counts only while the window is
    // not visible.
    if (msg.contentType == ContentType::PeerFile && msg.state == MessageState::Unhandled &&
        (sessionId != self || !GetWidget() || !GetWidget()->isVisible()))
        m_conversations->AddFileOffer(msg.sender.bare(), msg.stanzaId);
    CControlUI* page = FindChatPage(sessionId);
    COutputLayout* list = OutputOf(page);
    if (page && m_conversations->PageKind(sessionId) == ConversationKind::Sms)
        AskProfile(sessionId);
    bool handled = false;
    if (list && fromSelf && msg.sequence > 0) {
        auto* element = Box(list->FindMessage(msg.stanzaId));
        if (element) {
            // Set as soon as the row is found, whatever is decided below, so that PlaceMessage
            // does not handle the same message again.
            handled = true;
            const int64_t maxShown = m_conversations->Pages().NewestSequence(sessionId);
            switch (DecideEcho(msg.sequence, maxShown)) {
            case ArrivalAction::Show: {
                // The newest number moves on just when this message is the next one: with 41
                // shown, 42 raises it to 42. After a wider step it stays at 41, so the numbers
                // between still count as missing when later messages are compared.
                if (msg.sequence - maxShown == 1)
                    m_conversations->Pages().RaiseNewestSequence(sessionId,
                                                                 static_cast<int32_t>(msg.sequence));
                // the sent message is numbered, with the service's time, and its mark goes
                if (CControlUI* state = element->FindSubControl("chatSendStatus"))
                    m_chatUI->Timers().Kill(state, CChatUI::kSendStatusTimer);
                // The pending record is dropped when MarkSent answers Sending. Any other answer
                // leaves the chat service's list alone.
                if (m_conversations->Pages().MarkSent(sessionId, msg.stanzaId, msg.sequence, msg.datetime) ==
                        SendState::Sending &&
                    m_services.chat)
                    m_services.chat->ForgetPendingSend(msg.stanzaId);
                if (msg.contentType == ContentType::File) {
                    // the file bubble drawn while sending shows the sent file
                    CFileBody body;
                    m_services.bodies->ReadBody(body, msg.content);
                    m_chatUI->InitBubble_File(element, body, msg);
                }
                break;
            }
            case ArrivalAction::AskHistoryAndClear:
                ClearToLoadControl(m_conversations->Pages(), sessionId, list);
                [[fallthrough]];
            case ArrivalAction::AskHistory:
                // The difference is the number of messages to fetch: with 40 shown and 45
                // arriving, five are asked for, the last being this one. The local row is then
                // removed, because HandleRecvHistoryMessage skips ids already in the list and the
                // row would otherwise stay above the messages that belong before it.
                AskHistory(sessionId, msg.sequence, msg.sequence - maxShown);
                m_conversations->Pages().Remove(sessionId, msg.stanzaId);  // its element goes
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
                // The timer would otherwise fire later and run the page's timeout handling over
                // the quota text just shown.
                m_chatUI->Timers().Kill(note, CChatLayout::kSmsTimer);
            }
            if (CControlUI* input = SubOf(page, "richeditInputSM"))
                input->SetText(m_conversations->Pages().SmsQuotaUsedUp(sessionId));
            // The notice is used up on the page: it gets no row, no session update and no alert.
            return;
        case SmsNote::Delivered: {
            CControlUI* note = SubOf(page, "Error");
            // The note is hidden only when the model agrees that the delivery answers what the
            // page was waiting for. The message itself then goes on to PlaceMessage.
            if (note && m_conversations->Pages().SmsDelivered(sessionId)) {
                m_chatUI->Timers().Kill(note, CChatLayout::kSmsTimer);
                note->SetVisible(false);
            }
            break;
        }
        case SmsNote::None: break;
        }
        // True means that the user has the message in front of them. The count in the local copy
        // is cleared as well, so that the session list, updated below from that copy, does not
        // show it as unread.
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

// Adds an arrived message to its page or decides not to: it may belong to the transfer panel, be a
// duplicate or reveal a hole in the numbering. Returns true just when the user can see the new
// row, in which case the caller marks the conversation read; false covers the user's own messages
// too.
bool CChatSlot::PlaceMessage(CControlUI* page, COutputLayout* list, CMessageStruct& msg, bool fromSelf) {
    const std::string sessionId = msg.conversation.bare();
    if (LeftToTransferPanel(msg.contentType, msg.state)) {
        m_conversations->Pages().RaiseNewestSequence(sessionId, static_cast<int32_t>(msg.sequence));
        m_fileTrans->HandleFileTransMsg(msg, page);
        return false;
    }
    if (SequenceChecked(msg.contentType, msg.state) && msg.sequence > 0) {
        // The old newest number must be read before it is raised, or the difference would be lost.
        // With 40 shown and 42 arriving, diff is 2, meaning that 41 is missing as well.
        const int64_t maxShown = m_conversations->Pages().NewestSequence(sessionId);
        m_conversations->Pages().RaiseNewestSequence(sessionId, static_cast<int32_t>(msg.sequence));
        const int64_t diff = msg.sequence - maxShown;
        VT_LOG_WARN("nDiff = " << diff << ", nRemoteID = " << maxShown << ", " << list->GetCount());
        switch (DecideArrival(msg.sequence, maxShown, msg.contentType,
                              m_conversations->Pages().HistoryAsked(sessionId))) {
        case ArrivalAction::Show: break;
        case ArrivalAction::Skip: return false;
        case ArrivalAction::AskHistoryAndClear:
            ClearToLoadControl(m_conversations->Pages(), sessionId, list);
            [[fallthrough]];
        // No row is added for this message. The ask covers it together with the missing ones
        // before it, so they arrive in one answer and in order.
        case ArrivalAction::AskHistory: AskHistory(sessionId, msg.sequence, diff); return false;
        }
    }
    if (msg.contentType != ContentType::Application && list->FindMessage(msg.stanzaId))
        return false;  // another copy of a message already shown (each window gets one of an echo)
    // Range and position are taken before the row is added: afterwards the range could have grown
    // and a list at its bottom would no longer look so. The list follows the new row if it stood
    // at the bottom or if the message is the user's own; a user reading further up is not moved.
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
        // A hidden list is laid out at once, so that its scroll range is right before ShowBottom
        // uses it.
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
    // The message belongs to the caller, so the new state is still there after the return. The
    // sender's waiting file offers go too, and the session part that follows no longer counts
    // them.
    msg.state = MessageState::Read;
    m_conversations->DropFileOffers(msg.sender.bare());
    return true;
}

// Asks the service for count messages at the given sequence and notes that an answer is due.
// PlaceMessage passes that note to DecideArrival, so further arrivals are judged knowing that an
// ask is out.
void CChatSlot::AskHistory(const std::string& sessionId, int64_t sequence, int64_t count) {
    if (count < 1 || !m_services.chat)
        return;  // never a range below one message
    m_services.chat->QueryHistory(sessionId, sequence, static_cast<int32_t>(count), 2);
    m_conversations->Pages().SetHistoryAsked(sessionId, true);
}

// Serves the older-messages row for the selected page. Messages the service has at hand are shown
// at once; asked tells whether it also sent for more.
void CChatSlot::LoadOlderMessages() {
    auto* pages = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("personChat"));
    CControlUI* page = pages ? pages->GetItemAt(pages->GetCurSel()) : nullptr;
    COutputLayout* list = OutputOf(page);
    const std::string sessionId = ConversationOf(page);
    // The edge is the sequence to go back from. Zero or less means there is nothing to ask, and it
    // is also what a missing list gives, so the list is known to exist below.
    const int32_t top = list ? m_conversations->Pages().OlderAskEdge(sessionId) : 0;
    if (top <= 0 || !m_services.chat)
        return;
    bool asked = false;
    MessageList stored = m_services.chat->LoadOlderMessages(sessionId, top, kOlderPageCount, &asked);
    if (!stored.empty())
        HandleRecvHistoryMessage(stored, 0);
    // Comes after the stored messages were shown, because that path reports the history as
    // answered. In this order the flag ends with what this ask returned. The row's waiting tab is
    // likewise selected last, since ShowLoadControl has just set another.
    m_conversations->Pages().SetHistoryAsked(sessionId, asked);
    if (auto* load = dynamic_cast<CTabLayoutUI*>(list->FindSubControl("LoadControl")); load && asked)
        load->SelectItem(1, false);
}

// Puts a block of history into its page, whether it came from the service's answer or from
// LoadOlderMessages. The first entry names the conversation for the whole block, so a block that
// is empty or starts with an empty entry is ignored. The caller's list is sorted in place.
void CChatSlot::HandleRecvHistoryMessage(MessageList& messages, int scene) {
    if (messages.empty() || !messages.front())
        return;
    const std::string sessionId = messages.front()->conversation.bare();
    VT_LOG_DEBUG("JID = " << sessionId << ",scene = " << scene);
    if (!m_conversations->Pages().HistoryAnswered(sessionId))
        return;  // no page to take it
    CControlUI* page = FindChatPage(sessionId);
    COutputLayout* list = OutputOf(page);
    if (!list)
        return;
    // Taken before rows are added, since KeepPlace below needs the growth in height.
    const int oldRange = list->GetScrollRange().cy;
    const int64_t maxShown = m_conversations->Pages().NewestSequence(sessionId);
    // newest first, as the answer came or not
    const auto sequenceOf = [](const auto& m) { return m ? m->sequence : -1; };
    std::stable_sort(messages.begin(), messages.end(),
                     [&](const auto& a, const auto& b) { return sequenceOf(a) > sequenceOf(b); });
    const stHistoryPlan plan = PlanHistoryAnswer(messages, scene, maxShown);
    VT_LOG_DEBUG(sessionId << ",nExistingID = " << maxShown << ",ask = " << plan.askAgain);
    // Older messages go on top. Sorted newest first, 30, 29 and 28 are each put above the last,
    // which leaves 28 uppermost and the order right. Messages the list already shows are passed
    // over, so overlapping blocks do no harm.
    if (plan.prepend) {
        // each goes above the one before
        for (size_t i = 0; i < messages.size(); ++i) {
            if (!messages[i] || list->FindMessage(messages[i]->stanzaId))
                continue;
            m_chatUI->CreateChatItem(list, *messages[i], true, i + 1 == messages.size(), std::string(), -1);
        }
    } else {
        if (plan.clearFirst)
            ClearToLoadControl(m_conversations->Pages(), sessionId, list);
        // When the plan wants a further ask, this block is not drawn: the new ask names its own
        // sequence and count, and its answer fills the list.
        if (plan.askAgain) {
            AskHistory(sessionId, plan.askSequence, plan.askCount);
        } else {
            // Here rows are appended, so the sorted block is walked backwards, oldest first. The
            // newest number is raised for a message already in the list too, as it has been
            // received.
            for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
                if (!*it)
                    continue;
                m_conversations->Pages().RaiseNewestSequence(sessionId,
                                                             static_cast<int32_t>((*it)->sequence));
                if (!list->FindMessage((*it)->stanzaId))
                    m_chatUI->CreateChatItem(list, **it, false, false, std::string(), -1);
            }
        }
    }
    // The older-messages row is set before the layout, so its height is part of the range the
    // scrolling below relies on.
    ShowLoadControl(m_conversations->Pages(), sessionId, list);
    list->Invalidate();
    list->SetPos(list->GetPos());
    switch (plan.scroll) {
    case HistoryScroll::Top: list->SetScrollPos(SIZE{0, 0}); break;
    case HistoryScroll::Bottom: ScrollToBottom(list); break;
    case HistoryScroll::KeepPlace:
        // Scrolls down by the height that was added above. If the range grew from 800 to 1100, the
        // position becomes 300, and the row that was uppermost before is uppermost again.
        if (list->GetScrollRange().cy != oldRange)
            list->SetScrollPos(SIZE{0, list->GetScrollRange().cy - oldRange});
        break;
    }
}

// Collects what stands unsent in every open page and stores it in one call. Conversations without
// a page are not in the map, so nothing is passed for them.
void CChatSlot::SaveChatDrafts() {
    auto* pages = static_cast<CContainerUI*>(m_PaintManager.FindControl("personChat"));
    if (!pages)
        return;
    std::map<std::string, std::string> drafts;
    for (int i = 0; i < pages->GetCount(); ++i) {
        CControlUI* page = pages->GetItemAt(i);
        const std::string conversation = ConversationOf(page);
        if (conversation.empty())
            continue;
        std::string draft;
        auto* input = dynamic_cast<CRichEditEx*>(SubOf(page, "richeditInputMsg"));
        CControlUI* sms = SubOf(page, "richeditInputSM");
        // The chat input comes first, and the SMS text is looked at only when it is empty; if both
        // hold text, the chat text is the one kept. Both are saved as body XML, the form
        // RestoreDraft reads.
        if (input && input->GetTextLength() > 0) {
            stMsgToSend msg;
            input->GetMsgToSend(msg);
            draft = m_services.bodies->BodyXml(msg);
        } else if (sms && !sms->GetText().empty()) {
            CSmsBody body;
            body.content = sms->GetText();
            draft = m_services.bodies->BodyXml(body);
        }
        drafts[conversation] = draft;  // an emptied input clears a stored draft
    }
    if (drafts.empty())
        return;
    VT_LOG_DEBUG("save draft start");
    if (m_services.sessions)
        m_services.sessions->SaveDrafts(drafts);
    VT_LOG_DEBUG("save draft end");
}

// The sound plays unless the configuration turns it off; with no configuration it counts as on.
// The effect is made at first use and kept as a member, because play() returns at once and the
// object has to live until the sound has ended.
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

// Decides on tray flash and sound. Each test can refuse and none can overrule an earlier refusal:
// the message's own rules, the ignored conversations, the room's notice setting, silent
// announcements and last the user's phone.
bool CChatSlot::ShouldAlert(const CSessionStruct& session) {
    const std::string sessionId = session.conversation.bare();
    const std::string self = OwnBareJid();
    const bool visible = GetWidget() && GetWidget()->isVisible();
    if (!WantsAlert(session, sessionId == self, visible,
                    m_conversations->PendingFileOffers(session.sender.bare())))
        return false;
    if (m_services.sessions && m_services.sessions->IsIgnored(sessionId))
        return false;
    if (session.msgType == ConversationKind::GroupChat) {
        auto room = m_services.org ? m_services.org->FindRoom(sessionId) : nullptr;
        // A room that is not known counts like one with its notices turned off.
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

// Brings an arrived message's session into the list, with alert, badge and mention. It works on
// its own copy, as the unread count may be raised for the row. The alert comes before the test for
// the list, so it works without one.
void CChatSlot::HandleRecvMessage_Session(const CSessionStruct& in) {
    if (!ShowsInSessionList(in.contentType, in.state))
        return;
    CSessionStruct session = in;
    const std::string sessionId = session.conversation.bare();
    const std::string self = OwnBareJid();
    // Kept before file offers are added, so this is the plain message count. UpdateChatLayout
    // reads it to decide whether to scroll down when the page is shown again.
    m_conversations->SetReportedUnread(sessionId, session.unreadCount);
    if (ShouldAlert(session)) {
        // Waiting file offers are added to the row's count, with a negative count taken as zero:
        // -1 unread and 2 offers give 2, while 3 and 2 give 5. A negative number of offers leaves
        // the count as it was.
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
    // The index is looked up after the update, which may have changed the rows.
    if (const int index = m_sessions->FindListIndexByUserData(sessionId); index >= 0)
        m_sessions->MoveSessionToTop(index);
    if (sessionId != self)
        SetUnreadBadge(m_sessions->GetTotalUnreadCount());
    if (!session.atSender.empty() && session.unreadCount >= 1 && sessionId != self) {
        // This does not depend on ShouldAlert, so a mention is heard even in a conversation whose
        // alerts were refused above. A mention by the user himself makes no sound but still marks
        // the row.
        if (session.atSender.bare() != self)
            PlayMessageSound();
        m_sessions->SetAtMention(sessionId, session.atSender.username(), session.lastSequence);
    }
}

// Empty when there is no account service. Callers that compare with it should bear in mind that an
// empty id can equal another empty id.
std::string CChatSlot::OwnBareJid() const {
    return m_services.account ? CJid(m_services.account->OwnJid()).bare() : std::string();
}

// Shows the total with at most two digits: 0 hides the badge, 7 shows 7 on the small image, 42
// shows 42 on the wide one, and 120 shows 99+ there.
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

// Takes a conversation out of the window altogether: its row, downloads, page and model entry.
// Either the row or the page may be missing, and what remains is still cleaned up.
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
        // Removing a tab moves the later ones down, so all indexes are built anew. With pages A, B
        // and C, removing B puts C at 1; an old entry of 2 would make FindChatPage miss C, and its
        // page would be built a second time.
        m_chatPageIndex.clear();
        for (int i = 0; i < pages->GetCount(); ++i)
            m_chatPageIndex[ConversationOf(pages->GetItemAt(i))] = i;
        // the tabs show another page now, or none
        m_conversations->SetShown(ConversationOf(pages->GetItemAt(pages->GetCurSel())));
    }
    if (m_sessions)
        SetUnreadBadge(m_sessions->GetTotalUnreadCount());
    UpdateNoSessionTip();
}

void CChatSlot::UpdateNoSessionTip() {
    if (CControlUI* tip = m_PaintManager.FindControl("nosessionTip"))
        tip->SetVisible(!m_sessions || m_sessions->GetCount() == 0);
}

// Opens a conversation from outside the session list, adding a row for it when the plan says so.
// PlanOpenChat decides on id and kind from the target, the mode, the kind of an existing row and
// the user's own id; an empty id in the plan means there is nothing to open.
void CChatSlot::OpenChatWith(const std::string& target, long mode) {
    if (!m_sessions)
        return;
    const std::string sessionId = OpenChatSessionId(target);
    CControlUI* element = sessionId.empty() ? nullptr : m_sessions->FindSessionItem(sessionId);
    const std::string own = m_services.account ? CJid(m_services.account->OwnJid()).bare() : std::string();
    const stOpenChatPlan plan =
        PlanOpenChat(target, mode, element ? m_conversations->RowKind(sessionId) : std::nullopt, own);
    if (plan.sessionId.empty())
        return;
    if (plan.addSession) {
        element = m_sessions->AddSession(plan.sessionId, plan.kind);
        UpdateNoSessionTip();
    }
    // Neither found nor added: without a row there is no name to show and nothing to select.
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

// Opens the first unread conversation in the order the list reports them. Returns false when
// nothing is unread or the row cannot be found, so the caller can do something else.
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

// The timer names the note element, while the state it concerns belongs to the page, so the layout
// is found by climbing from the note.
void CChatSlot::OnSmsTimer(CControlUI* note) {
    CControlUI* page = note;
    while (page && !dynamic_cast<CChatLayout*>(page))
        page = page->GetParent();
    if (auto* layout = dynamic_cast<CChatLayout*>(page))
        layout->OnSmsTimeout(m_chatUI->Timers());
}

// Null when the shown conversation has no chat page or its page has no such input; the callers
// test for this.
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
    m_menus->RunEditCommand(ChatMenuAction::Paste, input);
    input->SetFocus();
    return true;
}

// The chooser is made at first use and belongs to the slot from then on. HandleFaceInput tests the
// member directly, so that handling a message does not create it.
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
        // The choice counts as handled even when there was no input to take it or no file was
        // chosen, so nothing else acts on it.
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

// The parts are built on each other: the transfer panel needs the model and the chat UI, the file
// sender needs the panel, and the menus need the file sender. C++ initialises members in the order
// the class declares them, so that order must match this list.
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
                                                 services)),
      m_fileSends(std::make_unique<CChatFileSends>(
          host, manager, hwnd, services, m_conversations, *m_fileTrans,
          [this](const std::string& conversation) { return FindChatPage(conversation); })),
      m_menus(std::make_unique<CChatMenus>(*this, host, manager, hwnd, services, *m_fileSends)) {
    m_conversations->Pages().Subscribe(m_chatUI.get());
}

// The subscription is a plain pointer, and the model is shared with the chat layouts and the
// session list, so it may outlive the chat UI. Without this step it could notify an object that is
// gone.
CChatSlot::~CChatSlot() { m_conversations->Pages().Unsubscribe(m_chatUI.get()); }

// Finds the session list, so it must run after the skin has been built. Until then m_sessions is
// null, which is why its users test it. The list gets its owner before the first 100 stored
// sessions are shown in it.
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

// Hands each window message to the method that serves it. TakeMessagePayload makes the case the
// owner, and the payload is freed when the case ends; PeekMessagePayload just reads, leaving it to
// a later handler. Turning a peek into a take would rob that handler of its data. Every message is
// reported as handled.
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
            // A change of presence may mean that the person can now receive files that were
            // waiting for them.
            m_fileTrans->SendPendingFiles(*user);
        }
        return 0;
    case MSG_MEMBER_SUMMARY:
        // read only: the organisation page takes the summary
        if (const stMemberSummary* member = PeekMessagePayload<MSG_MEMBER_SUMMARY>(wParam))
            RefreshMemberInChatPages(*member);
        return 0;
    // A wParam of 1 means the names in the shown room's member strip; any other value means the
    // session list and the title.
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
        // The picture's path is wrapped as a skin attribute: a path of a.png becomes file='a.png'.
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
            m_fileSends->SendForwardedFiles(*list);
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
                        // Any result other than 6 sends nothing.
                        if (result != 6 || !m_services.chat)
                            return;
                        // the card to each chosen person and room
                        for (const auto& [kind, to] : *chosen)
                            if (kind == SelectKind::Person || kind == SelectKind::Room)
                                m_services.chat->SendRichTextBody(to, kind, body);
                    });
            }
        return 0;
    case MSG_CHAT_FILE_DOWNLOADED:
        if (std::unique_ptr<stBubbleDownload> record = TakeMessagePayload<MSG_CHAT_FILE_DOWNLOADED>(wParam))
            m_chatUI->RefreshMessageItems(*record);
        return 0;
    default:
        // The menus are asked first, and the chat UI sees just what they refuse.
        if (m_menus->HandleMenuCommand(msg, wParam, lParam))
            return 0;
        m_chatUI->HandleCustomMessage(msg, wParam, lParam);
        return 0;  // what the builder does not take, the queue frees
    }
}

// Sorts the skin's notifications by type and by the sender's name. True means the notification is
// used up; what is not recognised goes to the history panel's handling in the chat UI, whose
// answer is returned.
bool CChatSlot::Notify(TNotifyUI& msg) {
    // The last test matters before InitPage has found the list: both pointers could then be null
    // and would compare equal.
    if (msg.sType == "itemselect" && msg.pSender == m_sessions && m_sessions) {
        OpenSelectedSession();
        return true;
    }
    if (msg.sType == DUI_MSGTYPE_RETURN && msg.pSender && msg.pSender->GetName() == "richeditInputMsg") {
        OnInputReturn(msg.pSender, msg.wParam == 1);
        return true;
    }
    // GetItemIndex is what tells a session row from any other element that raises a menu: a
    // negative index means the sender is not in this list.
    if (msg.sType == "menu" && m_sessions && msg.pSender && m_sessions->GetItemIndex(msg.pSender) >= 0) {
        m_menus->OpenSessionMenu(msg.pSender);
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
            // Climbs until the parent is the tab control, which makes page the conversation's own
            // page and not some panel inside it. ShowChatRecords takes its name for the
            // conversation id.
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

// Opens or closes the history panel of a page. Closing, or a page without such a panel, just
// settles the side panel's visibility and the window's least width; the width is adjusted after
// the visibility because it depends on it.
void CChatSlot::ShowChatRecords(CControlUI* page, bool show) {
    auto* box = page ? static_cast<CContainerUI*>(page->GetInterface("Container")) : nullptr;
    auto* history =
        box ? dynamic_cast<CHistoryRecordLayout*>(box->FindSubControl("layoutHistoryRecord")) : nullptr;
    if (!show || !history) {
        CFileTransUI::UpdateRightPanelVisibility(page);
        m_fileTrans->AdjustMinSizeForFileTransPanel();
        return;
    }
    // The layout is attached to its helpers before it gets a conversation, and is reset last, so
    // that it starts afresh for the conversation just set.
    history->Attach(m_chatUI.get(), m_hWnd, m_builder);
    history->SetConversation(ConversationOf(page));
    history->Reset();
    CFileTransUI::UpdateRightPanelVisibility(page);
    m_fileTrans->AdjustMinSizeForFileTransPanel();
    if (auto* tabs = dynamic_cast<CTabLayoutUI*>(box->FindSubControl("tabHistoryAndFile")))
        tabs->SelectItem(0);
    if (auto* option = dynamic_cast<COptionUI*>(box->FindSubControl("optionHistoryRecord")))
        option->Selected(true);
}

// The chat UI gets each click first, then the names known here are tried, and what is left goes to
// the transfer panel. A name handled by the chat UI therefore does not reach the tests below.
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
        // Element positions are relative to the window, while popups are placed on the screen. The
        // chooser is given the button's upper left corner; the send-key menu below is given the
        // lower left one.
        const QPoint at = GetWidget()->mapToGlobal(QPoint(rc.left, rc.top));
        GetFaceChooser()->ShowAt(POINT{at.x(), at.y()});
        return true;
    }
    if (name == "btnSendFile") {
        m_fileSends->OpenSendFileMenu(msg.pSender);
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

// A row's user data is its conversation id, which also serves as the title when the row has no
// name element. A kind the model does not know is passed on as Unknown.
bool CChatSlot::OpenSelectedSession() {
    CControlUI* element = m_sessions ? m_sessions->GetItemAt(m_sessions->GetCurSel()) : nullptr;
    if (!element)
        return false;
    auto* box = static_cast<CContainerUI*>(element->GetInterface("Container"));
    CControlUI* name = box ? box->FindSubControl("userName") : nullptr;
    UpdateChatLayout(element->GetUserData(), name ? name->GetText() : element->GetUserData(),
                     m_conversations->RowKind(element->GetUserData()).value_or(ConversationKind::Unknown));
    return true;
}

bool CChatSlot::HandleMenuCommand(UINT msg, WPARAM wParam, LPARAM lParam) {
    return m_menus->HandleMenuCommand(msg, wParam, lParam);
}

void CChatSlot::OpenSessionMenu(CControlUI* element) { m_menus->OpenSessionMenu(element); }

bool CChatSlot::OpenBubbleMenu(POINT at, bool rightButton) {
    return m_menus->OpenBubbleMenu(at, rightButton);
}

void CChatSlot::OpenBubbleMenuAt(int screenX, int screenY) { m_menus->OpenBubbleMenuAt(screenX, screenY); }

void CChatSlot::SendFilesToPage(const std::string& sessionId, const std::vector<std::string>& paths) {
    m_fileSends->SendFilesToPage(sessionId, paths);
}

void CChatSlot::SetLocalFileChooser(LocalFileChooser chooser) {
    m_fileSends->SetLocalFileChooser(std::move(chooser));
}

int CChatSlot::FilesInTransfer() { return m_fileSends->FilesInTransfer(); }

std::string CChatSlot::ConversationOf(CControlUI* page) { return page ? page->GetName() : std::string(); }

// Searches the tabs by name and does not use the index map. An empty id gives null at once, as it
// would otherwise match a page without a name.
CControlUI* CChatSlot::FindChatListItem(const std::string& bareJid) {
    auto* pages = static_cast<CContainerUI*>(m_PaintManager.FindControl("personChat"));
    if (!pages || bareJid.empty())
        return nullptr;
    for (int i = 0; i < pages->GetCount(); ++i)
        if (ConversationOf(pages->GetItemAt(i)) == bareJid)
            return pages->GetItemAt(i);
    return nullptr;
}

// Every open page is offered the new avatar, and its list works out which rows it concerns. Tabs
// that are not containers or have no message list are passed over.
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
    // In place means that each session is updated on its own row; any other value gives the list
    // the whole set at once. Empty entries are skipped in the loops here.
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
    // Names are resolved once the rows are there, and the badge is counted last, so it reflects
    // all the rows just updated.
    m_sessions->ResolvePendingNames();
    UpdateNoSessionTip();
    SetUnreadBadge(m_sessions->GetTotalUnreadCount());
}
