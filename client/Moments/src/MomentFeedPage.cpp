/*
 * Shows a list of moments and keeps it in step with the service: it asks for newer or older pages,
 * builds a row for each moment and updates or drops rows later. A row is recognised by the name
 * "MomentView" and by its user data, the moment id, and paging, counters and deletion all find
 * rows that way. Answers arrive in OnPage, which has PlanMoments compare them with the rows on
 * show and then carries out the planned steps. Heights are set by hand: each part of a row adds
 * its own, and InitItem sets the total. Pictures are registered with the window's attachments and
 * must be forgotten there before their row goes.
 */
#include "Moments/MomentFeedPage.h"

#include <QTextEdit>
#include <ctime>

#include "Common/Age.h"
#include "Common/NotifyUI.h"
#include "Face/RichEditEx.h"
#include "LogFile/LogLine.h"
#include "Moments/MomentsWnd.h"
#include "MomentsLogic/MomentsLayout.h"
#include "MomentsLogic/MomentsText.h"
#include "MomentsShared.h"
#include "Records/MemberRecords.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "Services/DocumentsService.h"
#include "Services/FileService.h"
#include "Services/MomentsService.h"
#include "Services/OrgService.h"
#include "WindowParts/WindowHelpers.h"
#include "utilix/TimeUtil.h"

using namespace DuiLib;
using namespace moments;

namespace {

// Background colour of forwarded content, used for the content box and for the text editor inside
// it so that the two blend.
constexpr DWORD kQuotedColor = 0xFFF2F4F6;

}  // namespace

CMomentFeedPage::CMomentFeedPage(CMomentsWnd& wnd, const ClientServices& services)
    : m_wnd(wnd), m_services(services) {}

CMomentFeedPage::~CMomentFeedPage() = default;

// Selects page 0 when the window has no key and page 1 when it has one. This must come before the
// lookup, because MomentsList is searched for inside the selected page.
void CMomentFeedPage::Init() {
    if (auto* tabs = static_cast<CTabLayoutUI*>(m_wnd.Find("MomentsSwitch"))) {
        tabs->SelectItem(m_wnd.m_key.empty() ? 0 : 1);
        m_list = static_cast<CContainerUI*>(m_wnd.Sub(tabs->GetItemAt(tabs->GetCurSel()), "MomentsList"));
    }
    if (m_list && !m_paging.End())
        m_list->Add(m_wnd.NoMoreRow(kLoading));
}

// Asks for moments newer than the first row. m_paging can refuse, and it is asked only when there
// is a service, so no refresh is begun that nothing could answer. The guard timer is started
// before the query goes out.
void CMomentFeedPage::Refresh() {
    if (!m_services.moments || !m_paging.BeginRefresh())
        return;
    SetTimer(m_wnd.GetHWND(), CMomentsWnd::kFeedGuardTimer, kListGuardMs);
    m_services.moments->QueryMoments(m_wnd.GetHWND(), FirstId(), true, m_wnd.m_key);
}

// Asks for moments older than the last row. BeginOlder gets that id too and can refuse the load.
void CMomentFeedPage::LoadOlder() {
    if (!m_services.moments || !m_paging.BeginOlder(LastId()))
        return;
    m_services.moments->QueryMoments(m_wnd.GetHWND(), LastId(), false, m_wnd.m_key);
}

// Id of the topmost moment, or empty when there is none. The list also holds rows such as
// "loading", so the first child isn't necessarily a moment and rows are told apart by name.
std::string CMomentFeedPage::FirstId() const {
    if (!m_list)
        return std::string();
    for (int i = 0; i < m_list->GetCount(); ++i)
        if (m_list->GetItemAt(i)->GetName() == "MomentView")
            return m_list->GetItemAt(i)->GetUserData();
    return std::string();
}

// The same search from the bottom, where a "loading" or "no more" row may follow the last moment.
std::string CMomentFeedPage::LastId() const {
    if (!m_list)
        return std::string();
    for (int i = m_list->GetCount(); i-- > 0;)
        if (m_list->GetItemAt(i)->GetName() == "MomentView")
            return m_list->GetItemAt(i)->GetUserData();
    return std::string();
}

// Counts moments only; each comparison adds 1 or 0, so notice rows don't count.
int CMomentFeedPage::ItemCount() const {
    int n = 0;
    for (int i = 0; m_list && i < m_list->GetCount(); ++i)
        n += m_list->GetItemAt(i)->GetName() == "MomentView";
    return n;
}

CControlUI* CMomentFeedPage::FindItem(const std::string& momentId) const {
    for (int i = 0; m_list && i < m_list->GetCount(); ++i) {
        CControlUI* item = m_list->GetItemAt(i);
        if (item->GetName() == "MomentView" && item->GetUserData() == momentId)
            return item;
    }
    return nullptr;
}

// Applies one page of results to the list. The rows on show are read first, then PlanMoments works
// out the steps, and the switch only carries them out.
void CMomentFeedPage::OnPage(int kind, std::vector<stMoment>& list) {
    VT_LOG_DEBUG("Publisher = " << m_wnd.m_key << ",size = " << list.size() << ",wParam = " << kind);
    if (!m_list)
        return;
    // Only the window without a key passes this on to the main window. The list it sends is empty;
    // what matters to the receiver is the kind.
    if (kind >= MomentPageKind::Newer && m_wnd.m_key.empty())
        if (auto notify = m_services.notify)
            notify->PostToMainWnd<MSG_MOMENTS_PAGE>(std::make_unique<std::vector<stMoment>>(), kind);
    std::vector<std::string> shown;
    for (int i = 0; i < m_list->GetCount(); ++i)
        if (m_list->GetItemAt(i)->GetName() == "MomentView")
            shown.push_back(m_list->GetItemAt(i)->GetUserData());
    const stListPlan plan = PlanMoments(m_paging, kind, list, shown);
    // False leaves m_paging as it is: only the rows and their pictures go.
    if (plan.clear)
        Clear(false);
    // step.record is an index into list, while step.id names a row. Rows are looked up by id at
    // each step, so inserts and removals made by earlier steps don't send a later one to the wrong
    // row.
    for (const stListStep& step : plan.steps) {
        switch (step.step) {
        case ListStep::Append:
        case ListStep::InsertTop:
            if (CControlUI* item = m_wnd.BuildItem("skin\\moment_view_item.xml")) {
                if (step.step == ListStep::Append)
                    m_list->Add(item);
                else
                    m_list->AddAt(item, 0);
                InitItem(item, list[step.record]);
            }
            break;
        case ListStep::Counters:
            if (CControlUI* item = FindItem(step.id))
                SetCounters(item, list[step.record]);
            break;
        case ListStep::Remove:
            if (CControlUI* item = FindItem(step.id))
                RemoveItem(item);
            break;
        case ListStep::AppendNoMore: m_list->Add(m_wnd.NoMoreRow("没有更多")); break;
        // Needs no change to the list.
        case ListStep::Withdrawn: break;
        }
    }
    if (plan.loadingToNoMore)
        m_wnd.SetLoadingRowsTo(m_list, "没有更多");
}

// Updates the like and comment figures of a row already on show, without building its content
// again.
void CMomentFeedPage::SetCounters(CControlUI* item, const stMoment& moment) {
    if (auto* like = static_cast<COptionUI*>(m_wnd.Sub(item, "LikeOpt"))) {
        like->Selected(moment.myLike == 1, false);
        like->SetText(LikeButtonText(moment.likeCount));
        if (moment.likeCount >= 1)
            like->SetTag(static_cast<UINT_PTR>(moment.likeCount));
    }
    if (CControlUI* comment = m_wnd.Sub(item, "CommentBtn"))
        comment->SetText(CommentButtonText(moment.commentCount));
}

// Fills a freshly built row from its moment: identity, publisher, time, buttons, then content. The
// row is expected to come straight from the skin, since text and file rows are appended and not
// replaced.
void CMomentFeedPage::InitItem(CControlUI* item, const stMoment& moment) {
    item->SetUserData(moment.momentId);
    if (CControlUI* avatar = m_wnd.Sub(item, "PublisherAvatar"))
        avatar->SetUserData(moment.publisherJid);
    std::shared_ptr<stMemberSummary> member = m_wnd.Member(moment.publisherJid);
    VT_LOG_DEBUG("strMomentId = " << moment.momentId << ",info = 0x" << member.get());
    // The publisher may be unknown here. The row then gets the avatar of an empty summary and a
    // fixed name in place of the person's data.
    if (member) {
        m_wnd.UpdatePersonInfo(*member, item);
    } else {
        if (CControlUI* avatar = m_wnd.Sub(item, "PublisherAvatar"))
            avatar->SetBkImage(m_services.org ? m_services.org->MemberAvatarAttr(stMemberSummary(), false)
                                              : "");
        if (CControlUI* name = m_wnd.Sub(item, "PublisherName"))
            name->SetText(kUnknownUser);
    }
    if (CControlUI* time = m_wnd.Sub(item, "momentCreateTime"))
        time->SetText(FormatMomentTime(moment.createTime, std::time(nullptr)));
    // The delete button appears only on the user's own moments and carries the id to be deleted.
    if (moment.publisherJid == m_wnd.OwnJid())
        if (CControlUI* del = m_wnd.Sub(item, "delBtn")) {
            del->SetVisible(true);
            del->SetUserData(moment.momentId);
        }
    if (CControlUI* comment = m_wnd.Sub(item, "CommentBtn"))
        comment->SetText(CommentButtonText(moment.commentCount));
    if (auto* like = static_cast<COptionUI*>(m_wnd.Sub(item, "LikeOpt")); like && moment.likeCount > 0) {
        like->SetText(LikeButtonText(moment.likeCount));
        like->SetTag(static_cast<UINT_PTR>(moment.likeCount));
        like->Selected(moment.myLike == 1, false);
    } else if (like) {
        like->SetText(LikeButtonText(0));
    }
    const stMomentContent content =
        m_services.moments ? m_services.moments->ReadContent(moment.content) : stMomentContent{};
    // Each Fill method adds what its part takes up, and nothing when the part is missing, so the
    // sum is the height of the content box. The row height then follows from ItemHeight.
    int height = 0;
    FillText(item, moment, content, &height);
    stMomentContent parts = content;
    FillPictures(item, parts, &height);
    FillFiles(item, parts, &height);
    FillLink(item, parts, &height);
    if (CControlUI* box = m_wnd.Sub(item, "moment_content")) {
        box->SetFixedHeight(height);
        // a forward quotes the moment it forwards below the forwarder's own words
        if (!moment.transferId.empty())
            box->SetBkColor(kQuotedColor);
    }
    int itemHeight = ItemHeight(height);
    // Room for the forwarded block and a gap of 10. If the block's text is 30 high, FillForwarded
    // returns 31 and the row grows by 41.
    if (!moment.transferId.empty())
        itemHeight += FillForwarded(item, moment) + 10;
    item->SetFixedHeight(itemHeight);
}

void CMomentFeedPage::FillText(CControlUI* item, const stMoment& moment, const stMomentContent& content,
                               int* height) {
    auto* edit = static_cast<CRichEditEx*>(m_wnd.Sub(item, "momentRichedit"));
    if (!edit)
        return;
    // An empty text hides the editor and adds no height. A forward is the exception: it still
    // needs the editor to name the author, even if no text follows.
    if (content.text.empty() && moment.transferId.empty()) {
        edit->SetVisible(false);
        return;
    }
    edit->SetAutoURLDetect(true);
    edit->SetEventMask(edit->GetEventMask() | ENM_LINK);
    edit->SetOleCallbackEx(m_wnd.GetHWND());
    if (!moment.transferId.empty()) {
        std::shared_ptr<stMemberSummary> author = m_wnd.Member(moment.transferJid);
        // The prefix with the author's name goes in before the text. The user data keeps the text
        // alone, without the prefix.
        m_wnd.InsertNamePrefix(edit, static_cast<int>(NamePrefix::Forwarded),
                               author ? author->name : kUnknownUser);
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
    // Measured only after prefix and text are in, because the natural height depends on the
    // content and on the width at which it wraps.
    const int h = TextBoxHeight(edit->GetNaturalHeight(edit->GetFixedWidth()));
    edit->SetFixedHeight(h);
    *height += h;
}

// Puts the pictures into the cells the tile already has. None are created, so the loop stops at
// the smaller of the two counts: with 5 pictures and 9 cells, 5 are filled.
void CMomentFeedPage::FillPictures(CControlUI* item, const stMomentContent& content, int* height) {
    auto* tile = static_cast<CTileLayoutUI*>(m_wnd.Sub(item, "momentPics"));
    auto found = content.files.find(MomentSection::Pictures);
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
    // A shape with 0 columns leaves the tile's item size and columns as the skin set them.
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
        m_wnd.m_attachments.ShowPicture(cell, picture.url, true, true);
    }
    *height += PictureBlockHeight(count);
}

// Adds one row per file, with its address as the row's user data. No files means a hidden list of
// height 0.
void CMomentFeedPage::FillFiles(CControlUI* item, const stMomentContent& content, int* height) {
    auto* list = static_cast<CContainerUI*>(m_wnd.Sub(item, "momentFileList"));
    auto found = content.files.find(MomentSection::Files);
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
        CControlUI* row = m_wnd.BuildItem("skin\\moment_file_item.xml");
        if (!row)
            continue;
        list->Add(row);
        row->SetUserData(file.url);
        // Despite its name, GetAvatarPath is used here to get the local path that belongs to the
        // file's address. When it returns nothing, OpenFile is left without a path.
        const std::string local =
            m_services.files ? m_services.files->GetAvatarPath(file.url) : std::string();
        if (CControlUI* open = m_wnd.Sub(row, "OpenFile"); open && !local.empty())
            open->SetUserData(local);
        if (CControlUI* size = m_wnd.Sub(row, "FileSize"))
            size->SetText(TransFileSize(file.fileSize));
        if (CControlUI* name = m_wnd.Sub(row, "FileName")) {
            name->SetText(file.fileName);
            name->SetToolTip(file.fileName);
        }
        if (CControlUI* icon = m_wnd.Sub(row, "FileIcon"); icon && m_services.documents)
            icon->SetBkImage(m_services.documents->FileIconImage(file.fileName));
    }
    list->SetFixedHeight(kFileRowHeight * count);
    *height += FileBlockHeight(count);
}

// Fills the box for a shared link, which is either a web link or an invitation to a room. A room
// id decides which: it takes precedence over the address.
void CMomentFeedPage::FillLink(CControlUI* item, const stMomentContent& content, int* height) {
    CControlUI* box = m_wnd.Sub(item, "viewLayout");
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
    if (CControlUI* button = m_wnd.Sub(item, "richtextContentBtn")) {
        // The tag tells how to read the user data: 1 means a room id and 0 a web address. The two
        // have to be set together.
        button->SetUserData(link.roomJid.empty() ? link.url : link.roomJid);
        button->SetTag(link.roomJid.empty() ? 0 : 1);
    }
    if (CControlUI* image = m_wnd.Sub(item, "richtext_image")) {
        // Without an icon a room gets a fixed picture, and a plain link keeps whatever the skin
        // shows.
        if (link.iconUrl.empty()) {
            if (!link.roomJid.empty())
                image->SetBkImage("file='MUCRoomAvatar.png' source='0,0,90,90' ");
        } else {
            image->SetUserData(link.iconUrl);
            m_wnd.m_attachments.ShowPicture(image, link.iconUrl, false, true);
        }
    }
    if (CControlUI* title = m_wnd.Sub(item, "richtext_title"))
        title->SetText(link.title);
    if (CControlUI* abstract = m_wnd.Sub(item, "richtext_abstract"))
        abstract->SetText(link.roomJid.empty() ? link.abstract : "加入本群，更多精彩等你来!");
    *height += LinkBlockHeight(true);
}

// Shows the words of the person who forwards and returns the height of the block, or 0 when its
// controls are missing. The block holds the id of the forwarded moment and the editor its author's
// id. Empty words are replaced by a short fixed text, so the block has something to show.
int CMomentFeedPage::FillForwarded(CControlUI* item, const stMoment& moment) {
    CControlUI* block = m_wnd.Sub(item, "TransferContent");
    auto* edit = static_cast<CRichEditEx*>(m_wnd.Sub(item, "TransferContentEdit"));
    if (!block || !edit)
        return 0;
    edit->SetAutoURLDetect(true);
    edit->SetEventMask(edit->GetEventMask() | ENM_LINK);
    edit->SetOleCallbackEx(m_wnd.GetHWND());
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

// Removes one row. The attachments are given control pointers for the pictures, so they have to
// forget them before Remove can destroy the controls. m_list must not be null, which holds when
// the row was found by FindItem.
void CMomentFeedPage::RemoveItem(CControlUI* item) {
    if (CContainerUI* tile = static_cast<CContainerUI*>(m_wnd.Sub(item, "momentPics")))
        for (int i = 0; i < tile->GetCount(); ++i)
            m_wnd.m_attachments.ForgetFeedPicture(tile->GetItemAt(i));
    if (CControlUI* image = m_wnd.Sub(item, "richtext_image"))
        m_wnd.m_attachments.ForgetFeedPicture(image);
    m_list->Remove(item);
}

// Empties the list, again dropping the pictures before the rows that show them. pagingToo also
// resets m_paging; OnPage passes false.
void CMomentFeedPage::Clear(bool pagingToo) {
    m_wnd.m_attachments.ClearFeedPictures();
    if (m_list)
        m_list->RemoveAll();
    if (pagingToo)
        m_paging.Cleared();
}

// Fills the head of the selected page. The detail is preferred, and the summary serves when there
// is none: it is enough for avatar, name and sex, while age and address need the detail. m_header
// is replaced only by a detail, so a later summary doesn't overwrite it.
void CMomentFeedPage::UpdateHeader(const stMemberDetailInfo* detail, const stMemberSummary* summary) {
    auto* tabs = static_cast<CTabLayoutUI*>(m_wnd.Find("MomentsSwitch"));
    CControlUI* page = tabs ? tabs->GetItemAt(tabs->GetCurSel()) : nullptr;
    const stMemberSummary* member = detail ? detail : summary;
    if (!page || !member)
        return;
    if (detail)
        m_header = std::make_shared<stMemberDetailInfo>(*detail);
    if (CControlUI* avatar = m_wnd.Sub(page, "MomentsAvatar"); avatar && m_services.org)
        avatar->SetBkImage(m_services.org->MemberAvatarAttr(*member, false));
    if (CControlUI* name = m_wnd.Sub(page, "MomentsName")) {
        name->SetText(member->name);
        name->SetToolTip(member->name);
    }
    if (CControlUI* sex = m_wnd.Sub(page, "sex"))
        sex->SetBkImage(member->gender == 1 ? "file='info/male.png' source='0,0,20,19'"
                                            : "file='info/female.png' source='0,0,20,19'");
    if (!detail)
        return;
    if (CControlUI* age = m_wnd.Sub(page, "age"))
        age->SetText(std::to_string(GetAgeFromBirthday(detail->birthday)) + "岁");
    if (CControlUI* address = m_wnd.Sub(page, "address"); address && !detail->address.empty())
        address->SetText(HeaderAddress(detail->address));
}

void CMomentFeedPage::OnPublisherAvatar(const std::string& jid) {
    if (!m_services.windows || jid.empty())
        return;
    const std::string own = m_wnd.OwnJid();
    // Cuts the id at the '@': "anna@z" gives "anna". Without an '@', find returns npos and the
    // whole id is kept.
    const std::string user = jid.substr(0, jid.find('@'));
    if (jid == own || (m_services.org && m_services.org->IsContactId(user))) {
        m_services.windows->ShowMoments(jid);
        return;
    }
    // For anyone else the answer comes later and says only yes or no, so the member is remembered
    // here until OnSameOrgResult reads it.
    if (m_services.org) {
        m_sameOrgMember = user;
        m_services.org->IsInSameOrgAsync(user, m_wnd.GetHWND());
    }
}

void CMomentFeedPage::OnLike(TNotifyUI& msg) {
    auto* like = static_cast<COptionUI*>(msg.pSender);
    CControlUI* item = FindParentByName(msg.pSender, "MomentView");
    if (!item)
        return;
    // the option has already taken the click's state
    const bool liked = like->IsSelected();
    // Offline, the option is set back to its state before the click, so the row doesn't show a
    // like that was not sent.
    if (!m_services.account || !m_services.account->IsOnline()) {
        like->Selected(!liked, false);
        m_wnd.Ask(kOffline);
        return;
    }
    if (m_services.moments)
        m_services.moments->SetLike(item->GetUserData(), liked, m_wnd.GetHWND());
    if (m_services.windows)
        m_services.windows->RefreshMomentDetails(item->GetUserData());
}

// Asks first and checks the connection second. The row stays until OnDeleted, or a Remove step in
// OnPage, takes it away.
void CMomentFeedPage::OnDelete(const std::string& momentId) {
    if (m_wnd.Ask("确定要删除该条工作圈吗？", 1) != 1)
        return;
    if (!m_wnd.CheckOnline())
        return;
    if (m_services.moments)
        m_services.moments->DeleteMoment(momentId, m_wnd.GetHWND());
}
void CMomentFeedPage::OnDeleted(const std::string& momentId) {
    // A row that is no longer in the list is not an error; nothing happens then.
    if (CControlUI* item = FindItem(momentId))
        RemoveItem(item);
}

// Opens the moments of a member of the same organisation and the member card of anyone else. An
// empty m_sameOrgMember means no question is open, and it is cleared after each answer so that one
// answer opens one window at most. The "@z" turns the bare name back into a full id, "anna" into
// "anna@z".
void CMomentFeedPage::OnSameOrgResult(bool same) {
    if (m_services.windows && !m_sameOrgMember.empty()) {
        if (same)
            m_services.windows->ShowMoments(m_sameOrgMember + "@z");
        else
            m_services.windows->ShowMemberCard(m_sameOrgMember, true);
    }
    m_sameOrgMember.clear();
}
