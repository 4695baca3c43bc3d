/*
 * Shows one moment in its own window, with its text, pictures, files, link, likes and comments,
 * and lets the user like, comment, reply or forward. InitWindow caches the controls and queries
 * the moment; the answers come back as window messages that HandleCustomMessage passes to the
 * methods that fill and lay out the areas. Successful actions query the moment again, and then
 * only likes and comments are rebuilt, because the header is filled once. Ids, jids and paths are
 * kept in the user data and tags of the controls. The object deletes itself in OnFinalMessage, so
 * it has to live on the heap.
 */
#include "Moments/MomentsDetailsWnd.h"
#include "MomentsShared.h"

#include <cstring>
#include <filesystem>

#include "Bodies/NormalBody.h"
#include "Common/AppFolders.h"
#include "Common/DownloadData.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Common/PictureUrl.h"
#include "Common/ClientText.h"
#include "Face/FaceSelDlg.h"
#include "Face/RichEditEx.h"
#include "Face/RichEditUtil.h"
#include "Moments/MomentComposer.h"
#include "Moments/MomentPictures.h"
#include "Moments/PublishMomentMenu.h"
#include "MomentsLogic/MomentDetails.h"
#include "MomentsLogic/MomentsLayout.h"
#include "MomentsLogic/MomentsText.h"
#include "Records/MemberRecords.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "Services/DocumentsService.h"
#include "Services/FileService.h"
#include "Services/MomentsService.h"
#include "Services/OrgService.h"
#include "WindowParts/WindowHelpers.h"
#include "dui/SelfDeletingWindow.h"
#include "utilix/FileUtil.h"
#include "utilix/StringUtil.h"
#include "utilix/TextMeasure.h"
#include "utilix/TimeUtil.h"
#include "utilix_ui/MessageBox.h"
#include "win/Time.h"

using namespace DuiLib;
using namespace moments;
namespace fs = std::filesystem;

namespace {

// Tells ShowImage how to treat a control: a picture is disabled until its download ends, and a
// link image is scaled to the control's width.
enum DownloadKind { kPicture = 1, kFile = 2, kLinkImage = 3 };

}  // namespace

CMomentsDetailsWnd::CMomentsDetailsWnd(const std::string& momentId, const ClientServices& services)
    : WindowImplBase("VeltisMomentsDetails", "skin\\MomentsDetailsWnd.xml", true),
      m_momentId(momentId),
      m_services(services),
      m_prompt([](HWND owner, const std::string& text, const std::string& caption, uint32_t flags) {
          return NimbrelMessageBox(text, owner, caption, flags);
      }) {
    // Installs the default actions at once, so the three callables are filled before a click can
    // use them.
    SetDesktop(nullptr, nullptr, nullptr);
}

CMomentsDetailsWnd::~CMomentsDetailsWnd() = default;

// Returns null when the window cannot be created. The size is set before centring, since
// CenterWindow works from the current size.
HWND CMomentsDetailsWnd::Create() {
    HWND hwnd = CreateSelfDeleting(this, nullptr, "动态详情", 0x10080000, 0x60000);
    if (hwnd) {
        ::MoveWindow(hwnd, 0, 0, 410, 660, FALSE);
        CenterWindow();
        ShowWindow(true, true);
    }
    return hwnd;
}

void CMomentsDetailsWnd::SetDesktop(CMomentsWnd::Desktop open, CMomentsWnd::Desktop showInFolder,
                                    CMomentsWnd::SavePath chooseSavePath) {
    // the moments window's desktop: the same opening, showing and save dialog
    m_open = open ? std::move(open) : CMomentAttachments::DefaultOpen();
    m_showInFolder = showInFolder ? std::move(showInFolder) : CMomentAttachments::DefaultShowInFolder();
    // The default dialog gets the address of m_hWnd, not its value, because the constructor runs
    // this before Create has made the window. SaveAttachmentAs calls m_chooseSavePath without
    // testing it, so it must not end up empty.
    m_chooseSavePath =
        chooseSavePath ? std::move(chooseSavePath) : CMomentAttachments::DefaultSavePath(&m_hWnd);
}

// Lets the skins name the RichEditEx class, ignoring case. The casts to CRichEditEx in this class
// rely on it, also for file rows and comment items, whose builders receive this window as
// callback.
CControlUI* CMomentsDetailsWnd::CreateControl(const std::string& className) {
    if (strcasecmp(className.c_str(), "RichEditEx") == 0)
        return new CRichEditEx();
    return nullptr;
}

// A null parent gives null, so lookups can be chained and only the last result needs a test.
CControlUI* CMomentsDetailsWnd::Sub(CControlUI* parent, const std::string& name) const {
    return parent ? m_PaintManager.FindSubControlByName(parent, name) : nullptr;
}

int CMomentsDetailsWnd::Ask(const std::string& text, uint32_t flags) {
    return m_prompt(m_hWnd, text, "提示", flags);
}

// Tells the user when offline, so callers simply return on false. A missing account service counts
// as offline.
bool CMomentsDetailsWnd::CheckOnline() {
    if (m_services.account && m_services.account->IsOnline())
        return true;
    Ask(kOffline);
    return false;
}

// Cuts the resource off, so "u1@z/pc" becomes "u1@z" and can be compared with the jids of comments
// and likes. Without a slash, find gives npos and the whole string remains.
std::string CMomentsDetailsWnd::OwnJid() const {
    std::string jid = m_services.account ? m_services.account->OwnJid() : std::string();
    return jid.substr(0, jid.find('/'));
}

// The organisation service is asked with the part before the "@". An unknown name becomes the
// default display name, which OnMemberSummary later recognises and replaces. Without the service
// the avatar string is left untouched.
std::string CMomentsDetailsWnd::MemberName(const std::string& jid, std::string* avatar) const {
    if (!m_services.org)
        return IOrgService::kDefaultDisplayName;
    std::string name = m_services.org->MemberNameAndAvatar(jid.substr(0, jid.find('@')), avatar, false);
    return name.empty() ? IOrgService::kDefaultDisplayName : name;
}

// Counts the first child too, which is not a liker. Loops over likers therefore start at 1, and a
// count of 1 means nobody is listed.
int CMomentsDetailsWnd::LikeItems() const { return m_likes ? m_likes->GetCount() : 0; }

int CMomentsDetailsWnd::CommentItems() const { return m_comments ? m_comments->GetCount() : 0; }

// Caches the controls, prepares the inputs, registers the window for notifications and only then
// sends the first query. The cached pointers may be null, which the other methods check.
void CMomentsDetailsWnd::InitWindow() {
    m_content = static_cast<CRichEditEx*>(Find("Content"));
    m_forwardInput = static_cast<CRichEditEx*>(Find("TransemitContentEdit"));
    m_replyInput = static_cast<CRichEditEx*>(Find("replyContentEdit"));
    m_pictures = static_cast<CContainerUI*>(Find("pics"));
    m_files = static_cast<CContainerUI*>(Find("files"));
    m_likes = static_cast<CContainerUI*>(Find("likeAvatar"));
    m_comments = static_cast<CContainerUI*>(Find("replyDetails"));
    m_tab = static_cast<CTabLayoutUI*>(Find("TransferCommentTab"));
    for (const char* name : {"TransmitRichEdit", "Content"})
        if (auto* edit = static_cast<CRichEditEx*>(Find(name))) {
            edit->SetAutoURLDetect(true);
            // Rich edit reports links only when ENM_LINK is in its event mask. It is added to the
            // existing mask so that other events keep coming.
            edit->SetEventMask(edit->GetEventMask() | ENM_LINK);
            edit->SetOleCallbackEx(m_hWnd);
        }
    for (CRichEditEx* input : {m_forwardInput, m_replyInput})
        if (input)
            input->SetOleCallbackEx(m_hWnd);
    if (m_forwardInput)
        SetInputText(m_forwardInput, kForwardPlaceholder, kPlaceholderColor);
    if (m_replyInput)
        SetInputText(m_replyInput, kReplyPlaceholder, kPlaceholderColor);
    // The same key goes with image downloads, file downloads and their cancellation, so it is made
    // before the query can lead to any of them.
    m_listenerKey = "MomentDetails_" + m_momentId;
    if (auto notify = m_services.notify)
        notify->AddWnd(m_hWnd);
    if (!m_momentId.empty() && m_services.moments)
        m_services.moments->QueryMomentDetail(m_momentId, m_hWnd, false);
}

// Timers and the notification entry go first, while the handle is still passed in. Nothing may
// touch a member after the delete.
void CMomentsDetailsWnd::OnFinalMessage(HWND hwnd) {
    KillTimer(hwnd, kCommentTipTimer);
    KillTimer(hwnd, kForwardTipTimer);
    if (auto notify = m_services.notify)
        notify->RemoveWnd(hwnd);
    WindowImplBase::OnFinalMessage(hwnd);
    delete this;
}

// Page 1 is the forward page and any other value means comments. The options are selected with
// false as second argument, so Notify does not run for this change.
void CMomentsDetailsWnd::SelectPage(int page) {
    if (!m_tab)
        return;
    m_tab->SelectItem(page == 1 ? 1 : 0);
    if (page == 1) {
        if (auto* option = static_cast<COptionUI*>(Find("transmitOpt")))
            option->Selected(true, false);
        m_tab->SetFixedHeight(kForwardTabHeight);
        if (CControlUI* area = Find("MyNameIsCommentArea")) {
            area->SetVisible(false);
            area->SetFixedHeight(0);
        }
    } else if (auto* option = static_cast<COptionUI*>(Find("CommemtReplyOpt"))) {
        option->Selected(true, false);
    }
}

void CMomentsDetailsWnd::Notify(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    // The placeholder is real text in the edit. It is removed on focus and put back when the edit
    // is left empty, and a text equal to the placeholder is treated as untouched.
    if ((msg.sType == DUI_MSGTYPE_SETFOCUS || msg.sType == DUI_MSGTYPE_KILLFOCUS) &&
        (name == "TransemitContentEdit" || name == "replyContentEdit")) {
        auto* edit = static_cast<CRichEditEx*>(msg.pSender);
        const std::string placeholder = name == "replyContentEdit" ? kReplyPlaceholder : kForwardPlaceholder;
        if (msg.sType == DUI_MSGTYPE_KILLFOCUS && edit->GetText().empty())
            SetInputText(edit, placeholder, kPlaceholderColor);
        else if (msg.sType == DUI_MSGTYPE_SETFOCUS && edit->GetText() == placeholder)
            SetInputText(edit, std::string(), kTextColor);
        return;
    }
    if (msg.sType == DUI_MSGTYPE_LINK) {
        if (m_services.windows && !msg.pSender->GetText().empty())
            m_services.windows->OpenPage(msg.pSender->GetText());
        return;
    }
    // The option that loses its selection reports a change as well, so only the one now selected
    // switches the page.
    if (msg.sType == DUI_MSGTYPE_SELECTCHANGED) {
        if (name == "CommemtReplyOpt" && static_cast<COptionUI*>(msg.pSender)->IsSelected())
            OnCommentPage();
        else if (name == "transmitOpt" && static_cast<COptionUI*>(msg.pSender)->IsSelected()) {
            SelectPage(1);
            LayoutContentArea();
        }
        return;
    }
    WindowImplBase::Notify(msg);
}

void CMomentsDetailsWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    if (name == "closebtn") {
        Close(0);
    } else if (name == "avatar") {
        if (m_services.windows && !msg.pSender->GetUserData().empty())
            m_services.windows->ShowMoments(msg.pSender->GetUserData());
    } else if (name == "LikerAvatar" || name == "CommentAvatar") {
        OnAvatarClick(msg.pSender->GetUserData());
    } else if (name == "richtextContentBtn" && m_services.windows) {
        // ShowLink sets the tag: 1 means the user data is a group's jid, 0 means it is a page
        // address.
        if (msg.pSender->GetTag() != 0)
            m_services.windows->ShowSelfGroupDetailWnd(msg.pSender->GetUserData());
        else
            m_services.windows->OpenPage(msg.pSender->GetUserData());
    } else if (name == "likeOpt" || name == "like") {
        OnLikeClick(static_cast<COptionUI*>(msg.pSender));
    } else if (name == "QueryMoreCommentBtn") {
        // The last shown comment is the cursor for the next page. The count test keeps the index
        // from becoming -1.
        if (CheckOnline() && CommentItems() > 0 && m_services.moments)
            m_services.moments->QueryComments(
                m_momentId, m_comments->GetItemAt(CommentItems() - 1)->GetUserData(), m_hWnd);
    } else if (name == "ConmemtReplyBtn") {
        OnReplyClick(msg.pSender->GetUserData());
    } else if (name == "sendBtn") {
        SendComment();
    } else if (name == "delReplyBtn") {
        DeleteComment(msg.pSender->GetUserData());
    } else if (name == "choiceSendee") {
        if (!CheckOnline())
            return;
        const RECT rc = msg.pSender->GetPos();
        POINT at{rc.left, rc.bottom + 1};
        ClientToScreen(m_hWnd, &at);
        (new CPublishMomentMenu(m_hWnd))->ShowAt(at.x, at.y);
    } else if (name == "TransmitBtn") {
        SendForward();
    } else if (name == "reply_emoji" || name == "transmit_emoji") {
        OpenFaceChooser(msg.pSender, name == "reply_emoji" ? m_replyInput : m_forwardInput);
    } else if (name == "moments_pic") {
        OnPictureClick(msg.pSender);
    } else if (name == "OpenFile") {
        OpenAttachment(FindParentByName(msg.pSender, "MomentFile"));
    } else if (name == "SaveAsFile") {
        SaveAttachmentAs(FindParentByName(msg.pSender, "MomentFile"));
    } else if (name == "cancel") {
        CancelFileDownload(FindParentByName(msg.pSender, "MomentFile"), msg.pSender);
    } else {
        WindowImplBase::OnClick(msg);
    }
}

// Entry point for timers, menu commands and service answers. Objects posted with a message are
// taken out of wParam by TakeMessagePayload and tested before use; a missing result code is
// treated as an empty one. Messages count as handled unless a case says otherwise, as the right
// button and unknown messages do.
LRESULT CMomentsDetailsWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    handled = TRUE;
    switch (msg) {
    case WM_TIMER: OnTimer(wParam); return 0;
    case CFaceSelDlg::kChosenMessage: InsertChosenFace(); return 0;
    case WM_NOTIFY: handled = InsertPastedText(lParam) ? TRUE : FALSE; return 0;
    case WM_RBUTTONUP:
        OpenPictureMenu(m_PaintManager, m_services.windows, m_hWnd,
                        POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        handled = FALSE;
        return 0;
    case MSG_MENU_SAVE_PICTURE_AS:
    case MSG_MENU_COPY_PICTURE: {
        auto text = msg == MSG_MENU_SAVE_PICTURE_AS ? TakeMessagePayload<MSG_MENU_SAVE_PICTURE_AS>(wParam)
                                                    : TakeMessagePayload<MSG_MENU_COPY_PICTURE>(wParam);
        if (text)
            RunPictureCommand(msg, *text, m_hWnd);
        return 0;
    }
    case MSG_MEMBER_SUMMARY:
        if (auto member = TakeMessagePayload<MSG_MEMBER_SUMMARY>(wParam))
            OnMemberSummary(*member);
        return 0;
    case MSG_UPDATEAVATAR:
        if (auto avatar = TakeMessagePayload<MSG_UPDATEAVATAR>(wParam); avatar && !avatar->extra.empty()) {
            // The key comes without a domain, so "@z" is added to match the jids stored in the
            // controls.
            const std::string jid = avatar->ownerKey + "@z";
            const std::string image = "file='" + avatar->extra + "' corner='2,2,2,2'";
            if (CControlUI* a = Find("avatar"); a && a->GetUserData() == jid)
                a->SetBkImage(image);
            for (int i = 1; i < LikeItems(); ++i)
                if (m_likes->GetItemAt(i)->GetUserData() == jid) {
                    // ShowLikes lists a member once, so the search can stop here. The comment loop
                    // below runs on, because one member can have several comments.
                    m_likes->GetItemAt(i)->SetBkImage(image);
                    break;
                }
            for (int i = 0; i < CommentItems(); ++i)
                if (CControlUI* a = Sub(m_comments->GetItemAt(i), "CommentAvatar");
                    a && a->GetUserData() == jid)
                    a->SetBkImage(image);
        }
        return 0;
    case MSG_SAME_ORG_RESULT:
        // Answers the question asked in OnAvatarClick. A result of 1 opens the member's moments,
        // anything else the member card, and the pending name is cleared so that a later answer
        // without a question does nothing.
        if (m_services.windows && !m_sameOrgMember.empty()) {
            if (wParam == 1)
                m_services.windows->ShowMoments(m_sameOrgMember + "@z");
            else
                m_services.windows->ShowMemberCard(m_sameOrgMember, true);
        }
        m_sameOrgMember.clear();
        return 0;
    case MSG_MOMENT_DETAIL:
        if (auto moment = TakeMessagePayload<MSG_MOMENT_DETAIL>(wParam)) {
            ShowMoment(*moment);
            LayoutContentArea();
            LayoutInteractionArea();
            // Set by OnCommentResult and cleared here, so one sent comment causes at most one
            // extra query. The count is meaningful only after ShowMoment has refilled the list.
            if (m_commented) {
                m_commented = false;
                // an own comment behind a full first page is fetched with the next ones
                if (CommentItems() >= 10 && m_services.moments)
                    m_services.moments->QueryComments(
                        m_momentId, m_comments->GetItemAt(CommentItems() - 1)->GetUserData(), m_hWnd);
            }
        }
        return 0;
    case MSG_MOMENT_COMMENTS:
        if (auto comments = TakeMessagePayload<MSG_MOMENT_COMMENTS>(wParam)) {
            // The order matters: the new items decide whether the area for more comments is
            // visible, and the layout adds height for that area.
            AddCommentItems(*comments);
            UpdateMoreCommentsArea();
            LayoutInteractionArea();
        }
        return 0;
    case MSG_MOMENT_DETAIL_SELECT_PAGE:
        SelectPage(static_cast<int>(wParam));
        LayoutInteractionArea();
        return 0;
    case MSG_MOMENT_COMMENT_RESULT: {
        auto code = TakeMessagePayload<MSG_MOMENT_COMMENT_RESULT>(wParam);
        OnCommentResult(lParam == 1, code ? *code : std::string());
        return 0;
    }
    case MSG_MOMENT_COMMENT_DELETED: {
        auto code = TakeMessagePayload<MSG_MOMENT_COMMENT_DELETED>(wParam);
        OnServiceResult(MomentAction::DeleteComment, lParam == 1, code ? *code : std::string());
        return 0;
    }
    case MSG_MOMENT_LIKE_RESULT: {
        auto code = TakeMessagePayload<MSG_MOMENT_LIKE_RESULT>(wParam);
        OnServiceResult(MomentAction::Like, lParam == 1, code ? *code : std::string());
        return 0;
    }
    case MSG_MOMENT_PUBLISH_RESULT: OnForwardResult(wParam != 0); return 0;
    case MSG_MENU_PUBLISH_MOMENT: OnVisibilityChoice(wParam); return 0;
    case MSG_DOWNLOAD_COMPLETED:
        if (auto record = TakeMessagePayload<MSG_DOWNLOAD_COMPLETED>(wParam))
            OnDownloadFinished(*record);
        return 0;
    case MSG_TRANS_PROGRESS:
        if (auto report = TakeMessagePayload<MSG_TRANS_PROGRESS>(wParam))
            ShowFileProgress(m_PaintManager, FindFileRow(report->key), *report);
        return 0;
    case MSG_TASK: CNotifyUI::RunTaskMessage(wParam); return 0;
    default: handled = FALSE; return 0;
    }
}

// Both timers are stopped on their first tick, so they act once. The tip text tells success from
// failure and must match what OnCommentResult and OnForwardResult write.
void CMomentsDetailsWnd::OnTimer(UINT_PTR id) {
    if (id == kCommentTipTimer) {
        KillTimer(m_hWnd, id);
        CControlUI* result = Find("moment_commentResult");
        CControlUI* tip = Sub(result, "tip");
        // The input is emptied only after a success; a failed comment stays there to be sent
        // again.
        if (tip && tip->GetText() == "评论成功" && m_replyInput)
            SetInputText(m_replyInput, std::string(), kTextColor);
        if (result)
            result->SetVisible(false);
    } else if (id == kForwardTipTimer) {
        KillTimer(m_hWnd, id);
        CControlUI* result = Find("moment_transmitResult");
        CControlUI* tip = Sub(result, "tip");
        if (tip && tip->GetText() == "转发成功")
            Close(1);
        else if (result)
            result->SetVisible(false);
    }
}

// The moment

void CMomentsDetailsWnd::ShowMoment(const stMoment& moment) {
    // The header and body are filled once. A later answer, for example after a like, goes straight
    // to ShowLikes; filling the body again would append the text, pictures and file rows a second
    // time.
    if (!m_headerShown) {
        m_momentId = moment.momentId;
        m_publisherJid = moment.publisherJid;
        std::string avatarAttr;
        const std::string name = MemberName(m_publisherJid, &avatarAttr);
        if (CControlUI* nick = Find("nickname")) {
            nick->SetText(name);
            nick->SetToolTip(name);
        }
        if (CControlUI* avatar = Find("avatar")) {
            avatar->SetBkImage(avatarAttr);
            avatar->SetUserData(m_publisherJid);
        }
        CControlUI* area = Find("TransmitArea");
        auto* forwarded = static_cast<CRichEditEx*>(Find("TransmitRichEdit"));
        // A transferId marks a forwarded moment: this area shows what the forwarder wrote, while
        // the original moment appears in the content edit.
        if (area && forwarded && !moment.transferId.empty()) {
            area->SetVisible(true);
            forwarded->AppendFaceText(
                moment.transferDetail.empty() ? kForwardPlaceholder : moment.transferDetail, std::string(),
                true);
            // The original author's jid is kept here so that OnMemberSummary can tell whose name
            // belongs in the prefix.
            forwarded->SetUserData(moment.transferJid);
            int height = forwarded->GetNaturalHeight(forwarded->GetFixedWidth());
            // Short text is raised to 26, so a measured 20 gives an edit of 26 and an area of 41,
            // while 40 gives 40 and 55.
            if (height < 25)
                height = 26;
            forwarded->SetFixedHeight(height);
            area->SetFixedHeight(height + 15);
        } else if (area) {
            area->SetVisible(false);
            area->SetFixedHeight(0);
        }
        const stMomentContent content =
            m_services.moments ? m_services.moments->ReadContent(moment.content) : stMomentContent{};
        ShowMomentBody(content, moment.transferId.empty() ? std::string() : moment.transferJid);
        if (CControlUI* time = Find("time"))
            time->SetText(FormatMomentTime(moment.createTime, std::time(nullptr)));
        m_headerShown = true;
    }
    ShowLikes(moment);
}

void CMomentsDetailsWnd::InsertAuthorPrefix(const std::string& name) {
    int size = 21;
    AdaptFontSize(size);
    // Selects the whole content, which the prefix then replaces. It must therefore run before the
    // body text is appended, and the caller has to make sure that m_content is not null.
    m_content->SetSel(0, -1);
    m_content->SetTextEx(NamePrefixRtf(NamePrefix::Forwarded, name + ":", size), ST_KEEPUNDO | ST_SELECTION);
}

// Order counts here: the author prefix first, then the text, and the height only when both are in.
// An empty authorJid means the moment is not a forwarded one and gets no prefix.
void CMomentsDetailsWnd::ShowMomentBody(const stMomentContent& content, const std::string& authorJid) {
    if (!m_content)
        return;
    if (!authorJid.empty()) {
        std::shared_ptr<stMemberSummary> author =
            m_services.org ? m_services.org->FindMember(authorJid.substr(0, authorJid.find('@'))) : nullptr;
        InsertAuthorPrefix(author ? author->name : kUnknownUser);
    }
    if (!content.text.empty()) {
        m_content->SetSel(-1, -1);
        m_content->AppendFaceText(content.text, std::string(), false);
        // kept for the prefix made again when the author's name arrives
        m_content->SetUserData(content.text);
    }
    // A forwarded moment without text still has its prefix, so the edit stays visible. It is
    // hidden only when neither is there.
    if (m_content->GetText().empty()) {
        m_content->SetVisible(false);
        m_content->SetFixedHeight(0);
    } else {
        m_content->SetVisible(true);
        m_content->SetFixedHeight(m_content->GetNaturalHeight(m_content->GetFixedWidth()));
    }
    // A section that is missing is passed on as an empty list, so that the matching area is still
    // updated.
    auto pictures = content.files.find(MomentSection::Pictures);
    ShowPictures(pictures == content.files.end() ? std::vector<stMomentFile>() : pictures->second);
    auto files = content.files.find(MomentSection::Files);
    ShowFiles(files == content.files.end() ? std::vector<stMomentFile>() : files->second);
    ShowLink(content.richText);
}

void CMomentsDetailsWnd::ShowPictures(const std::vector<stMomentFile>& pictures) {
    auto* grid = static_cast<CTileLayoutUI*>(m_pictures);
    if (!grid)
        return;
    // The number of pictures decides size, columns and height, and a height of 0 hides the grid.
    // Cells are 4 larger than the picture, so a picture of 80 sits in a cell of 84. With no
    // columns given, the grid keeps its own settings.
    const stDetailGrid shape = DetailPictureGrid(static_cast<int>(pictures.size()));
    if (shape.height == 0) {
        grid->SetVisible(false);
        grid->SetFixedHeight(0);
        return;
    }
    grid->SetVisible(true);
    grid->SetFixedHeight(shape.height);
    if (shape.columns) {
        grid->SetColumns(shape.columns);
        grid->SetItemSize(SIZE{shape.picture + 4, shape.picture + 4});
    }
    for (const stMomentFile& picture : pictures) {
        auto* button = new CButtonUI;
        button->SetName("moments_pic");
        button->SetUserData(picture.url);
        button->SetFixedWidth(shape.picture);
        button->SetFixedHeight(shape.picture);
        grid->Add(button);
        ShowImage(button, picture.url, kPicture);
    }
}

// Uses the local file when it exists on disk, otherwise shows a loading image and starts a
// download. The control's user data must already hold the address, because OnDownloadFinished
// finds its target by it.
void CMomentsDetailsWnd::ShowImage(CControlUI* control, const std::string& url, int kind) {
    const std::string local = m_services.files ? m_services.files->GetAvatarPath(url) : std::string();
    if (!local.empty() && fs::exists(local)) {
        SetImageWithDest(control, local, kind == kLinkImage ? control->GetFixedWidth() : 0,
                         kind == kLinkImage ? control->GetFixedWidth() : 0);
        return;
    }
    SetImageWithDest(control, kLoadingImage, 0, 0);
    // A picture cannot be clicked while only the loading image is there. OnDownloadFinished
    // enables it again after a success.
    if (kind == kPicture)
        control->SetEnabled(false);
    if (!m_services.files)
        return;
    stDownloadData record;
    record.url = url;
    record.target = GetImageDir();
    record.hwnd = m_hWnd;
    m_services.files->AddDownload(record, m_listenerKey);
}

void CMomentsDetailsWnd::ShowFiles(const std::vector<stMomentFile>& files) {
    if (!m_files)
        return;
    m_files->SetUserData(m_momentId);
    m_files->SetVisible(!files.empty());
    for (const stMomentFile& file : files) {
        CDialogBuilder builder;
        CControlUI* row = builder.Create("skin\\moment_file_item.xml", nullptr, this, &m_PaintManager);
        if (!row)
            continue;
        m_files->Add(row);
        // The address is the row's key: FindFileRow uses it for progress reports and finished
        // downloads.
        row->SetUserData(file.url);
        row->SetFixedHeight(60);
        // An empty path means the file has no known local copy. OpenAttachment then starts a
        // download instead of opening it.
        const std::string local =
            m_services.files ? m_services.files->GetAvatarPath(file.url) : std::string();
        if (CControlUI* open = Sub(row, "OpenFile"))
            open->SetUserData(local);
        if (CControlUI* save = Sub(row, "SaveAsFile"))
            save->SetUserData(file.url);
        if (CControlUI* size = Sub(row, "FileSize"))
            size->SetText(TransFileSize(file.fileSize));
        if (CControlUI* name = Sub(row, "FileName")) {
            name->SetText(file.fileName);
            name->SetToolTip(file.fileName);
        }
        if (CControlUI* icon = Sub(row, "FileIcon"); icon && m_services.documents)
            icon->SetBkImage(m_services.documents->FileIconImage(file.fileName));
    }
    // Uses the rows really added, so a row whose skin could not be built takes up no space.
    m_files->SetFixedHeight(DetailFileListHeight(m_files->GetCount()));
}

// A link leads either to a page or, when roomJid is set, to a group. The button's user data and
// tag are set together, since OnClick uses the tag to decide how to read the user data.
void CMomentsDetailsWnd::ShowLink(const std::shared_ptr<stMomentRichText>& link) {
    CControlUI* box = Find("viewLayout");
    if (!box)
        return;
    if (!link) {
        box->SetVisible(false);
        box->SetFixedHeight(0);
        return;
    }
    box->SetVisible(true);
    box->SetFixedHeight(kLinkBoxHeight);
    if (CControlUI* button = Find("richtextContentBtn")) {
        button->SetUserData(link->roomJid.empty() ? link->url : link->roomJid);
        button->SetTag(link->roomJid.empty() ? 0 : 1);
    }
    if (CControlUI* image = Find("richtext_image")) {
        // A group without an icon gets the stock group picture. An icon address is stored on the
        // control before ShowImage, so that the finished download can find it.
        if (link->iconUrl.empty() && !link->roomJid.empty()) {
            image->SetBkImage("file='MUCRoomAvatar.png' source='0,0,90,90' ");
        } else if (!link->iconUrl.empty()) {
            image->SetUserData(link->iconUrl);
            ShowImage(image, link->iconUrl, kLinkImage);
        }
    }
    if (CControlUI* title = Find("richtext_title"))
        title->SetText(link->title);
    if (CControlUI* abstract = Find("richtext_abstract"))
        abstract->SetText(link->roomJid.empty() ? link->abstract : "加入本群，更多精彩等你来!");
}

// Adds up the current heights, so the parts have to be filled first. Parts that are not found
// count as 0.
void CMomentsDetailsWnd::LayoutContentArea() {
    CControlUI* area = Find("ContentAreaLayout");
    if (!area)
        return;
    CControlUI* forwarded = Find("TransmitArea");
    CControlUI* link = Find("viewLayout");
    area->SetFixedHeight(DetailContentHeight(
        forwarded && forwarded->IsVisible() ? forwarded->GetFixedHeight() : 0,
        m_content ? m_content->GetFixedHeight() : 0, m_pictures ? m_pictures->GetFixedHeight() : 0,
        m_files ? m_files->GetFixedHeight() : 0, link ? link->GetFixedHeight() : 0));
}

// Late details of a member are written into each place that shows the same jid: header, liker,
// comments and author prefix. Avatars are replaced outright, but a name in a comment only while it
// is still the default one.
void CMomentsDetailsWnd::OnMemberSummary(const stMemberSummary& member) {
    const std::string avatar =
        m_services.org ? m_services.org->MemberAvatarAttr(member, false) : std::string();
    if (CControlUI* a = Find("avatar"); a && a->GetUserData() == member.jid) {
        a->SetBkImage(avatar);
        if (CControlUI* nick = Find("nickname")) {
            nick->SetText(member.name);
            nick->SetToolTip(member.name);
        }
    }
    for (int i = 1; i < LikeItems(); ++i)
        if (CControlUI* liker = m_likes->GetItemAt(i); liker->GetUserData() == member.jid) {
            liker->SetBkImage(avatar);
            liker->SetToolTip(member.name);
            break;
        }
    for (int i = 0; i < CommentItems(); ++i) {
        CControlUI* item = m_comments->GetItemAt(i);
        if (CControlUI* a = Sub(item, "CommentAvatar"); a && a->GetUserData() == member.jid) {
            a->SetBkImage(avatar);
            a->SetToolTip(member.name);
            if (CControlUI* name = Sub(item, "replymen");
                name && name->GetText() == IOrgService::kDefaultDisplayName)
                name->SetText(member.name);
        } else if (CControlUI* to = Sub(item, "replyedmen");
                   to && to->GetUserData() == member.jid &&
                   to->GetText() == IOrgService::kDefaultDisplayName) {
            to->SetText(member.name);
        }
    }
    // a forwarded moment's author: the prefix again, the kept text after it
    CControlUI* forwarded = Find("TransmitRichEdit");
    if (forwarded && forwarded->GetParent() && forwarded->GetParent()->IsVisible() &&
        forwarded->GetUserData() == member.jid && m_content) {
        // Copied out first, because the content is rebuilt from scratch: the prefix replaces what
        // is there and the kept text follows it.
        const std::string kept = m_content->GetUserData();
        m_content->SetText(std::string());
        InsertAuthorPrefix(member.name);
        m_content->SetSel(-1, -1);
        m_content->AppendFaceText(kept, std::string(), false);
    }
}

// Own and contacts' moments open at once. For others the organisation service is asked whether
// both share an organisation, and MSG_SAME_ORG_RESULT continues from there.
void CMomentsDetailsWnd::OnAvatarClick(const std::string& jid) {
    if (!m_services.windows || jid.empty())
        return;
    const std::string user = jid.substr(0, jid.find('@'));
    if (jid == OwnJid() || (m_services.org && m_services.org->IsContactId(user))) {
        m_services.windows->ShowMoments(jid);
        return;
    }
    if (m_services.org) {
        // Stored before the question goes out, since the answer itself carries only a number. A
        // second click replaces the name still waiting.
        m_sameOrgMember = user;
        m_services.org->IsInSameOrgAsync(user, m_hWnd);
    }
}

// Likes and comments

void CMomentsDetailsWnd::ShowLikes(const stMoment& moment) {
    // Brings the like row up to date and rebuilds the comment list. Likes are merged into the
    // existing row entry by entry, while comments are removed and added anew.
    auto* likeOpt = static_cast<COptionUI*>(Find("likeOpt"));
    auto* like = static_cast<COptionUI*>(Find("like"));
    if (likeOpt) {
        likeOpt->SetText(moment.likeCount < 1 ? "赞" : std::to_string(moment.likeCount));
        // The tag keeps the number because the label shows "赞" instead of 0. OnLikeClick counts on
        // from the tag.
        likeOpt->SetTag(static_cast<UINT_PTR>(moment.likeCount < 1 ? 0 : moment.likeCount));
    }
    const std::string own = OwnJid();
    if (moment.likeCount < 1) {
        for (COptionUI* o : {likeOpt, like})
            if (o)
                o->Selected(false, false);
        // Removes from index 1 until only the first child is left, which is not a liker and stays
        // for the next likes.
        while (m_likes && m_likes->GetCount() > 1)
            m_likes->RemoveAt(1);
    } else if (moment.likes && m_likes) {
        m_likes->SetVisible(true);
        for (const stMomentLikeEntry& entry : moment.likes->likes) {
            int found = -1;
            for (int i = 1; i < LikeItems() && found < 0; ++i)
                if (m_likes->GetItemAt(i)->GetUserData() == entry.jid)
                    found = i;
            // An op of -1 takes a like back: the avatar goes, and if it was the user's own like,
            // both like options are switched off without a notification.
            if (entry.op == -1) {
                if (found > 0)
                    m_likes->RemoveAt(found);
                if (entry.jid == own)
                    for (COptionUI* o : {likeOpt, like})
                        if (o)
                            o->Selected(false, false);
                continue;
            }
            if (entry.jid == own)
                for (COptionUI* o : {likeOpt, like})
                    if (o)
                        o->Selected(true, false);
            // Already listed, so a repeated answer does not add the avatar twice.
            if (found > 0)
                continue;
            auto* liker = new CButtonUI;
            liker->SetName("LikerAvatar");
            liker->SetAttribute("width", "30");
            liker->SetAttribute("height", "30");
            liker->SetAttribute("bordersize", "0");
            liker->SetAttribute("borderround", "2,2");
            liker->SetUserData(entry.jid);
            std::string avatar;
            liker->SetToolTip(MemberName(entry.jid, &avatar));
            liker->SetBkImage(avatar);
            m_likes->Add(liker);
        }
    }
    if (m_likes) {
        // Calculated after the merge, so the row is hidden or sized by what is really left in it.
        const int height = LikesRowHeight(LikeItems());
        m_likes->SetVisible(height > 0);
        m_likes->SetFixedHeight(height);
    }
    if (m_comments)
        m_comments->RemoveAll();
    if (CControlUI* option = Find("CommemtReplyOpt")) {
        option->SetText(moment.commentCount < 1 ? "评论" : std::to_string(moment.commentCount));
        // The total from the service, which may exceed the comments loaded. UpdateMoreCommentsArea
        // compares the two.
        option->SetTag(static_cast<UINT_PTR>(moment.commentCount < 1 ? 0 : moment.commentCount));
    }
    if (moment.commentCount > 0) {
        if (moment.comments && m_comments) {
            m_comments->SetVisible(true);
            AddCommentItems(*moment.comments);
            if (CControlUI* separator = Find("MyNameIsSeparate"))
                separator->SetVisible(LikeItems() > 1 && CommentItems() > 0);
        }
        UpdateMoreCommentsArea();
    }
}

// Appends comments to the list, or removes one when its op is -1. It does not look for duplicates,
// so a full refresh has to empty the list first, as ShowLikes does.
void CMomentsDetailsWnd::AddCommentItems(const MomentCommentList& comments) {
    if (!m_comments)
        return;
    const std::string own = OwnJid();
    for (const stMomentComment& comment : comments) {
        if (comment.op == -1) {
            for (int i = 0; i < CommentItems(); ++i)
                if (m_comments->GetItemAt(i)->GetUserData() == comment.commentId) {
                    m_comments->RemoveAt(i);
                    break;
                }
            continue;
        }
        CDialogBuilder builder;
        CControlUI* built =
            builder.Create("skin\\moment_detailscomment_item.xml", nullptr, this, &m_PaintManager);
        // An item of another type has not been added to the list, so nothing else owns it and it
        // is deleted here. The loop ends, because the same skin would fail for the remaining
        // comments too.
        auto* item = dynamic_cast<CListContainerElementUI*>(built);
        if (!item) {
            delete built;
            break;
        }
        m_comments->Add(item);
        // The id is stored twice: as user data for removal and as paging cursor, and as name so
        // that OnReplyClick can find the item by it.
        item->SetUserData(comment.commentId);
        item->SetName(comment.commentId);
        std::string avatar;
        const std::string name = MemberName(comment.commentJid, &avatar);
        if (CControlUI* a = Sub(item, "CommentAvatar")) {
            a->SetUserData(comment.commentJid);
            a->SetBkImage(avatar);
            a->SetToolTip(name);
        }
        if (CControlUI* men = Sub(item, "replymen")) {
            men->SetText(name);
            men->SetUserData(comment.commentJid);
        }
        // A parent comment means this is a reply, so the addressee is shown as well. The jid is
        // kept with the name so that a default name can be replaced later.
        if (!comment.parentCommentId.empty()) {
            if (CControlUI* to = Sub(item, "replyedmen")) {
                to->SetText(MemberName(comment.toJid, nullptr));
                to->SetUserData(comment.toJid);
                to->SetVisible(true);
            }
            if (CControlUI* separate = Sub(item, "separate"))
                separate->SetVisible(true);
        }
        if (CControlUI* reply = Sub(item, "ConmemtReplyBtn"))
            reply->SetUserData(comment.commentId);
        // Only the user's own comments get a delete button.
        if (comment.commentJid == own) {
            if (CControlUI* del = Sub(item, "delReplyBtn")) {
                del->SetVisible(true);
                del->SetUserData(comment.commentId);
            }
            if (CControlUI* line = Sub(item, "line_separate"))
                line->SetVisible(true);
        }
        // Stands in when the item has no text control. A text of 36 gives an item of 86, and
        // without the control it is 70.
        int height = 20;
        if (auto* details = static_cast<CRichEditEx*>(Sub(item, "details"))) {
            details->SetAutoURLDetect(true);
            details->SetEventMask(details->GetEventMask() | ENM_LINK);
            details->SetOleCallbackEx(m_hWnd);
            details->AppendFaceText(comment.content, std::string(), true);
            height = details->GetNaturalHeight(details->GetFixedWidth());
            details->SetFixedHeight(height);
        }
        if (CControlUI* time = Sub(item, "time"))
            time->SetText(FormatMomentTime(comment.createTime, std::time(nullptr)));
        item->SetFixedHeight(height + 50);
    }
}

// With 10 items loaded and a total of 25 the area is shown; at 25 of 25 it disappears.
void CMomentsDetailsWnd::UpdateMoreCommentsArea() {
    CControlUI* option = Find("CommemtReplyOpt");
    if (CControlUI* more = Find("QueryMoreCommentArea"); more && option)
        more->SetVisible(CommentItems() < static_cast<int>(option->GetTag()));
}

// Sizes the comment page from its content, so it has to run after any change to likes, comments or
// the area for more of them. The forward page has a fixed height.
void CMomentsDetailsWnd::LayoutInteractionArea() {
    if (!m_tab)
        return;
    if (m_tab->GetCurSel() == 1) {
        m_tab->SetFixedHeight(kForwardTabHeight);
        return;
    }
    const int likes = LikesRowHeight(LikeItems());
    if (m_likes)
        m_likes->SetFixedHeight(likes);
    // Two comments of 86 and 70 give a sum of 156 and a list height of 158. A visible area for
    // more comments adds another 28 to the tab.
    int sum = 0;
    for (int i = 0; i < CommentItems(); ++i)
        if (m_comments->GetItemAt(i)->IsVisible())
            sum += m_comments->GetItemAt(i)->GetFixedHeight();
    if (m_comments)
        m_comments->SetFixedHeight(sum + 2);
    CControlUI* more = Find("QueryMoreCommentArea");
    m_tab->SetFixedHeight(CommentTabHeight(likes, sum) + (more && more->IsVisible() ? 28 : 0));
}

void CMomentsDetailsWnd::OnLikeClick(COptionUI* clicked) {
    auto* likeOpt = static_cast<COptionUI*>(Find("likeOpt"));
    auto* like = static_cast<COptionUI*>(Find("like"));
    if (!likeOpt)
        return;
    // the click comes before the option changes itself
    const bool liked = !likeOpt->IsSelected();
    if (!m_services.account || !m_services.account->IsOnline()) {
        Ask(kOffline);
        // The option still switches itself after this handler. Setting it to the new state now
        // makes that switch bring it back: an unliked option is selected here and then deselected
        // again.
        clicked->Selected(liked, false);
        return;
    }
    // Count and label change at once, before the service has answered. A success later queries the
    // moment again and replaces them with its numbers.
    const stLikeState state = LikeAfterClick(static_cast<int>(likeOpt->GetTag()), liked);
    likeOpt->SetTag(static_cast<UINT_PTR>(state.count));
    likeOpt->SetText(state.text);
    // There are two like options and the clicked one switches by itself, so only the other is set
    // here, without raising a notification.
    COptionUI* other = clicked == likeOpt ? like : likeOpt;
    if (other)
        other->Selected(liked, false);
    if (m_services.moments)
        m_services.moments->SetLike(m_momentId, liked, m_hWnd);
}

// Puts the comment page back to commenting on the moment itself: no parent comment, the publisher
// as addressee and no reply prefix. It also brings back the area that SelectPage hides for the
// forward page.
void CMomentsDetailsWnd::OnCommentPage() {
    if (m_replyInput)
        m_replyInput->SetUserData(std::string());
    if (CControlUI* send = Find("sendBtn"))
        send->SetUserData(m_publisherJid);
    m_replyPrefix.clear();
    if (m_tab)
        m_tab->SelectItem(0);
    if (m_replyInput)
        SetInputText(m_replyInput, kReplyPlaceholder, kPlaceholderColor);
    if (CControlUI* area = Find("MyNameIsCommentArea")) {
        area->SetVisible(true);
        area->SetFixedHeight(kCommentAreaHeight);
    }
    LayoutInteractionArea();
}

// Prepares the input for an answer to one comment. SendComment later takes the parent id from the
// input's user data and the addressee from the send button, so both have to be set together.
void CMomentsDetailsWnd::OnReplyClick(const std::string& commentId) {
    CControlUI* item = m_comments ? m_PaintManager.FindSubControlByName(m_comments, commentId) : nullptr;
    CControlUI* men = Sub(item, "replymen");
    if (!item || !men || !m_replyInput)
        return;
    // Kept so that SendComment can separate the prompt from the user's own text.
    m_replyPrefix = ReplyPrompt(men->GetText());
    int size = 21;
    AdaptFontSize(size);
    m_replyInput->SetText(std::string());
    m_replyInput->SetTextEx(NamePrefixRtf(NamePrefix::ReplyPrompt, m_replyPrefix, size),
                            ST_KEEPUNDO | ST_SELECTION);
    m_replyInput->SetUserData(item->GetUserData());
    if (CControlUI* send = Find("sendBtn"))
        send->SetUserData(men->GetUserData());
    m_replyInput->SetFocus();
}

void CMomentsDetailsWnd::SendComment() {
    if (!m_replyInput || !CheckOnline())
        return;
    // The prefix takes part in the check, since the input also contains the reply prompt. A
    // refusal is the text to show, and nothing is sent.
    if (auto refusal = CommentRefusal(m_replyInput->GetText(), m_replyPrefix)) {
        Ask(*refusal);
        return;
    }
    stMomentComment comment;
    comment.momentId = m_momentId;
    comment.parentCommentId = m_replyInput->GetUserData();
    CControlUI* send = Find("sendBtn");
    // Falls back to the publisher when no addressee is stored, as when no option or reply was
    // chosen since the window opened.
    comment.toJid = send && !send->GetUserData().empty() ? send->GetUserData() : m_publisherJid;
    comment.content = CommentToSend(CMomentsWnd::TypedText(m_replyInput), m_replyPrefix);
    if (m_services.moments)
        m_services.moments->SendComment(comment, m_hWnd);
}

void CMomentsDetailsWnd::DeleteComment(const std::string& commentId) {
    if (!CheckOnline())
        return;
    // Only an answer of 1 deletes. The item stays in the list until the service confirms and the
    // moment is queried again.
    if (Ask("确定要删除该条评论吗？", 1) == 1 && m_services.moments)
        m_services.moments->DeleteComment(m_momentId, commentId, m_hWnd);
}

void CMomentsDetailsWnd::OnCommentResult(bool ok, const std::string& code) {
    CControlUI* result = Find("moment_commentResult");
    CControlUI* tip = Sub(result, "tip");
    if (result)
        result->SetVisible(true);
    if (ok) {
        if (tip)
            tip->SetText("评论成功");
        // Set before the query, so that the handler of its answer knows an own comment may lie
        // beyond the first page.
        m_commented = true;
        if (m_services.moments)
            m_services.moments->QueryMomentDetail(m_momentId, m_hWnd, true);
        if (m_services.windows)
            m_services.windows->RefreshMomentsWindows();
    } else if (auto box = FailedResultBox(MomentAction::Comment, code)) {
        // Emptied so that an earlier success text cannot remain, which would make OnTimer clear
        // the input after a failure.
        if (tip)
            tip->SetText(std::string());
        Ask(*box);
    } else if (tip) {
        tip->SetText("评论失败");
    }
    SetTimer(m_hWnd, kCommentTipTimer, 1000);
}

// Common end of liking and deleting a comment. Success reloads the moment and the other moments
// windows; a failure shows a box only if there is one for this code.
void CMomentsDetailsWnd::OnServiceResult(MomentAction action, bool ok, const std::string& code) {
    if (!ok) {
        if (auto box = FailedResultBox(action, code))
            Ask(*box);
        return;
    }
    if (m_services.moments)
        m_services.moments->QueryMomentDetail(m_momentId, m_hWnd, true);
    if (m_services.windows)
        m_services.windows->RefreshMomentsWindows();
}

// Forward

void CMomentsDetailsWnd::OnVisibilityChoice(WPARAM choice) {
    // Choice 0 makes the forward visible to everyone, 1 opens the receiver dialog, and other
    // values are ignored.
    if (choice == 0) {
        m_visibility.ChooseEveryone();
        if (CControlUI* button = Find("choiceSendee"))
            button->SetText(m_visibility.Label(m_services.org));
        return;
    }
    if (choice != 1 || !m_services.windows)
        return;
    // The button label changes only in the callback, after receivers were picked. If the selection
    // still means everyone, the label stays as it is.
    CMomentComposer::ChooseReceivers(m_services, m_hWnd, m_visibility, m_alive, [this] {
        if (m_visibility.Everyone())
            return;
        if (CControlUI* button = Find("choiceSendee"))
            button->SetText(m_visibility.Label(m_services.org));
    });
}

void CMomentsDetailsWnd::SendForward() {
    if (!m_forwardInput || !CheckOnline())
        return;
    // The placeholder is ordinary text in the edit and would otherwise be sent as the user's own
    // words.
    if (m_forwardInput->GetText() == kForwardPlaceholder)
        m_forwardInput->SetText(std::string());
    if (auto error = TextLengthError(m_forwardInput->GetText())) {
        Ask(*error);
        return;
    }
    stMomentPublish publish;
    publish.transferId = m_momentId;
    publish.transferJid = m_publisherJid;
    publish.transferDetail = CMomentsWnd::TypedText(m_forwardInput);
    CleanXmlText(publish.transferDetail);
    // Receivers are built at the moment of sending from the current choice, with an empty
    // department list when there is no organisation service.
    publish.receivers = m_visibility.Build(
        m_services.org ? m_services.org->RootDepartments() : std::vector<std::shared_ptr<stDepartment>>(),
        OwnJid());
    if (m_services.moments)
        m_services.moments->SendMomentIq(publish, m_hWnd);
}

// The tip written here decides what OnTimer does a second later: close the window after a success,
// or just hide the result.
void CMomentsDetailsWnd::OnForwardResult(bool ok) {
    CControlUI* result = Find("moment_transmitResult");
    if (result)
        result->SetVisible(true);
    if (ok && m_services.windows)
        m_services.windows->RefreshMomentsWindows();
    if (CControlUI* tip = Sub(result, "tip"))
        tip->SetText(ok ? "转发成功" : "转发失败");
    SetTimer(m_hWnd, kForwardTipTimer, 1000);
}

// Pictures and files

void CMomentsDetailsWnd::OnPictureClick(CControlUI* picture) {
    if (!m_pictures || !m_services.windows)
        return;
    std::string current;
    // Collects the pictures of the grid for the viewer and sets current to the one that was
    // clicked.
    std::vector<std::string> list = PictureViewerList(m_pictures, picture, m_services.files, &current);
    m_services.windows->ShowImage(list, current);
}

CControlUI* CMomentsDetailsWnd::FindFileRow(const std::string& url) const {
    for (int i = 0; m_files && i < m_files->GetCount(); ++i)
        if (m_files->GetItemAt(i)->GetUserData() == url)
            return m_files->GetItemAt(i);
    return nullptr;
}

// A stored local path is opened directly, also when offline. Otherwise the file is downloaded with
// an empty target, that is without a place chosen by the user.
void CMomentsDetailsWnd::OpenAttachment(CControlUI* row) {
    if (!row)
        return;
    CControlUI* open = Sub(row, "OpenFile");
    if (open && !open->GetUserData().empty()) {
        OpenLocalFile(open->GetUserData());
        return;
    }
    if (CheckOnline())
        StartFileDownload(row, std::string());
}

void CMomentsDetailsWnd::SaveAttachmentAs(CControlUI* row) {
    if (!row)
        return;
    CControlUI* open = Sub(row, "OpenFile");
    const std::string local = open ? open->GetUserData() : std::string();
    CControlUI* name = Sub(row, "FileName");
    // Serves as the suggestion and then receives the user's choice: the local path if there is
    // one, else the shown file name. A false result ends the save.
    std::string path = !local.empty() ? local : name ? name->GetText() : std::string();
    if (!m_chooseSavePath(path))
        return;
    // With a local copy no connection is needed, so this comes before the online check.
    if (IsExistingFile(local)) {
        // a copy: the downloaded file stays where "OpenFile" and the documents find it
        if (const std::string failed = SaveFileCopy(local, path); !failed.empty())
            Ask(failed);
        return;
    }
    if (!CheckOnline())
        return;
    // Sets this download apart from one begun by OpenAttachment, which leaves the tag alone.
    row->SetTag(1);
    StartFileDownload(row, SaveAsTarget(path));
}

void CMomentsDetailsWnd::StartFileDownload(CControlUI* row, const std::string& target) {
    StartRowDownload(m_PaintManager, m_services.files, row, m_hWnd, target, m_listenerKey);
}

void CMomentsDetailsWnd::CancelFileDownload(CControlUI* row, CControlUI* cancel) {
    // Window and listener key must be the ones used at the start, since they go along with both
    // requests.
    if (row)
        StopRowDownload(m_PaintManager, m_services.files, row, cancel, m_hWnd, m_listenerKey);
}

void CMomentsDetailsWnd::OpenLocalFile(const std::string& path) {
    const std::string failure = OpenOrShowFile(path, m_services.documents, m_open, m_showInFolder);
    if (!failure.empty())
        Ask(failure);
}

// Ends a download of either kind. Without progress data it is an image for the grid or the link,
// otherwise a file with its own row. A failed image is replaced by the failure picture.
void CMomentsDetailsWnd::OnDownloadFinished(const stDownloadData& record) {
    const bool ok = record.result == 0;
    const std::string file = ok ? record.localPath : kFailedImage;
    if (!record.progress) {
        // Records the local path, so that ShowImage finds the file next time and needs no second
        // download.
        if (ok && m_services.files)
            m_services.files->SetAvatarPath(record.url, record.localPath, false);
        for (int i = 0; m_pictures && i < m_pictures->GetCount(); ++i)
            if (CControlUI* picture = m_pictures->GetItemAt(i); picture->GetUserData() == record.url) {
                // The loop runs on after a match, because the same address can appear in several
                // pictures. A failed one stays disabled.
                SetImageWithDest(picture, file, 0, 0);
                picture->SetEnabled(ok);
            }
        if (CControlUI* image = Find("richtext_image"); image && image->GetUserData() == record.url)
            SetImageWithDest(image, file, 0, 0);
        return;
    }
    CControlUI* row = FindFileRow(record.url);
    if (!row)
        return;
    CControlUI* avatar = Find("avatar");
    // The avatar's user data supplies the publisher's jid; without that control the documents
    // service is passed as null. The row's tip is cleared only when the call returns true.
    if (!FinishRowDownload(
            m_PaintManager, row, record, [this](const std::string& path) { OpenLocalFile(path); },
            avatar ? m_services.documents : nullptr, avatar ? avatar->GetUserData() : "", m_momentId,
            OwnJid()))
        return;
    if (CControlUI* tip = Sub(row, "tip"))
        tip->SetText(std::string());
}

// Faces and pasted text

void CMomentsDetailsWnd::OpenFaceChooser(CControlUI* button, CRichEditEx* target) {
    if (!target)
        return;
    // Focus comes first, so that Notify removes the placeholder before a face is inserted. The
    // target is remembered because the choice arrives later as a message.
    target->SetFocus();
    m_faceTarget = target;
    if (!m_faceChooser)
        m_faceChooser = CFaceSelDlg::CreateFor(m_hWnd);
    // below the button's row when it fits in the window, else above it
    CControlUI* row =
        button->GetParent() && button->GetParent()->GetParent() ? button->GetParent()->GetParent() : button;
    const RECT rc = row->GetPos();
    RECT chooser{};
    GetWindowRect(m_faceChooser->GetHWND(), &chooser);
    const int height = chooser.bottom - chooser.top;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    // With a chooser of 200 and a client bottom of 660, a row ending at 100 puts it below at 101.
    // A row from 600 to 630 leaves only 30, so it goes above, at 600 - 200 - 1 = 399.
    POINT at{rc.left, height < client.bottom - rc.bottom ? rc.bottom + 1 : rc.top - height - 1};
    ClientToScreen(m_hWnd, &at);
    m_faceChooser->ShowAt(at);
}

void CMomentsDetailsWnd::InsertChosenFace() {
    // Does nothing when no face was chosen or no input was remembered.
    if (!m_faceChooser || !m_faceTarget || m_faceChooser->GetSelFaceFile().empty())
        return;
    RichEditUI_InsertFace(m_faceTarget, m_faceChooser->GetSelFaceFile(), m_faceChooser->GetSelFaceId(),
                          m_faceChooser->GetSelFaceIndex(), TRUE);
    m_faceTarget->SetFocus();
}

// Puts pasted text into the focused edit, or into the reply input when none has focus. False means
// there was no pasted text, and the notification is then left unhandled.
bool CMomentsDetailsWnd::InsertPastedText(LPARAM lParam) {
    CRichEditEx* input = nullptr;
    for (CRichEditEx* edit : {m_forwardInput, m_content, m_replyInput})
        if (edit && edit->IsFocused()) {
            input = edit;
            break;
        }
    if (!input)
        input = m_replyInput;
    const std::optional<std::string> text = PastedTextOf(lParam, input);
    if (!text)
        return false;
    // Text containing "/c[" is not inserted, yet the paste still counts as handled.
    if (text->find("/c[") == std::string::npos)
        input->AppendFaceText(*text, std::string(), true);
    return true;
}
