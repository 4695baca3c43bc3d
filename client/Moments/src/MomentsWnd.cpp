#include "Moments/MomentsWnd.h"
#include "MomentsShared.h"

#include <cstring>

#include <QTextEdit>

#include "Common/Age.h"
#include "Common/EasyThreadPoolMgr.h"
#include "Common/NotifyUI.h"
#include "Face/FaceSelDlg.h"
#include "Face/RichEditEx.h"
#include "LogFile/LogLine.h"
#include "MomentsLogic/MomentUploads.h"
#include "MomentsLogic/MomentsLayout.h"
#include "MomentsLogic/MomentsText.h"
#include "Records/MemberRecords.h"
#include "Records/MomentsMessage.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "Services/DocumentsService.h"
#include "Services/FileService.h"
#include "Services/MomentsService.h"
#include "Services/OrgService.h"
#include "WindowParts/WindowHelpers.h"
#include "dui/SelfDeletingWindow.h"
#include "utilix/TextMeasure.h"
#include "utilix/TimeUtil.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;
using namespace moments;

namespace {

constexpr char kLoading[] = "加载中...";
constexpr DWORD kQuotedColor = 0xFFF2F4F6;

}  // namespace

CMomentsWnd::CMomentsWnd(const std::string& key, const ClientServices& services)
    : WindowImplBase("VeltisMoments", "skin\\MomentsWnd.xml", true),
      m_key(key),
      m_services(services),
      m_prompt([](HWND owner, const std::string& text, const std::string& caption, uint32_t flags) {
          return NimbrelMessageBox(text, owner, caption, flags);
      }) {
    SetDesktop(nullptr, nullptr, nullptr);
    SetFilePicker(nullptr);
}

CMomentsWnd::~CMomentsWnd() = default;

HWND CMomentsWnd::Create() {
    HWND hwnd = CreateSelfDeleting(this, nullptr, "动态", 0x96C80000, WS_EX_APPWINDOW);
    if (hwnd) {
        CenterWindow();
        ShowWindow(true, true);
    }
    return hwnd;
}

CControlUI* CMomentsWnd::CreateControl(const std::string& className) {
    if (strcasecmp(className.c_str(), "RichEditEx") == 0)
        return new CRichEditEx();
    return nullptr;
}

CControlUI* CMomentsWnd::Sub(CControlUI* parent, const std::string& name) const {
    return parent ? m_PaintManager.FindSubControlByName(parent, name) : nullptr;
}

int CMomentsWnd::Ask(const std::string& text, uint32_t flags) {
    return m_prompt(m_hWnd, text, "提示", flags);
}

bool CMomentsWnd::CheckOnline() {
    if (m_services.account && m_services.account->IsOnline())
        return true;
    Ask(kOffline);
    return false;
}

std::string CMomentsWnd::OwnJid() const {
    std::string jid = m_services.account ? m_services.account->OwnJid() : std::string();
    return jid.substr(0, jid.find('/'));
}

std::shared_ptr<stMemberSummary> CMomentsWnd::Member(const std::string& jid) const {
    return m_services.org && !jid.empty() ? m_services.org->FindMember(jid.substr(0, jid.find('@')))
                                          : nullptr;
}

void CMomentsWnd::InitWindow() {
    VT_LOG_DEBUG("hWnd = 0x" << std::hex << reinterpret_cast<uintptr_t>(m_hWnd));
    SetIcon(107);
    if (auto* tabs = static_cast<CTabLayoutUI*>(Find("MomentsSwitch"))) {
        tabs->SelectItem(m_key.empty() ? 0 : 1);
        m_momentsList = static_cast<CContainerUI*>(Sub(tabs->GetItemAt(tabs->GetCurSel()), "MomentsList"));
    }
    m_messageList = static_cast<CContainerUI*>(Find("MessageList"));
    m_tabs = static_cast<CTabLayoutUI*>(Find("tabMoments"));
    m_badge = Find("newMessage");
    if (m_messageList && !m_messages.End())
        m_messageList->Add(NoMoreRow(kLoading));
    if (m_momentsList && !m_feed.End())
        m_momentsList->Add(NoMoreRow(kLoading));
    InitComposer();
    m_listenerKey = "MomentWnd_" + m_key;
    if (auto notify = CNotifyUI::GetInstance())
        notify->AddWnd(m_hWnd);
    SetTimer(m_hWnd, kStartTimer, 100);
}

void CMomentsWnd::OnFinalMessage(HWND hwnd) {
    for (UINT_PTR id : {kStartTimer, kFeedGuardTimer, kMessagesGuardTimer, kReplyResultTimer,
                        kForegroundTimer, kPublishWaitTimer, kPublishWatchTimer})
        KillTimer(hwnd, id);
    // the uploads still running are cancelled and waited for: a job ending later reaches nothing
    // of the window, and none calls the services, which may go with the sign-out
    if (m_pool)
        m_pool->StopWorkers();
    if (m_uploads)
        m_uploads->Detach();
    m_pool.reset();
    if (auto notify = CNotifyUI::GetInstance())
        notify->RemoveWnd(hwnd);
    WindowImplBase::OnFinalMessage(hwnd);
    delete this;
}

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

void CMomentsWnd::SetLoadingRowsTo(CContainerUI* list, const std::string& text) {
    if (!list)
        return;
    for (int i = 0; i < list->GetCount(); ++i) {
        CControlUI* label = Sub(list->GetItemAt(i), "noMoreMoment");
        if (label && label->GetText() == kLoading)
            label->SetText(text);
    }
}

void CMomentsWnd::OnTimer(UINT_PTR id) {
    switch (id) {
    case kStartTimer:
        KillTimer(m_hWnd, id);
        OnStart();
        break;
    case kFeedGuardTimer:
        KillTimer(m_hWnd, id);
        m_feed.EndRefresh();
        break;
    case kMessagesGuardTimer:
        KillTimer(m_hWnd, id);
        m_messages.EndRefresh();
        break;
    case kReplyResultTimer:
        if (m_replyOption && m_replyOption->IsSelected() && m_replyResult && m_replyResult->IsVisible()) {
            m_replyResult->SetVisible(false);
            CControlUI* tip = Sub(m_replyResult, "tip");
            if (tip && tip->GetText() == "回复成功") {
                m_replyOption->Selected(false);
                m_replyOption = nullptr;
            }
            KillTimer(m_hWnd, id);
        }
        break;
    case kForegroundTimer:
        KillTimer(m_hWnd, id);
        BringWindowToFront(m_hWnd);
        break;
    case kPublishWaitTimer: PublishIfReady(); break;
    case kPublishWatchTimer:
        if (!m_services.account || !m_services.account->IsOnline()) {
            Ask("网络异常，请稍后再试。");
            SetPublishing(false, true);
        }
        break;
    default: break;
    }
}

void CMomentsWnd::OnStart() {
    BringWindowToFront(m_hWnd);
    const std::string jid = m_key.empty() ? OwnJid() : m_key;
    if (m_services.org) {
        if (std::shared_ptr<stMemberSummary> member = Member(jid))
            UpdatePersonHeader(nullptr, member.get());
        m_services.org->GetMemberProfileAsync(m_hWnd, jid.substr(0, jid.find('@')));
    }
    auto* home = static_cast<COptionUI*>(Find("optHome"));
    if (home && home->IsSelected())
        RefreshMoments();
    if (m_key.empty() && m_services.moments)
        m_services.moments->QueryUnreadMessages(nullptr);
    if (m_key.empty())
        UpdateReceiverLabel();
}

void CMomentsWnd::Notify(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (msg.sType == DUI_MSGTYPE_SELECTCHANGED) {
        OnSelectChanged(msg);
        return;
    }
    if (msg.sType == DUI_MSGTYPE_SCROLL) {
        OnScroll(msg);
        return;
    }
    if (OnComposerNotify(msg, name))
        return;
    if (msg.sType == DUI_MSGTYPE_LINK) {
        if (m_services.windows && !msg.pSender->GetText().empty())
            m_services.windows->OpenPage(msg.pSender->GetText());
        return;
    }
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
        if (!option->IsSelected())
            return;
        if (m_tabs)
            m_tabs->SelectItem(name == "optHome" ? 0 : name == "optMessage" ? 1 : 2);
        if (name == "optHome") {
            RefreshMoments();
        } else if (name == "optMessage") {
            if (m_badge)
                m_badge->SetVisible(false);
            RefreshMessages();
            if (m_services.moments)
                m_services.moments->SetMessagesRead(m_hWnd);
        }
    } else if (name == "optReplyMessage") {
        OnReplyOption(option);
    } else if (name == "optReplyComment" && option->IsSelected() && m_services.windows) {
        m_services.windows->ShowMomentDetails(option->GetUserData(), false);
    }
}

void CMomentsWnd::OnScroll(TNotifyUI& msg) {
    auto* bar = dynamic_cast<CScrollBarUI*>(msg.pSender);
    CContainerUI* owner = bar ? bar->GetOwner() : nullptr;
    if (!owner || bar->IsHorizontal())
        return;
    const bool top = bar->GetScrollPos() == 0;
    const bool end = bar->GetScrollPos() >= bar->GetScrollRange();
    if (owner == m_momentsList) {
        if (top)
            RefreshMoments();
        else if (end)
            LoadOlderMoments();
    } else if (m_messageList && (owner == m_messageList || owner->GetParent() == m_messageList)) {
        if (top)
            RefreshMessages();
        else if (end)
            LoadOlderMessages();
    }
}

void CMomentsWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    if (name == "miniBtn") {
        ::SendMessage(m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (name == "closebtn") {
        CloseAsked();
    } else if (name == "cancelBtn") {
        Close(0);
    } else if (!OnComposerClick(msg, name)) {
        OnItemClick(msg, name);
    }
}

LRESULT CMomentsWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    handled = TRUE;
    switch (msg) {
    case WM_TIMER:
        OnTimer(wParam);
        handled = FALSE;
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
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
            if (profile->member->jid.empty() || profile->member->jid == jid)
                UpdatePersonHeader(profile->member.get(), nullptr);
        }
        return 0;
    case MSG_UPDATEAVATAR:
        if (auto avatar = TakeMessagePayload<MSG_UPDATEAVATAR>(wParam); avatar && !avatar->extra.empty()) {
            const std::string jid = avatar->ownerKey + "@z";
            const std::string image = "file='" + avatar->extra + "' corner='2,2,2,2'";
            for (CContainerUI* list : {m_momentsList, m_messageList})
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
            OnPictureCommand(msg, *text);
        return 0;
    }
    case MSG_SAME_ORG_RESULT:
        if (m_services.windows && !m_sameOrgMember.empty()) {
            if (wParam == 1)
                m_services.windows->ShowMoments(m_sameOrgMember + "@z");
            else
                m_services.windows->ShowMemberCard(m_sameOrgMember, true);
        }
        m_sameOrgMember.clear();
        return 0;
    case MSG_MOMENTS_PAGE: {
        auto list = TakeMessagePayload<MSG_MOMENTS_PAGE>(wParam);
        std::vector<stMoment> none;
        OnMomentsPage(static_cast<int>(lParam), list ? *list : none);
        ::PostMessage(m_hWnd, MSG_MOMENTS_START_PICTURE_DOWNLOADS, 0, 0);
        if (lParam >= 2) {
            KillTimer(m_hWnd, kFeedGuardTimer);
            m_feed.EndRefresh();
        }
        return 0;
    }
    case MSG_MOMENTS_UNREAD_COUNTS:
        OnUnreadCount(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case MSG_MOMENTS_PUBLISH_FILES:
    case MSG_SHARE_TO_MOMENTS: {
        auto request = msg == MSG_SHARE_TO_MOMENTS ? TakeMessagePayload<MSG_SHARE_TO_MOMENTS>(wParam)
                                                   : TakeMessagePayload<MSG_MOMENTS_PUBLISH_FILES>(wParam);
        if (request) {
            m_publishRequests.push_back(*request);
            if (request->share)
                OnShare(*request->share);
            else
                OnPublishFiles(*request);
        }
        return 0;
    }
    case MSG_MOMENTS_UPLOAD_FAILED:
        if (auto path = TakeMessagePayload<MSG_MOMENTS_UPLOAD_FAILED>(wParam))
            OnUploadFailed(*path, static_cast<int>(lParam));
        return 0;
    case MSG_MOMENT_PUBLISH_RESULT: OnPublishResult(wParam == 1); return 0;
    case MSG_MENU_SEND_FILE: OnSendFileMenu(wParam); return 0;
    case MSG_MENU_PUBLISH_MOMENT: OnVisibilityChoice(wParam); return 0;
    case MSG_MOMENT_MESSAGES_PAGE: {
        auto list = TakeMessagePayload<MSG_MOMENT_MESSAGES_PAGE>(wParam);
        std::vector<std::shared_ptr<CMomentsMessage>> none;
        OnMessagesPage(lParam != 0, list ? *list : none);
        ::PostMessage(m_hWnd, MSG_MOMENTS_START_PICTURE_DOWNLOADS, 0, 0);
        if (lParam != 0) {
            KillTimer(m_hWnd, kMessagesGuardTimer);
            m_messages.EndRefresh();
        }
        return 0;
    }
    case MSG_DOWNLOAD_COMPLETED:
        if (auto record = TakeMessagePayload<MSG_DOWNLOAD_COMPLETED>(wParam))
            OnDownloadFinished(*record);
        return 0;
    case MSG_TRANS_PROGRESS:
        if (auto report = TakeMessagePayload<MSG_TRANS_PROGRESS>(wParam))
            OnDownloadProgress(*report);
        return 0;
    case MSG_MOMENT_COMMENT_RESULT: {
        auto code = TakeMessagePayload<MSG_MOMENT_COMMENT_RESULT>(wParam);
        OnReplyResult(lParam == 1, code ? *code : std::string());
        return 0;
    }
    case MSG_MOMENT_DELETED:
        if (auto id = TakeMessagePayload<MSG_MOMENT_DELETED>(wParam); id && lParam == 1)
            if (CControlUI* item = FindMomentItem(*id))
                RemoveMomentItem(item);
        return 0;
    case MSG_MOMENT_LIKE_RESULT:
        TakeMessagePayload<MSG_MOMENT_LIKE_RESULT>(wParam);
        if (m_services.windows)
            m_services.windows->RefreshMomentsWindows();
        return 0;
    case MSG_MOMENTS_REFRESH: RefreshMoments(); return 0;
    case MSG_TASK: CNotifyUI::RunTaskMessage(wParam); return 0;
    case MSG_MOMENTS_START_PICTURE_DOWNLOADS: StartPictureDownloads(); return 0;
    default: handled = FALSE; return 0;
    }
}

// Feed

void CMomentsWnd::RefreshMoments() {
    if (!m_services.moments || !m_feed.BeginRefresh())
        return;
    SetTimer(m_hWnd, kFeedGuardTimer, kListGuardMs);
    m_services.moments->QueryMoments(m_hWnd, FirstMomentId(), true, m_key);
}

void CMomentsWnd::LoadOlderMoments() {
    if (!m_services.moments || !m_feed.BeginOlder(LastMomentId()))
        return;
    m_services.moments->QueryMoments(m_hWnd, LastMomentId(), false, m_key);
}

std::string CMomentsWnd::FirstMomentId() const {
    if (!m_momentsList)
        return std::string();
    for (int i = 0; i < m_momentsList->GetCount(); ++i)
        if (m_momentsList->GetItemAt(i)->GetName() == "MomentView")
            return m_momentsList->GetItemAt(i)->GetUserData();
    return std::string();
}

std::string CMomentsWnd::LastMomentId() const {
    if (!m_momentsList)
        return std::string();
    for (int i = m_momentsList->GetCount(); i-- > 0;)
        if (m_momentsList->GetItemAt(i)->GetName() == "MomentView")
            return m_momentsList->GetItemAt(i)->GetUserData();
    return std::string();
}

int CMomentsWnd::MomentItemCount() const {
    int n = 0;
    for (int i = 0; m_momentsList && i < m_momentsList->GetCount(); ++i)
        n += m_momentsList->GetItemAt(i)->GetName() == "MomentView";
    return n;
}

CControlUI* CMomentsWnd::FindMomentItem(const std::string& momentId) const {
    for (int i = 0; m_momentsList && i < m_momentsList->GetCount(); ++i) {
        CControlUI* item = m_momentsList->GetItemAt(i);
        if (item->GetName() == "MomentView" && item->GetUserData() == momentId)
            return item;
    }
    return nullptr;
}

void CMomentsWnd::OnMomentsPage(int kind, std::vector<stMoment>& list) {
    VT_LOG_DEBUG("Publisher = " << m_key << ",size = " << list.size() << ",wParam = " << kind);
    if (!m_momentsList)
        return;
    if (kind >= 2 && m_key.empty())
        if (auto notify = CNotifyUI::GetInstance())
            notify->PostToMainWnd<MSG_MOMENTS_PAGE>(std::make_unique<std::vector<stMoment>>(), kind);
    std::vector<std::string> shown;
    for (int i = 0; i < m_momentsList->GetCount(); ++i)
        if (m_momentsList->GetItemAt(i)->GetName() == "MomentView")
            shown.push_back(m_momentsList->GetItemAt(i)->GetUserData());
    const stListPlan plan = PlanMoments(m_feed, kind, list, shown);
    if (plan.clear)
        ClearMomentsList(false);
    for (const stListStep& step : plan.steps) {
        switch (step.step) {
        case ListStep::Append:
        case ListStep::InsertTop:
            if (CControlUI* item = BuildItem("skin\\moment_view_item.xml")) {
                if (step.step == ListStep::Append)
                    m_momentsList->Add(item);
                else
                    m_momentsList->AddAt(item, 0);
                InitMomentItem(item, list[step.record]);
            }
            break;
        case ListStep::Counters:
            if (CControlUI* item = FindMomentItem(step.id))
                SetCounters(item, list[step.record]);
            break;
        case ListStep::Remove:
            if (CControlUI* item = FindMomentItem(step.id))
                RemoveMomentItem(item);
            break;
        case ListStep::AppendNoMore: m_momentsList->Add(NoMoreRow("没有更多")); break;
        case ListStep::Withdrawn: break;
        }
    }
    if (plan.loadingToNoMore)
        SetLoadingRowsTo(m_momentsList, "没有更多");
}

void CMomentsWnd::SetCounters(CControlUI* item, const stMoment& moment) {
    if (auto* like = static_cast<COptionUI*>(Sub(item, "LikeOpt"))) {
        like->Selected(moment.myLike == 1, false);
        like->SetText(LikeButtonText(moment.likeCount));
        if (moment.likeCount >= 1)
            like->SetTag(static_cast<UINT_PTR>(moment.likeCount));
    }
    if (CControlUI* comment = Sub(item, "CommentBtn"))
        comment->SetText(CommentButtonText(moment.commentCount));
}

void CMomentsWnd::InitMomentItem(CControlUI* item, const stMoment& moment) {
    item->SetUserData(moment.momentId);
    if (CControlUI* avatar = Sub(item, "PublisherAvatar"))
        avatar->SetUserData(moment.publisherJid);
    std::shared_ptr<stMemberSummary> member = Member(moment.publisherJid);
    VT_LOG_DEBUG("strMomentId = " << moment.momentId << ",info = 0x" << member.get());
    if (member) {
        UpdatePersonInfo(*member, item);
    } else {
        if (CControlUI* avatar = Sub(item, "PublisherAvatar"))
            avatar->SetBkImage(m_services.org ? m_services.org->MemberAvatarAttr(stMemberSummary(), false)
                                              : "");
        if (CControlUI* name = Sub(item, "PublisherName"))
            name->SetText(kUnknownUser);
    }
    if (CControlUI* time = Sub(item, "momentCreateTime"))
        time->SetText(FormatMomentTime(moment.createTime, std::time(nullptr)));
    if (moment.publisherJid == OwnJid())
        if (CControlUI* del = Sub(item, "delBtn")) {
            del->SetVisible(true);
            del->SetUserData(moment.momentId);
        }
    if (CControlUI* comment = Sub(item, "CommentBtn"))
        comment->SetText(CommentButtonText(moment.commentCount));
    if (auto* like = static_cast<COptionUI*>(Sub(item, "LikeOpt")); like && moment.likeCount > 0) {
        like->SetText(LikeButtonText(moment.likeCount));
        like->SetTag(static_cast<UINT_PTR>(moment.likeCount));
        like->Selected(moment.myLike == 1, false);
    } else if (like) {
        like->SetText(LikeButtonText(0));
    }
    const stMomentContent content =
        m_services.moments ? m_services.moments->ReadContent(moment.content) : stMomentContent{};
    int height = 0;
    FillText(item, moment, content, &height);
    stMomentContent parts = content;
    FillPictures(item, parts, &height);
    FillFiles(item, parts, &height);
    FillLink(item, parts, &height);
    if (CControlUI* box = Sub(item, "moment_content")) {
        box->SetFixedHeight(height);
        // a forward quotes the moment it forwards below the forwarder's own words
        if (!moment.transferId.empty())
            box->SetBkColor(kQuotedColor);
    }
    int itemHeight = ItemHeight(height);
    if (!moment.transferId.empty())
        itemHeight += FillForwarded(item, moment) + 10;
    item->SetFixedHeight(itemHeight);
}

void CMomentsWnd::InsertNamePrefix(CRichEditEx* edit, int style, const std::string& name) {
    int size = 21;
    AdaptFontSize(size);
    edit->SetSel(0, -1);
    edit->SetTextEx(NamePrefixRtf(static_cast<NamePrefix>(style), name + ":", size),
                    ST_KEEPUNDO | ST_SELECTION);
}

void CMomentsWnd::FillText(CControlUI* item, const stMoment& moment, const stMomentContent& content,
                           int* height) {
    auto* edit = static_cast<CRichEditEx*>(Sub(item, "momentRichedit"));
    if (!edit)
        return;
    if (content.text.empty() && moment.transferId.empty()) {
        edit->SetVisible(false);
        return;
    }
    edit->SetAutoURLDetect(true);
    edit->SetEventMask(edit->GetEventMask() | ENM_LINK);
    edit->SetOleCallbackEx(m_hWnd);
    if (!moment.transferId.empty()) {
        std::shared_ptr<stMemberSummary> author = Member(moment.transferJid);
        InsertNamePrefix(edit, static_cast<int>(NamePrefix::Forwarded), author ? author->name : kUnknownUser);
        edit->SetUserData(content.text);
        // the quote's text lies on its box's colour
        if (QTextEdit* view = edit->GetTextEdit()) {
            QPalette palette = view->palette();
            palette.setColor(QPalette::Base, QColor::fromRgba(kQuotedColor));
            view->setPalette(palette);
        }
    }
    edit->SetSel(-1, -1);
    edit->AppendFaceText(content.text, std::string(), true);
    const int h = TextBoxHeight(edit->GetNaturalHeight(edit->GetFixedWidth()));
    edit->SetFixedHeight(h);
    *height += h;
}

void CMomentsWnd::FillPictures(CControlUI* item, const stMomentContent& content, int* height) {
    auto* tile = static_cast<CTileLayoutUI*>(Sub(item, "momentPics"));
    auto found = content.files.find(1);
    const int count = found == content.files.end() ? 0 : static_cast<int>(found->second.size());
    if (!tile)
        return;
    if (count == 0) {
        tile->SetVisible(false);
        tile->SetFixedHeight(0);
        return;
    }
    const stPictureTile shape = PictureTile(count);
    tile->SetVisible(true);
    if (shape.columns) {
        tile->SetItemSize(SIZE{shape.cell, shape.cell});
        tile->SetColumns(shape.columns);
    }
    tile->SetFixedHeight(shape.height);
    for (int i = 0; i < count && i < tile->GetCount(); ++i) {
        CControlUI* cell = tile->GetItemAt(i);
        const stMomentFile& picture = found->second[i];
        cell->SetUserData(picture.url);
        cell->SetFixedWidth(shape.cell);
        cell->SetFixedHeight(shape.cell);
        cell->SetVisible(true);
        ShowPicture(cell, picture.url, true, true);
    }
    *height += PictureBlockHeight(count);
}

void CMomentsWnd::FillFiles(CControlUI* item, const stMomentContent& content, int* height) {
    auto* list = static_cast<CContainerUI*>(Sub(item, "momentFileList"));
    auto found = content.files.find(2);
    const int count = found == content.files.end() ? 0 : static_cast<int>(found->second.size());
    if (!list)
        return;
    if (count == 0) {
        list->SetVisible(false);
        list->SetFixedHeight(0);
        return;
    }
    list->SetVisible(true);
    for (const stMomentFile& file : found->second) {
        CControlUI* row = BuildItem("skin\\moment_file_item.xml");
        if (!row)
            continue;
        list->Add(row);
        row->SetUserData(file.url);
        const std::string local =
            m_services.files ? m_services.files->GetAvatarPath(file.url) : std::string();
        if (CControlUI* open = Sub(row, "OpenFile"); open && !local.empty())
            open->SetUserData(local);
        if (CControlUI* size = Sub(row, "FileSize"))
            size->SetText(TransFileSize(file.fileSize));
        if (CControlUI* name = Sub(row, "FileName")) {
            name->SetText(file.fileName);
            name->SetToolTip(file.fileName);
        }
        if (CControlUI* icon = Sub(row, "FileIcon"); icon && m_services.documents)
            icon->SetBkImage(m_services.documents->FileIconImage(file.fileName));
    }
    list->SetFixedHeight(kFileRowHeight * count);
    *height += FileBlockHeight(count);
}

void CMomentsWnd::FillLink(CControlUI* item, const stMomentContent& content, int* height) {
    CControlUI* box = Sub(item, "viewLayout");
    if (!box)
        return;
    if (!content.richText) {
        box->SetVisible(false);
        box->SetFixedHeight(0);
        return;
    }
    const stMomentRichText& link = *content.richText;
    box->SetVisible(true);
    box->SetFixedHeight(kLinkBoxHeight);
    if (CControlUI* button = Sub(item, "richtextContentBtn")) {
        button->SetUserData(link.roomJid.empty() ? link.url : link.roomJid);
        button->SetTag(link.roomJid.empty() ? 0 : 1);
    }
    if (CControlUI* image = Sub(item, "richtext_image")) {
        if (link.iconUrl.empty()) {
            if (!link.roomJid.empty())
                image->SetBkImage("file='MUCRoomAvatar.png' source='0,0,90,90' ");
        } else {
            image->SetUserData(link.iconUrl);
            ShowPicture(image, link.iconUrl, false, true);
        }
    }
    if (CControlUI* title = Sub(item, "richtext_title"))
        title->SetText(link.title);
    if (CControlUI* abstract = Sub(item, "richtext_abstract"))
        abstract->SetText(link.roomJid.empty() ? link.abstract : "加入本群，更多精彩等你来!");
    *height += LinkBlockHeight(true);
}

int CMomentsWnd::FillForwarded(CControlUI* item, const stMoment& moment) {
    CControlUI* block = Sub(item, "TransferContent");
    auto* edit = static_cast<CRichEditEx*>(Sub(item, "TransferContentEdit"));
    if (!block || !edit)
        return 0;
    edit->SetAutoURLDetect(true);
    edit->SetEventMask(edit->GetEventMask() | ENM_LINK);
    edit->SetOleCallbackEx(m_hWnd);
    edit->AppendFaceText(moment.transferDetail.empty() ? "转发..." : moment.transferDetail, std::string(),
                         true);
    const int h = TextBoxHeight(edit->GetNaturalHeight(edit->GetFixedWidth()));
    edit->SetFixedHeight(h);
    edit->SetUserData(moment.transferJid);
    block->SetVisible(true);
    block->SetFixedHeight(h + 1);
    block->SetUserData(moment.transferId);
    return h + 1;
}

void CMomentsWnd::RemoveMomentItem(CControlUI* item) {
    if (CContainerUI* tile = static_cast<CContainerUI*>(Sub(item, "momentPics")))
        for (int i = 0; i < tile->GetCount(); ++i)
            m_feedWaiting.Forget(tile->GetItemAt(i));
    if (CControlUI* image = Sub(item, "richtext_image"))
        m_feedWaiting.Forget(image);
    m_momentsList->Remove(item);
}

void CMomentsWnd::ClearMomentsList(bool pagingToo) {
    m_feedWaiting.Clear();
    if (m_momentsList)
        m_momentsList->RemoveAll();
    if (pagingToo)
        m_feed.Cleared();
}

void CMomentsWnd::UpdatePersonInfo(const stMemberSummary& member, CControlUI* item) {
    if (CControlUI* name = Sub(item, "PublisherName")) {
        name->SetText(member.name);
        name->SetToolTip(member.name);
    }
    if (CControlUI* avatar = Sub(item, "PublisherAvatar")) {
        if (m_services.org)
            avatar->SetBkImage(m_services.org->MemberAvatarAttr(member, false));
        avatar->SetToolTip(member.name);
    }
}

void CMomentsWnd::OnMemberSummary(const stMemberSummary& member) {
    VT_LOG_DEBUG("strUserData = " << member.jid);
    for (CContainerUI* list : {m_momentsList, m_messageList}) {
        for (int i = 0; list && i < list->GetCount(); ++i) {
            CControlUI* item = list->GetItemAt(i);
            if (CControlUI* avatar = Sub(item, "PublisherAvatar");
                avatar && avatar->GetUserData() == member.jid)
                UpdatePersonInfo(member, item);
            // a forwarded moment's author: the prefix is made again, the kept text stays
            CControlUI* forwarded = Sub(item, "TransferContentEdit");
            auto* text = static_cast<CRichEditEx*>(Sub(item, "momentRichedit"));
            if (forwarded && text && forwarded->IsVisible() && forwarded->GetUserData() == member.jid) {
                const std::string kept = text->GetUserData();
                text->SetText(std::string());
                InsertNamePrefix(text, static_cast<int>(NamePrefix::Forwarded), member.name);
                text->SetSel(-1, -1);
                text->AppendFaceText(kept, std::string(), true);
            }
        }
    }
    // the addressee of a reply: "回复" and the name again, then the kept text
    for (int i = 0; m_messageList && i < m_messageList->GetCount(); ++i) {
        CControlUI* item = m_messageList->GetItemAt(i);
        auto* reply = static_cast<CRichEditEx*>(Sub(item, "richeditMessageContent"));
        CControlUI* to = Sub(item, "messageReplyTo");
        if (reply && to && to->GetUserData() == member.jid) {
            reply->SetText(std::string());
            reply->AppendFaceText("回复", std::string(), false);
            int size = 21;
            AdaptFontSize(size);
            reply->SetSel(-1, -1);
            reply->SetTextEx(NamePrefixRtf(NamePrefix::ReplyTo, member.name + ":", size),
                             ST_KEEPUNDO | ST_SELECTION);
            reply->SetSel(-1, -1);
            reply->AppendFaceText(reply->GetUserData(), std::string(), true);
        }
    }
    const std::string headerJid = m_key.empty() ? OwnJid() : m_key;
    if (member.jid == headerJid && !m_header)
        UpdatePersonHeader(nullptr, &member);
}

void CMomentsWnd::UpdatePersonHeader(const stMemberDetailInfo* detail, const stMemberSummary* summary) {
    auto* tabs = static_cast<CTabLayoutUI*>(Find("MomentsSwitch"));
    CControlUI* page = tabs ? tabs->GetItemAt(tabs->GetCurSel()) : nullptr;
    const stMemberSummary* member = detail ? detail : summary;
    if (!page || !member)
        return;
    if (detail)
        m_header = std::make_shared<stMemberDetailInfo>(*detail);
    if (CControlUI* avatar = Sub(page, "MomentsAvatar"); avatar && m_services.org)
        avatar->SetBkImage(m_services.org->MemberAvatarAttr(*member, false));
    if (CControlUI* name = Sub(page, "MomentsName")) {
        name->SetText(member->name);
        name->SetToolTip(member->name);
    }
    if (CControlUI* sex = Sub(page, "sex"))
        sex->SetBkImage(member->gender == 1 ? "file='info/male.png' source='0,0,20,19'"
                                            : "file='info/female.png' source='0,0,20,19'");
    if (!detail)
        return;
    if (CControlUI* age = Sub(page, "age"))
        age->SetText(std::to_string(GetAgeFromBirthday(detail->birthday)) + "岁");
    if (CControlUI* address = Sub(page, "address"); address && !detail->address.empty())
        address->SetText(HeaderAddress(detail->address));
}

void CMomentsWnd::OnItemClick(TNotifyUI& msg, const std::string& name) {
    CControlUI* item = FindParentByName(msg.pSender, "MomentView");
    const std::string momentId = item ? item->GetUserData() : std::string();
    if (name == "PublisherAvatar") {
        OnPublisherAvatar(msg.pSender->GetUserData());
    } else if (name == "MomentsAvatar" || name == "selfIconContainer") {
        if (!m_services.windows)
            return;
        if (m_key.empty())
            m_services.windows->ShowMoments(OwnJid());
        else
            m_services.windows->ShowMemberCard(m_key.substr(0, m_key.find('@')), true);
    } else if ((name == "CommentBtn" || name == "TransmitBtn") && m_services.windows) {
        m_services.windows->ShowMomentDetails(momentId, name == "TransmitBtn");
    } else if (name == "message_moment_btn" && m_services.windows) {
        m_services.windows->ShowMomentDetails(msg.pSender->GetUserData(), false);
    } else if (name == "LikeOpt") {
        OnLike(msg);
    } else if (name == "delBtn") {
        OnDelete(msg.pSender->GetUserData());
    } else if (name == "richtextContentBtn" && m_services.windows) {
        if (msg.pSender->GetTag() == 1)
            m_services.windows->ShowGroupCard(msg.pSender->GetUserData());
        else
            m_services.windows->OpenPage(msg.pSender->GetUserData());
    } else if (name == "OpenFile") {
        OpenAttachment(momentId, FindParentByName(msg.pSender, "MomentFile"));
    } else if (name == "SaveAsFile") {
        SaveAttachmentAs(momentId, FindParentByName(msg.pSender, "MomentFile"));
    } else if (name == "cancel") {
        CancelFileDownload(FindParentByName(msg.pSender, "MomentFile"), msg.pSender);
    } else if (name == "moments_pic") {
        ShowPictureViewer(msg.pSender);
    } else if (name == "momentMsgItem_sendBtn") {
        SendReply(msg.pSender);
    } else if (name == "msg_emoji") {
        OpenFaceChooser(msg.pSender, "msg_richEditContent");
    } else {
        WindowImplBase::OnClick(msg);
    }
}

void CMomentsWnd::OnPublisherAvatar(const std::string& jid) {
    if (!m_services.windows || jid.empty())
        return;
    const std::string own = OwnJid();
    const std::string user = jid.substr(0, jid.find('@'));
    if (jid == own || (m_services.org && m_services.org->IsContactId(user))) {
        m_services.windows->ShowMoments(jid);
        return;
    }
    if (m_services.org) {
        m_sameOrgMember = user;
        m_services.org->IsInSameOrgAsync(user, m_hWnd);
    }
}

void CMomentsWnd::OnLike(TNotifyUI& msg) {
    auto* like = static_cast<COptionUI*>(msg.pSender);
    CControlUI* item = FindParentByName(msg.pSender, "MomentView");
    if (!item)
        return;
    // the option has already taken the click's state
    const bool liked = like->IsSelected();
    if (!m_services.account || !m_services.account->IsOnline()) {
        like->Selected(!liked, false);
        Ask(kOffline);
        return;
    }
    if (m_services.moments)
        m_services.moments->SetLike(item->GetUserData(), liked, m_hWnd);
    if (m_services.windows)
        m_services.windows->RefreshMomentDetails(item->GetUserData());
}

void CMomentsWnd::OnDelete(const std::string& momentId) {
    if (Ask("确定要删除该条工作圈吗？", 1) != 1)
        return;
    if (!CheckOnline())
        return;
    if (m_services.moments)
        m_services.moments->DeleteMoment(momentId, m_hWnd);
}
