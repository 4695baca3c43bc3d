/*
 * Runs the moments window, for the user's own moments when the key is empty and otherwise for the
 * member whose jid is the key. Control notifications and window messages arrive here and are
 * passed on to the feed page, the messages page, the composer or the attachments, which do the
 * detailed work. Pages of data are requested asynchronously and come back as messages whose
 * payload the handler takes over. InitWindow prepares the parts, a short timer then starts the
 * first requests, and OnFinalMessage stops everything and deletes the object.
 */
#include "Moments/MomentsWnd.h"
#include "MomentsShared.h"

#include <cstring>

#include "Bodies/NormalBody.h"
#include "Common/NotifyUI.h"
#include "Face/FaceSelDlg.h"
#include "Face/RichEditEx.h"
#include "Face/RichEditUtil.h"
#include "FaceLogic/FaceList.h"
#include "LogFile/LogLine.h"
#include "MomentsLogic/MomentComposer.h"
#include "MomentsLogic/MomentsLayout.h"
#include "MomentsLogic/MomentsText.h"
#include "Records/MemberRecords.h"
#include "Records/MomentsMessage.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "Services/MomentsService.h"
#include "Services/OrgService.h"
#include "WindowParts/WindowHelpers.h"
#include "dui/SelfDeletingWindow.h"
#include "utilix/TextMeasure.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;
using namespace moments;

CMomentsWnd::CMomentsWnd(const std::string& key, const ClientServices& services)
    : WindowImplBase("VeltisMoments", "skin\\MomentsWnd.xml", true),
      m_key(key),
      m_services(services),
      m_prompt([](HWND owner, const std::string& text, const std::string& caption, uint32_t flags) {
          return NimbrelMessageBox(text, owner, caption, flags);
      }) {}

CMomentsWnd::~CMomentsWnd() = default;

// Returns null when the window can't be created. The object is made with new and belongs to its
// window from here on, so a caller must not delete it.
HWND CMomentsWnd::Create() {
    HWND hwnd = CreateSelfDeleting(this, nullptr, "动态", 0x96C80000, WS_EX_APPWINDOW);
    if (hwnd) {
        CenterWindow();
        ShowWindow(true, true);
    }
    return hwnd;
}

// Teaches the skin builder the one control class it doesn't know. The name is compared without
// regard to case, and null leaves the class unresolved here.
CControlUI* CMomentsWnd::CreateControl(const std::string& className) {
    if (strcasecmp(className.c_str(), "RichEditEx") == 0)
        return new CRichEditEx();
    return nullptr;
}

// Accepts a null parent and then finds nothing, so lookups can be chained without a test at each
// step.
CControlUI* CMomentsWnd::Sub(CControlUI* parent, const std::string& name) const {
    return parent ? m_PaintManager.FindSubControlByName(parent, name) : nullptr;
}

int CMomentsWnd::Ask(const std::string& text, uint32_t flags) {
    return m_prompt(m_hWnd, text, "提示", flags);
}

// Tells the user about the missing connection itself, so a caller just returns on false. A missing
// account service counts as offline.
bool CMomentsWnd::CheckOnline() {
    if (m_services.account && m_services.account->IsOnline())
        return true;
    Ask(kOffline);
    return false;
}

// Returns the first text section of what was typed and passes over sections of other kinds. The
// result is empty if there is no text.
std::string CMomentsWnd::TypedText(CRichEditEx* edit) {
    stMsgToSend typed;
    edit->GetMsgToSend(typed);
    for (const auto& section : typed.sections)
        if (section && section->kind == SectionKind::Text)
            return section->text;
    return std::string();
}

std::string CMomentsWnd::OwnJid() const {
    std::string jid = m_services.account ? m_services.account->OwnJid() : std::string();
    // Cuts the resource off: "a@z/pc" becomes "a@z". Without a slash find gives npos, and substr
    // keeps the whole jid.
    return jid.substr(0, jid.find('/'));
}

// The member is looked up by the part before the "@", so "1001@z" asks for "1001". The result may
// be null, also for an empty jid or without the organisation service.
std::shared_ptr<stMemberSummary> CMomentsWnd::Member(const std::string& jid) const {
    return m_services.org && !jid.empty() ? m_services.org->FindMember(jid.substr(0, jid.find('@')))
                                          : nullptr;
}

void CMomentsWnd::InitWindow() {
    VT_LOG_DEBUG("hWnd = 0x" << std::hex << reinterpret_cast<uintptr_t>(m_hWnd));
    SetIcon(107);
    m_feedPage.Init();
    m_tabs = static_cast<CTabLayoutUI*>(Find("tabMoments"));
    m_messagesPage.Init();
    m_composer.Init();
    m_listenerKey = "MomentWnd_" + m_key;
    if (auto notify = m_services.notify)
        notify->AddWnd(m_hWnd);
    // The first requests wait for this timer, so they run from the message loop after the window
    // has been set up.
    SetTimer(m_hWnd, kStartTimer, 100);
}

// The last message of the window. Timers and the composer are stopped and the notifier is told
// first, while the members still exist.
void CMomentsWnd::OnFinalMessage(HWND hwnd) {
    for (UINT_PTR id : {kStartTimer, kFeedGuardTimer, kMessagesGuardTimer, kReplyResultTimer,
                        kForegroundTimer, kPublishWaitTimer, kPublishWatchTimer})
        KillTimer(hwnd, id);
    m_composer.Stop();
    if (auto notify = m_services.notify)
        notify->RemoveWnd(hwnd);
    WindowImplBase::OnFinalMessage(hwnd);
    // Must stay the last statement, because no member can be used after it.
    delete this;
}

// Passes this window as the builder's callback, so CreateControl is asked for the rich edits in a
// row's skin. The result can be null.
CControlUI* CMomentsWnd::BuildItem(const std::string& skin) {
    CDialogBuilder builder;
    return builder.Create(skin, nullptr, this, &m_PaintManager);
}

CControlUI* CMomentsWnd::NoMoreRow(const std::string& text) {
    CControlUI* row = BuildItem("skin\\moment_nomore_item.xml");
    if (CControlUI* label = Sub(row, "noMoreMoment"))
        label->SetText(text);
    return row;
}

// Changes only rows that still show the loading text, so a "no more" row with another text keeps
// it.
void CMomentsWnd::SetLoadingRowsTo(CContainerUI* list, const std::string& text) {
    if (!list)
        return;
    for (int i = 0; i < list->GetCount(); ++i) {
        CControlUI* label = Sub(list->GetItemAt(i), "noMoreMoment");
        if (label && label->GetText() == kLoading)
            label->SetText(text);
    }
}

// A window timer repeats until it is killed, so the start, guard and foreground timers are stopped
// on their first tick. The publish timers go on ticking as far as this method is concerned.
void CMomentsWnd::OnTimer(UINT_PTR id) {
    switch (id) {
    case kStartTimer:
        KillTimer(m_hWnd, id);
        OnStart();
        break;
    case kFeedGuardTimer:
        KillTimer(m_hWnd, id);
        // The guard ran out before a page ended the refresh, so the feed is opened for the next
        // one.
        m_feedPage.EndRefresh();
        break;
    case kMessagesGuardTimer:
        KillTimer(m_hWnd, id);
        m_messagesPage.EndRefresh();
        break;
    // The id is handed over because this timer isn't stopped here.
    case kReplyResultTimer: m_messagesPage.OnReplyResultTimer(id); break;
    case kForegroundTimer:
        KillTimer(m_hWnd, id);
        BringWindowToFront(m_hWnd);
        break;
    case kPublishWaitTimer: m_composer.PublishIfReady(); break;
    case kPublishWatchTimer: m_composer.WatchPublishing(); break;
    default: break;
    }
}

void CMomentsWnd::OnStart() {
    BringWindowToFront(m_hWnd);
    const std::string jid = m_key.empty() ? OwnJid() : m_key;
    if (m_services.org) {
        // The header first shows what is already known. The full profile is asked for below and
        // arrives as MSG_MEMBER_PROFILE.
        if (std::shared_ptr<stMemberSummary> member = Member(jid))
            m_feedPage.UpdateHeader(nullptr, member.get());
        // The profile is asked for by the part of the jid before the "@", like the member lookup.
        m_services.org->GetMemberProfileAsync(m_hWnd, jid.substr(0, jid.find('@')));
    }
    auto* home = static_cast<COptionUI*>(Find("optHome"));
    if (home && home->IsSelected())
        m_feedPage.Refresh();
    // Unread messages and the composer's receiver label concern the user's own window, not that of
    // another member.
    if (m_key.empty() && m_services.moments)
        m_services.moments->QueryUnreadMessages(nullptr);
    if (m_key.empty())
        m_composer.UpdateReceiverLabel();
}

// The order matters: selection and scrolling are dealt with first, then the composer may claim the
// notification, and what nobody has taken goes to the base class.
void CMomentsWnd::Notify(TNotifyUI& msg) {
    // A notification can come without a sender, in which case the name stays empty.
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (msg.sType == DUI_MSGTYPE_SELECTCHANGED) {
        OnSelectChanged(msg);
        return;
    }
    if (msg.sType == DUI_MSGTYPE_SCROLL) {
        OnScroll(msg);
        return;
    }
    if (m_composer.OnNotify(msg, name))
        return;
    if (msg.sType == DUI_MSGTYPE_LINK) {
        if (m_services.windows && !msg.pSender->GetText().empty())
            m_services.windows->OpenPage(msg.pSender->GetText());
        return;
    }
    // The delete button of a picture or file shows only while the mouse is over its item.
    if ((msg.sType == DUI_MSGTYPE_MOUSEENTER || msg.sType == DUI_MSGTYPE_MOUSELEAVE) &&
        (name == "moments_pic" || name == "mement_choiceFileItem")) {
        if (CControlUI* del = Sub(msg.pSender, name == "moments_pic" ? "moment_delPicBtn" : "moment_fileDel"))
            del->SetVisible(msg.sType == DUI_MSGTYPE_MOUSEENTER);
        return;
    }
    WindowImplBase::Notify(msg);
}

void CMomentsWnd::OnSelectChanged(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    auto* option = static_cast<COptionUI*>(msg.pSender);
    if (name == "optHome" || name == "optMessage" || name == "optCreate") {
        // Switching pages changes two options, the one left and the one chosen. Only the chosen
        // one may switch the tab and load its page.
        if (!option->IsSelected())
            return;
        if (m_tabs)
            m_tabs->SelectItem(name == "optHome" ? 0 : name == "optMessage" ? 1 : 2);
        if (name == "optHome") {
            m_feedPage.Refresh();
        } else if (name == "optMessage") {
            m_messagesPage.OnShown();
        }
    } else if (name == "optReplyMessage") {
        // Passed on for selecting and deselecting alike, because deselecting is what closes the
        // reply box.
        m_messagesPage.OnReplyOption(option);
    } else if (name == "optReplyComment" && option->IsSelected() && m_services.windows) {
        m_services.windows->ShowMomentsDetailsWnd(option->GetUserData(), false);
    }
}

void CMomentsWnd::OnScroll(TNotifyUI& msg) {
    // Null when the sender isn't a scroll bar; the test below then ends the method.
    auto* bar = dynamic_cast<CScrollBarUI*>(msg.pSender);
    CContainerUI* owner = bar ? bar->GetOwner() : nullptr;
    if (!owner || bar->IsHorizontal())
        return;
    // A list too short to scroll has position 0 and range 0 and is at the top and the end
    // together. The top is tested first, so it refreshes.
    const bool top = bar->GetScrollPos() == 0;
    const bool end = bar->GetScrollPos() >= bar->GetScrollRange();
    if (owner == m_feedPage.List()) {
        if (top)
            m_feedPage.Refresh();
        else if (end)
            m_feedPage.LoadOlder();
    } else if (CContainerUI* messages = m_messagesPage.List();
               messages && (owner == messages || owner->GetParent() == messages)) {
        if (top)
            m_messagesPage.Refresh();
        else if (end)
            m_messagesPage.LoadOlder();
    }
}

void CMomentsWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    if (name == "miniBtn") {
        ::SendMessage(m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (name == "closebtn") {
        // Closing goes through the composer, which gets to decide about it; the cancel button
        // closes directly.
        m_composer.CloseAsked();
    } else if (name == "cancelBtn") {
        Close(0);
    } else if (!m_composer.OnClick(msg, name)) {
        OnItemClick(msg, name);
    }
}

// Messages count as handled unless a case says otherwise. Cases with a payload take it even if
// they can't use it, since the taker is the one who releases it.
LRESULT CMomentsWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    handled = TRUE;
    switch (msg) {
    case WM_TIMER:
        OnTimer(wParam);
        // Timer and right-button messages are left unhandled so that the base window sees them as
        // well.
        handled = FALSE;
        return 0;
    case WM_RBUTTONUP:
        m_attachments.OnRButtonUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        handled = FALSE;
        return 0;
    case WM_NOTIFY: InsertPastedText(lParam); return 0;
    case CFaceSelDlg::kChosenMessage: InsertChosenFace(); return 0;
    case MSG_MEMBER_SUMMARY:
        if (auto member = TakeMessagePayload<MSG_MEMBER_SUMMARY>(wParam))
            OnMemberSummary(*member);
        return 0;
    case MSG_MEMBER_PROFILE:
        if (auto profile = TakeMessagePayload<MSG_MEMBER_PROFILE>(wParam); profile && profile->member) {
            const std::string jid = m_key.empty() ? OwnJid() : m_key;
            // A late profile of somebody else is ignored. One without a jid is accepted for the
            // header.
            if (profile->member->jid.empty() || profile->member->jid == jid)
                m_feedPage.UpdateHeader(profile->member.get(), nullptr);
        }
        return 0;
    case MSG_UPDATEAVATAR:
        if (auto avatar = TakeMessagePayload<MSG_UPDATEAVATAR>(wParam); avatar && !avatar->extra.empty()) {
            // Rows keep the full jid on their avatar, so an owner key of "1001" is completed to
            // "1001@z" before comparing.
            const std::string jid = avatar->ownerKey + "@z";
            const std::string image = "file='" + avatar->extra + "' corner='2,2,2,2'";
            // Both lists are searched, as the same person may appear in several rows of each; a
            // list that doesn't exist is skipped.
            for (CContainerUI* list : {m_feedPage.List(), m_messagesPage.List()})
                for (int i = 0; list && i < list->GetCount(); ++i)
                    if (CControlUI* a = Sub(list->GetItemAt(i), "PublisherAvatar");
                        a && a->GetUserData() == jid)
                        a->SetBkImage(image);
        }
        return 0;
    case MSG_MENU_SAVE_PICTURE_AS:
    case MSG_MENU_COPY_PICTURE: {
        auto text = msg == MSG_MENU_SAVE_PICTURE_AS ? TakeMessagePayload<MSG_MENU_SAVE_PICTURE_AS>(wParam)
                                                    : TakeMessagePayload<MSG_MENU_COPY_PICTURE>(wParam);
        if (text)
            m_attachments.OnPictureCommand(msg, *text);
        return 0;
    }
    case MSG_SAME_ORG_RESULT: m_feedPage.OnSameOrgResult(wParam == 1); return 0;
    case MSG_MOMENTS_PAGE: {
        auto list = TakeMessagePayload<MSG_MOMENTS_PAGE>(wParam);
        // A missing payload is treated as an empty page, so the feed still gets its answer.
        std::vector<stMoment> none;
        m_feedPage.OnPage(static_cast<int>(lParam), list ? *list : none);
        ::PostMessage(m_hWnd, MSG_MOMENTS_START_PICTURE_DOWNLOADS, 0, 0);
        // Only these values of lParam end a refresh and stop its guard. A page with a smaller
        // value leaves a running guard in place.
        if (lParam >= 2) {
            KillTimer(m_hWnd, kFeedGuardTimer);
            m_feedPage.EndRefresh();
        }
        return 0;
    }
    case MSG_MOMENTS_UNREAD_COUNTS:
        // The feed reloads for new moments only while it is visible. The unread count goes to the
        // messages page in any case.
        if (static_cast<int>(lParam) > 0 && m_feedPage.List() && m_feedPage.List()->IsVisible())
            m_feedPage.Refresh();
        m_messagesPage.OnUnreadCount(static_cast<int>(wParam));
        return 0;
    case MSG_MOMENTS_PUBLISH_FILES:
    case MSG_SHARE_TO_MOMENTS: {
        auto request = msg == MSG_SHARE_TO_MOMENTS ? TakeMessagePayload<MSG_SHARE_TO_MOMENTS>(wParam)
                                                   : TakeMessagePayload<MSG_MOMENTS_PUBLISH_FILES>(wParam);
        if (request)
            m_composer.OnPublishRequest(*request);
        return 0;
    }
    case MSG_MOMENTS_UPLOAD_FAILED:
        if (auto path = TakeMessagePayload<MSG_MOMENTS_UPLOAD_FAILED>(wParam))
            m_composer.OnUploadFailed(*path, static_cast<int>(lParam));
        return 0;
    case MSG_MOMENT_PUBLISH_RESULT: m_composer.OnPublishResult(wParam == 1); return 0;
    case MSG_MENU_SEND_FILE: m_composer.OnSendFileMenu(wParam); return 0;
    case MSG_MENU_PUBLISH_MOMENT: m_composer.OnVisibilityChoice(wParam); return 0;
    case MSG_MOMENT_MESSAGES_PAGE: {
        auto list = TakeMessagePayload<MSG_MOMENT_MESSAGES_PAGE>(wParam);
        std::vector<std::shared_ptr<CMomentsMessage>> none;
        m_messagesPage.OnPage(lParam != 0, list ? *list : none);
        ::PostMessage(m_hWnd, MSG_MOMENTS_START_PICTURE_DOWNLOADS, 0, 0);
        // A non-zero lParam marks the answer to a refresh, so the guard set for it is no longer
        // needed.
        if (lParam != 0) {
            KillTimer(m_hWnd, kMessagesGuardTimer);
            m_messagesPage.EndRefresh();
        }
        return 0;
    }
    case MSG_DOWNLOAD_COMPLETED:
        if (auto record = TakeMessagePayload<MSG_DOWNLOAD_COMPLETED>(wParam))
            m_attachments.OnDownloadFinished(*record);
        return 0;
    case MSG_TRANS_PROGRESS:
        if (auto report = TakeMessagePayload<MSG_TRANS_PROGRESS>(wParam))
            m_attachments.OnDownloadProgress(*report);
        return 0;
    case MSG_MOMENT_COMMENT_RESULT: {
        auto code = TakeMessagePayload<MSG_MOMENT_COMMENT_RESULT>(wParam);
        // A missing code becomes an empty string, which OnReplyResult treats as a general failure
        // unless lParam reports success.
        m_messagesPage.OnReplyResult(lParam == 1, code ? *code : std::string());
        return 0;
    }
    case MSG_MOMENT_DELETED:
        if (auto id = TakeMessagePayload<MSG_MOMENT_DELETED>(wParam); id && lParam == 1)
            m_feedPage.OnDeleted(*id);
        return 0;
    case MSG_MOMENT_LIKE_RESULT:
        // The payload isn't used here, but taking it releases it. The refresh then goes to the
        // moments windows, so they can show the new state of the like.
        TakeMessagePayload<MSG_MOMENT_LIKE_RESULT>(wParam);
        if (m_services.windows)
            m_services.windows->RefreshMomentsWindows();
        return 0;
    case MSG_MOMENTS_REFRESH: m_feedPage.Refresh(); return 0;
    case MSG_TASK: CNotifyUI::RunTaskMessage(wParam); return 0;
    case MSG_MOMENTS_START_PICTURE_DOWNLOADS: m_attachments.StartPictureDownloads(); return 0;
    default: handled = FALSE; return 0;
    }
}

// Replaces the whole text of the edit with the name and a colon, because everything is selected
// before the formatted prefix goes in. The text that belongs after it must be appended by the
// caller.
void CMomentsWnd::InsertNamePrefix(CRichEditEx* edit, int style, const std::string& name) {
    int size = 21;
    AdaptFontSize(size);
    edit->SetSel(0, -1);
    edit->SetTextEx(NamePrefixRtf(static_cast<NamePrefix>(style), name + ":", size),
                    ST_KEEPUNDO | ST_SELECTION);
}

void CMomentsWnd::UpdatePersonInfo(const stMemberSummary& member, CControlUI* item) {
    if (CControlUI* name = Sub(item, "PublisherName")) {
        name->SetText(member.name);
        name->SetToolTip(member.name);
    }
    if (CControlUI* avatar = Sub(item, "PublisherAvatar")) {
        // Without the organisation service the avatar keeps its picture and still gets the
        // tooltip.
        if (m_services.org)
            avatar->SetBkImage(m_services.org->MemberAvatarAttr(member, false));
        avatar->SetToolTip(member.name);
    }
}

// Brings a newly learned member into everything already shown: the rows of both lists, the
// prefixes of forwarded moments, the messages page and the header.
void CMomentsWnd::OnMemberSummary(const stMemberSummary& member) {
    VT_LOG_DEBUG("strUserData = " << member.jid);
    for (CContainerUI* list : {m_feedPage.List(), m_messagesPage.List()}) {
        for (int i = 0; list && i < list->GetCount(); ++i) {
            CControlUI* item = list->GetItemAt(i);
            if (CControlUI* avatar = Sub(item, "PublisherAvatar");
                avatar && avatar->GetUserData() == member.jid)
                UpdatePersonInfo(member, item);
            // a forwarded moment's author: the prefix is made again, the kept text stays
            CControlUI* forwarded = Sub(item, "TransferContentEdit");
            auto* text = static_cast<CRichEditEx*>(Sub(item, "momentRichedit"));
            if (forwarded && text && forwarded->IsVisible() && forwarded->GetUserData() == member.jid) {
                // The text without its prefix is kept in the user data. It is copied before the
                // edit is emptied, then appended again behind the new prefix.
                const std::string kept = text->GetUserData();
                text->SetText(std::string());
                InsertNamePrefix(text, static_cast<int>(NamePrefix::Forwarded), member.name);
                text->SetSel(-1, -1);
                text->AppendFaceText(kept, std::string(), true);
            }
        }
    }
    m_messagesPage.OnMemberSummary(member);
    const std::string headerJid = m_key.empty() ? OwnJid() : m_key;
    // A summary says less than a profile, so it doesn't overwrite a header that already has its
    // details.
    if (member.jid == headerJid && !m_feedPage.HasHeaderDetails())
        m_feedPage.UpdateHeader(nullptr, &member);
}

void CMomentsWnd::OnItemClick(TNotifyUI& msg, const std::string& name) {
    CControlUI* item = FindParentByName(msg.pSender, "MomentView");
    // Empty when the click lies outside a feed row, as for the buttons of a message row, which
    // carry their own ids.
    const std::string momentId = item ? item->GetUserData() : std::string();
    if (name == "PublisherAvatar") {
        m_feedPage.OnPublisherAvatar(msg.pSender->GetUserData());
    } else if (name == "MomentsAvatar" || name == "selfIconContainer") {
        if (!m_services.windows)
            return;
        // In the user's own window the avatar opens the window for the own jid. In a member's
        // window it opens that member's card.
        if (m_key.empty())
            m_services.windows->ShowMoments(OwnJid());
        else
            m_services.windows->ShowMemberCard(m_key.substr(0, m_key.find('@')), true);
    } else if ((name == "CommentBtn" || name == "TransmitBtn") && m_services.windows) {
        m_services.windows->ShowMomentsDetailsWnd(momentId, name == "TransmitBtn");
    } else if (name == "message_moment_btn" && m_services.windows) {
        // The id comes from the button, where InitMessageItem put it, since a message row has no
        // MomentView around it.
        m_services.windows->ShowMomentsDetailsWnd(msg.pSender->GetUserData(), false);
    } else if (name == "LikeOpt") {
        m_feedPage.OnLike(msg);
    } else if (name == "delBtn") {
        m_feedPage.OnDelete(msg.pSender->GetUserData());
    } else if (name == "richtextContentBtn" && m_services.windows) {
        // A tag of 1 means the user data names a group; otherwise it is opened as a page.
        if (msg.pSender->GetTag() == 1)
            m_services.windows->ShowSelfGroupDetailWnd(msg.pSender->GetUserData());
        else
            m_services.windows->OpenPage(msg.pSender->GetUserData());
    } else if (name == "OpenFile") {
        // A moment can have several files, so the file's own row is passed along with the moment
        // id.
        m_attachments.OpenAttachment(momentId, FindParentByName(msg.pSender, "MomentFile"));
    } else if (name == "SaveAsFile") {
        m_attachments.SaveAttachmentAs(momentId, FindParentByName(msg.pSender, "MomentFile"));
    } else if (name == "cancel") {
        m_attachments.CancelFileDownload(FindParentByName(msg.pSender, "MomentFile"), msg.pSender);
    } else if (name == "moments_pic") {
        m_attachments.ShowPictureViewer(msg.pSender);
    } else if (name == "momentMsgItem_sendBtn") {
        m_messagesPage.SendReply(msg.pSender);
    } else if (name == "msg_emoji") {
        OpenFaceChooser(msg.pSender, "msg_richEditContent");
    } else {
        // Clicks that no branch took go to the base class. That includes buttons whose branch
        // needs the windows service while there is none.
        WindowImplBase::OnClick(msg);
    }
}

// Faces and pasted text: the face chooser of the composer ("emoji") and of a message's reply input
// ("msg_emoji"), the face it hands back (WM_USER + 1) and the text the picture control pastes into
// the composer (WM_NOTIFY 0x800).

void CMomentsWnd::OpenFaceChooser(CControlUI* button, const char* targetName) {
    // Climbs three levels in all, the parent and two more. If the chain ends sooner, the holder is
    // null and the lookup below finds no target.
    CControlUI* holder = button->GetParent();
    for (int up = 0; holder && up < 2; ++up)
        holder = holder->GetParent();
    auto* target = dynamic_cast<CRichEditEx*>(Sub(holder, targetName));
    if (!target)
        return;
    target->SetFocus();
    // The target is remembered because the chosen face arrives in a later message, by which time
    // its row may have gone.
    m_faceTarget = target;
    // Created on first use and then kept, so both buttons share one chooser.
    if (!m_faceChooser)
        m_faceChooser = CFaceSelDlg::CreateFor(m_hWnd);
    // The size is set once the grid is known. Eight columns of 30 give a width of 252 with the 12
    // added.
    if (g_faceList.col > 0 && g_faceList.row > 0)
        ::SetWindowPos(m_faceChooser->GetHWND(), nullptr, 0, 0, g_faceList.col * g_faceList.itemWidth + 12,
                       g_faceList.row * g_faceList.itemHeight + 12,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT rc = button->GetPos();
    // The button's position is relative to the window, so it is converted to screen coordinates. A
    // button at 200, 400 gives the point 190, 425 before the conversion.
    POINT at{rc.left - 10, rc.top + 25};
    ClientToScreen(m_hWnd, &at);
    m_faceChooser->ShowAt(at);
}

// The remembered pointer is only compared with controls that exist now, not followed, because its
// row may have been removed. If it isn't found, the result is null.
CRichEditEx* CMomentsWnd::LiveFaceTarget() const {
    if (!m_faceTarget)
        return nullptr;
    if (m_faceTarget == Find("richEditContent"))
        return m_faceTarget;
    // a reply input goes with its message's row
    CContainerUI* messages = m_messagesPage.List();
    for (int i = 0; messages && i < messages->GetCount(); ++i)
        if (Sub(messages->GetItemAt(i), "msg_richEditContent") == m_faceTarget)
            return m_faceTarget;
    return nullptr;
}

void CMomentsWnd::InsertChosenFace() {
    CRichEditEx* target = LiveFaceTarget();
    // The face message may come when the target has gone or no face was chosen; then nothing is
    // inserted.
    if (!m_faceChooser || !target || m_faceChooser->GetSelFaceFile().empty())
        return;
    // a full text takes no face; the composer's counter follows its text
    if (Utf16Length(target->GetText()) >= kMaxMomentText)
        return;
    RichEditUI_InsertFace(target, m_faceChooser->GetSelFaceFile(), m_faceChooser->GetSelFaceId(),
                          m_faceChooser->GetSelFaceIndex(), TRUE);
    // The chooser had the focus, so it is given back for the user to go on typing.
    target->SetFocus();
}

// Returns false when the notification carries no pasted text for the composer, and true once it
// has been dealt with.
bool CMomentsWnd::InsertPastedText(LPARAM lParam) {
    auto* composer = dynamic_cast<CRichEditEx*>(Find("richEditContent"));
    const std::optional<std::string> text = PastedTextOf(lParam, composer);
    if (!text)
        return false;
    // Text containing "/c[" isn't appended, yet the paste still counts as taken.
    if (text->find("/c[") == std::string::npos)
        composer->AppendFaceText(*text, std::string(), true);
    return true;
}
