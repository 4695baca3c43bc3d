/*
 * Shows ended meetings as rows of a record list, running meetings as rows of the session list, and
 * a details page for a chosen meeting. Replies to m_requests come in through the sink and window
 * messages through HandleCustomMessage; both update m_book, which holds the records, and then the
 * rows and pages on screen. A row is found by its control name, which is the meeting id, and
 * m_pages finds a details page by the same id. User data and tags on the controls carry further
 * state between methods, such as group tag, role and count. InitPage has to run first, since the
 * handlers skip whatever list or tab it has not found.
 */
#include "Meeting/MeetingRecordUI.h"

#include <ctime>

#include "Common/MsgPayloads.h"
#include "SubControl.h"
#include "Common/NotifyUI.h"
#include "Records/MeetingEvents.h"
#include "Records/MemberRecords.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "Services/MeetingService.h"
#include "Services/OrgService.h"
#include "kernova/IMeetingManager.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;
using namespace meeting_records;

namespace {

// Zero-based tab positions that must match the page order in the XML layouts. The 6 is selected in
// "switch", the first 5 in "tabHeadMiddle", the second in "tabChatLayout", and 0 and 3 in "right".
constexpr int kMeetingSwitchPage = 6;
constexpr int kMeetingHeadPage = 5;
constexpr int kDetailsChatPage = 5;
constexpr int kChatRightPage = 0;
constexpr int kEmptyRightPage = 3;

using meeting_ui::Sub;

void SetSubText(CControlUI* parent, const char* name, const std::string& text) {
    if (CControlUI* c = Sub(parent, name))
        c->SetText(text);
}

// The cast turns a null or non-tab control into null, so callers may pass the result of Find or
// Sub without checking it.
void Select(CControlUI* tab, int page) {
    if (auto* t = dynamic_cast<CTabLayoutUI*>(tab))
        t->SelectItem(page);
}

std::string ReplacePlaceholder(std::string text, const std::string& name) {
    const std::string placeholder = kPendingName;
    // The search resumes behind the inserted name, so a name that itself contains the placeholder
    // cannot loop forever: a match at 4 with a 3-byte name goes on at 7.
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + name.size()))
        text.replace(at, placeholder.size(), name);
    return text;
}

}  // namespace

// Forwards replies to the page. The page owns the sink through m_sink and the sink points back
// without owning, so there is no ownership cycle, and a forwarded call needs a living page.
class CMeetingRecordUI::CSink : public IRecordSink {
public:
    explicit CSink(CMeetingRecordUI* page) : m_page(page) {}
    void OnMeetingRecords(const std::vector<CVT::MeetingRecord>& records) override {
        m_page->OnMeetingRecords(records);
    }
    void OnMeetingMembers(const std::string& id, const std::vector<CVT::MeetingMember>& members) override {
        m_page->OnMeetingMembers(id, members);
    }

private:
    CMeetingRecordUI* m_page;
};

// A null records pointer gives the page a book of its own; otherwise the book is shared and its
// records can outlive the page. m_sink is made in the initializer list because the body hands it
// to m_requests.
CMeetingRecordUI::CMeetingRecordUI(CPageHost& host, const ClientServices& services,
                                   std::shared_ptr<meeting_records::CRecordBook> records)
    : m_host(host),
      m_services(services),
      m_book(records ? std::move(records) : std::make_shared<CRecordBook>()),
      m_sink(std::make_shared<CSink>(this)),
      m_box([](HWND parent, const std::string& text, const std::string& caption, int buttons) {
          return NimbrelMessageBox(text, parent, caption, static_cast<uint32_t>(buttons));
      }) {
    // The handle is copied into the posting lambda below, which therefore needs neither the host
    // nor this page when it runs.
    HWND window = host.Window();
    m_requests = std::make_unique<CRecordRequests>(
        services.meetings ? services.meetings->MeetingRecordManager() : nullptr, m_sink,
        [window, notify = services.notify](std::function<void()> task) {
            // Without a notify service the result is false, which tells the caller that the task
            // was not queued.
            return notify && notify->PostTask(task, window);
        });
}

// Counterpart of the raw this pointers that InitPage gives to the host. It runs while the members
// still exist, before their own destructors.
CMeetingRecordUI::~CMeetingRecordUI() { m_host.Remove(this); }

// The closure holds services by reference, so they must outlive it, but shares ownership of
// records. Pages made from one closure with a non-null book therefore work on the same records.
MainWndPageMaker CMeetingRecordUI::Maker(const ClientServices& services,
                                         std::shared_ptr<meeting_records::CRecordBook> records) {
    return [&services, records](CPageHost& host) -> std::unique_ptr<IWndEventMsgHandler> {
        if (!services.meetings)
            return nullptr;
        return std::make_unique<CMeetingRecordUI>(host, services, records);
    };
}

CControlUI* CMeetingRecordUI::Find(const char* name) const {
    return m_host.Manager() ? m_host.Manager()->FindControl(name) : nullptr;
}

std::string CMeetingRecordUI::OwnJid() const {
    return m_services.account ? m_services.account->OwnJid() : std::string();
}

// Looks up the controls once and keeps plain pointers. A control that is absent or of another
// class leaves its pointer null, which the methods using it check for.
void CMeetingRecordUI::InitPage() {
    m_records = dynamic_cast<CListUI*>(Find("listMeetingRecord"));
    m_sessions = dynamic_cast<CListUI*>(Find("listsessions"));
    m_details = dynamic_cast<CTabLayoutUI*>(Find("meetingDetails"));
    // These seven messages match the cases in HandleCustomMessage; a new case there needs its
    // subscription here.
    m_host.Subscribe(MSG_MEETING_EVENT, this);
    m_host.Subscribe(MSG_MEETING_MEMBER_EVENT, this);
    m_host.Subscribe(MSG_MEMBER_SUMMARY, this);
    m_host.Subscribe(MSG_MEMBER_NAMES_CHANGED, this);
    m_host.Subscribe(MSG_UPDATEAVATAR, this);
    m_host.Subscribe(MSG_MEETING_RECORDS_DUE, this);
    m_host.Subscribe(MSG_MEETING_RECORD_EVENT, this);
}

// The offset is read from the book at the moment of asking, so records added since the last
// request count. Scrolling and paging use the same request with status 0.
void CMeetingRecordUI::RequestMeetingRecords(int status) {
    m_requests->AskRecords(status, m_book->Offset(status));
}

// Payloads are peeked at and not taken over, so pointers into them are used during this call
// alone. An absent payload skips the action, and the message still returns 0 with handled left
// FALSE.
LRESULT CMeetingRecordUI::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    *handled = FALSE;  // read only: the meetings slot frees the records
    switch (msg) {
    case MSG_MEETING_EVENT:
        if (const stMeetingEvent* event = PeekMessagePayload<MSG_MEETING_EVENT>(wParam)) {
            // lParam selects the kind of change. The record list in the payload may be null, so it
            // is tested before being dereferenced.
            if (lParam == static_cast<LPARAM>(MeetingEventCode::RecordsChanged) && event->records)
                RefreshRunningMeetings(*event->records);
            else if (lParam == static_cast<LPARAM>(MeetingEventCode::MembersChanged))
                RequestMeetingMembers(event->meetingId);
            else if (lParam == static_cast<LPARAM>(MeetingEventCode::Removed))
                RemoveRunningMeeting(event->meetingId);
            else if (lParam == static_cast<LPARAM>(MeetingEventCode::Replaced) ||
                     lParam == static_cast<LPARAM>(MeetingEventCode::PhoneReplaced))
                ShowToPCButton(event->meetingId);
        }
        return 0;
    case MSG_MEETING_MEMBER_EVENT:
        // The payload names the new host but no meeting, so the id comes from the manager's
        // current meeting.
        if (lParam == static_cast<LPARAM>(MeetingMemberEventKind::HostChanged))
            if (const std::string* host = PeekMessagePayload<MSG_MEETING_MEMBER_EVENT>(wParam))
                if (IMeetingManager* meetings =
                        m_services.meetings ? m_services.meetings->MeetingManager() : nullptr)
                    SetHostMark(meetings->getMeetingID(), *host);
        return 0;
    case MSG_MEMBER_SUMMARY:
        if (const stMemberSummary* member = PeekMessagePayload<MSG_MEMBER_SUMMARY>(wParam))
            OnMemberProfile(*member);
        // Runs even without a usable payload, because it asks the org service again for the
        // creators still pending.
        ResolvePendingNames();
        return 0;
    case MSG_MEMBER_NAMES_CHANGED: ResolvePendingNames(); return 0;
    case MSG_UPDATEAVATAR:
        if (const stAvatarRequest* avatar = PeekMessagePayload<MSG_UPDATEAVATAR>(wParam))
            OnMemberAvatar(*avatar);
        return 0;
    case MSG_MEETING_RECORD_EVENT:
        if (const CVT::MeetingInfo* info = PeekMessagePayload<MSG_MEETING_RECORD_EVENT>(wParam);
            info && lParam == 1)
            UpdateMeetingSubject(info->idMeeting, info->subject);
        return 0;
    case MSG_MEETING_RECORDS_DUE:
        RequestMeetingRecords(1);
        RequestMeetingRecords(0);
        return 0;
    default: return 0;
    }
}

// The record list ---------------------------------------------------------------------------

CControlUI* CMeetingRecordUI::BuildItem() {
    // Both lists use this one row layout, which is why the same part names ("userName", "message",
    // "datetime") work in either. The result can be null, and callers then add no row.
    CDialogBuilder builder;
    return builder.Create("session_item.xml", nullptr, nullptr, m_host.Manager());
}

// Sets known to false and returns the placeholder when there is no org service, no such member or
// an empty name. Callers filling a row then register the record as pending, so that
// ResolvePendingNames can put the name in later.
std::string CMeetingRecordUI::CreatorName(const CVT::MeetingRecord& record, bool* known) {
    std::shared_ptr<stMemberSummary> member =
        m_services.org ? m_services.org->FindMember(UserPart(record.creator)) : nullptr;
    *known = member && !member->name.empty();
    return *known ? member->name : std::string(kPendingName);
}

// Records that are neither running nor ended are passed over. Sorting waits until the whole batch
// is in, so the list is ordered once.
void CMeetingRecordUI::OnMeetingRecords(const std::vector<CVT::MeetingRecord>& records) {
    for (const CVT::MeetingRecord& r : records) {
        if (r.status == CVT::MeetingStatus::Running)
            ShowRunningMeeting(r);
        else if (r.status == CVT::MeetingStatus::Ended)
            AddRecordToList(r);
    }
    SortRecords();
    // Rows stand for groups, not records: twenty records sharing one tag give a single row. So a
    // full reply may add few rows, and both numbers go into the decision to fetch more. Without a
    // list control the book's group count stands in.
    const size_t shown = m_records ? static_cast<size_t>(m_records->GetCount()) : m_book->GroupCount();
    if (AsksNextPage(shown, records.size()))
        m_requests->AskRecords(0, m_book->Offset(0));
}

void CMeetingRecordUI::RefreshRunningMeetings(const std::vector<CVT::MeetingRecord>& records) {
    for (const CVT::MeetingRecord& r : records) {
        switch (StepOf(r)) {
        case BatchStep::RemoveDeleted:
            RemoveRunningMeeting(r.idMeeting);
            // each window gets a copy of its own: the invitation popup of that meeting closes
            if (CNotifyUI* notify = m_services.notify)
                notify->PostCopiesToEnabledWnds<MSG_MEETING_CONNECTION_DROPPED>(r.idMeeting);
            break;  // the rest of the batch still applies
        case BatchStep::ShowRunning: ShowRunningMeeting(r); break;
        case BatchStep::EndAndAdd:
            // The running row and its details page must go first. m_pages is keyed by meeting id
            // for both lists, so a leftover page would be reused for the ended meeting, with the
            // buttons of a running one.
            RemoveRunningMeeting(r.idMeeting);
            AddRecordToList(r);
            break;
        }
    }
    SortRecords();
}

// Keeps one row per group tag, with the book deciding what a record means. Three different records
// with one tag give one row: the first creates it with count 1, the next two raise the count to 2
// and 3.
void CMeetingRecordUI::AddRecordToList(const CVT::MeetingRecord& record) {
    const CRecordBook::Added added = m_book->AddEnded(record);
    // The book has taken the record by now, even if there is no list to show it in. A duplicate
    // changes neither row nor count.
    if (added == CRecordBook::Added::Duplicate || !m_records)
        return;
    if (added == CRecordBook::Added::NewGroup) {
        CControlUI* item = BuildItem();
        if (!item)
            return;
        m_records->Add(item);
        // The count must be set before the row is filled, because FillRecordItem reads it from the
        // tag to build the title.
        item->SetTag(1);
        FillRecordItem(item, record);
    } else {
        for (int i = 0; i < m_records->GetCount(); ++i) {
            CControlUI* item = m_records->GetItemAt(i);
            if (!item || item->GetUserData() != record.tag)
                continue;
            // FillRecordItem renames the row to the newer record's id, while an open details page
            // is still stored under the old one, so the old name is saved for the lookup below.
            const std::string before = item->GetName();
            // The row shows the newest record of its group; an older one joining changes the count
            // but not the content.
            if (added == CRecordBook::Added::JoinedNewer)
                FillRecordItem(item, record);
            const stRecordGroup* group = m_book->Group(record.tag);
            item->SetTag(group ? group->count : item->GetTag() + 1);
            // The title is rebuilt from the bare title in the badge's user data, not from the
            // shown text, which may already carry a count. Going from 2 to 3 thus replaces the
            // number and does not append a second one.
            if (CControlUI* badge = Sub(item, "unreadMsgNum"))
                SetSubText(item, "userName",
                           TitleWithCount(badge->GetUserData(), static_cast<int>(item->GetTag())));
            if (CControlUI* page = DetailsPage(before))
                ShowRecordGroup(record.tag, page);
            break;
        }
    }
    if (CControlUI* tip = Find("noMeetingTip"))
        tip->SetVisible(m_records->GetCount() == 0);
}

// Fills a record row from one record. The row's own tag, the group count, belongs to the caller
// and is read here, not set.
void CMeetingRecordUI::FillRecordItem(CControlUI* item, const CVT::MeetingRecord& record) {
    item->SetUserData(record.tag);
    item->SetName(record.idMeeting);
    if (CControlUI* date = Sub(item, "datetime")) {
        date->SetText(ShortDate(record.startTime, std::time(nullptr)));
        // The start time is kept as 32 bits in the date control's tag, where SortRecords reads it;
        // the displayed date is too coarse to sort by.
        date->SetTag(static_cast<UINT_PTR>(static_cast<uint32_t>(record.startTime)));
    }
    bool known = false;
    const std::string name = CreatorName(record, &known);
    if (!known)
        m_book->AddPending(record);
    if (CControlUI* message = Sub(item, "message")) {
        message->SetUserData(BareJid(record.creator));
        message->SetText(DirectionText(record.creator, OwnJid()) + name);
    }
    std::string title = record.subject;
    std::string picture = kMeetingIcon;
    // A meeting of two is shown as the other person. If someone else created it, that is the
    // creator, known at once. If the own account did, the other party is not in the record, so the
    // placeholder stands until the member reply reaches OnMeetingMembers.
    if (record.memberCount == 2) {
        if (BareJid(record.creator) != BareJid(OwnJid())) {
            title = name;
            if (CControlUI* user = Sub(item, "userName"))
                user->SetUserData(BareJid(record.creator));
            std::string avatar;
            if (m_services.org)
                m_services.org->MemberNameAndAvatar(UserPart(record.creator), &avatar, true);
            picture = avatar;
        } else {
            title = kPendingName;
            m_requests->AskMembers(record.idMeeting, 0, 2);
        }
    }
    const int count = static_cast<int>(item->GetTag());
    SetSubText(item, "userName", TitleWithCount(title, count));
    // Keeps the title without its count, for AddRecordToList to rebuild from and
    // ResolvePendingNames to correct.
    if (CControlUI* badge = Sub(item, "unreadMsgNum"))
        badge->SetUserData(title);
    // An empty picture, as when no avatar came back, leaves the image the row already has.
    if (auto* avatar = dynamic_cast<CButtonUI*>(Sub(item, "userAvatar")); avatar && !picture.empty())
        avatar->SetNormalImage(picture);
    const stRowColors colors = RowColors(record.relevance);
    if (CControlUI* user = Sub(item, "userName"))
        user->SetAttribute("textcolor", colors.name);
    if (CControlUI* message = Sub(item, "message"))
        message->SetAttribute("textcolor", colors.message);
}

// Orders the rows by start time, newest first. Fewer than two rows need no sorting.
void CMeetingRecordUI::SortRecords() {
    if (!m_records || m_records->GetCount() < 2)
        return;
    m_records->SortItems(
        [](UINT_PTR a, UINT_PTR b, UINT_PTR) -> int {
            // Undoes the widening done when the tag was stored: 0xFFFFFFFF reads back as -1, not
            // as 4294967295. A row without a date control counts as 0 and so falls below positive
            // times.
            auto tagOf = [](UINT_PTR item) {
                CControlUI* date = Sub(reinterpret_cast<CControlUI*>(item), "datetime");
                return date ? static_cast<int32_t>(static_cast<uint32_t>(date->GetTag())) : 0;
            };
            const int32_t x = tagOf(a), y = tagOf(b);
            // Comparing avoids the overflow that subtracting two 32-bit values could cause. With x
            // = 200 and y = 100 the result is -1, which puts the later meeting first.
            return x > y ? -1 : x < y ? 1 : 0;
        },
        0);
}

// Running meetings in the session list ------------------------------------------------------

void CMeetingRecordUI::ShowRunningMeeting(const CVT::MeetingRecord& record) {
    // Adds the row of a running meeting or updates the one it has, so it can be called again for
    // the same id. Records with another status are turned away here.
    if (record.status != CVT::MeetingStatus::Running || !m_sessions)
        return;
    CControlUI* item = nullptr;
    for (int i = 0; i < m_sessions->GetCount() && !item; ++i)
        if (CControlUI* e = m_sessions->GetItemAt(i); e && e->GetName() == record.idMeeting)
            item = e;
    if (!item) {
        item = BuildItem();
        if (!item)
            return;
        item->SetName(record.idMeeting);
        // This mark tells a meeting row from other rows of the session list. Notify,
        // UpdateMeetingSubject and RemoveRunningMeeting check it before they treat a row as a
        // meeting.
        item->SetUserData(RunningUserData(record.idMeeting));
        m_sessions->AddAt(item, 0);
        if (auto* element = dynamic_cast<CListContainerElementUI*>(item))
            element->SetBkColor(0xF0CAEFEF);  // the session list's pinned look
        if (CControlUI* tip = Find("nosessionTip"))
            tip->SetVisible(false);
    }
    m_book->SetRunning(record);
    // In the session list the row's tag is the role, not a count as in the record list.
    // ShowMeetingDetails copies it to the button that enters the meeting.
    item->SetTag(static_cast<UINT_PTR>(static_cast<int>(record.role)));
    bool known = false;
    const std::string name = CreatorName(record, &known);
    if (!known)
        m_book->AddPending(record);
    const stTerminal terminal = TerminalOf(record);
    if (CControlUI* message = Sub(item, "message")) {
        message->SetAttribute("showhtml", "true");
        message->SetUserData(BareJid(record.creator));
        message->SetText(RunningMessage(name));
        // ShowMeetingDetails reads this 1 or 0 later to choose which button a new page shows.
        message->SetTag(terminal.elsewhere ? 1 : 0);
    }
    std::string title = record.subject;
    std::string picture = kMeetingIcon;
    // A meeting of two is titled with the creator's name at first. If the creator is the own
    // account, the members are requested and OnMeetingMembers replaces the title with the other
    // party.
    if (record.memberCount == 2) {
        title = name;
        if (CControlUI* user = Sub(item, "userName"))
            user->SetUserData(BareJid(record.creator));
        if (BareJid(record.creator) != BareJid(OwnJid())) {
            std::string avatar;
            if (m_services.org)
                m_services.org->MemberNameAndAvatar(UserPart(record.creator), &avatar, true);
            picture = avatar;
        } else {
            m_requests->AskMembers(record.idMeeting, 0, 2);
        }
    }
    SetSubText(item, "userName", title);
    if (auto* avatar = dynamic_cast<CButtonUI*>(Sub(item, "userAvatar")); avatar && !picture.empty())
        avatar->SetNormalImage(picture);
    SetSubText(item, "datetime", ShortDate(record.startTime, std::time(nullptr)));
    // An open details page follows the new state. Both buttons receive id and role, since a later
    // tab change can show either one and OnClick takes the two values from the clicked button.
    if (CControlUI* page = DetailsPage(record.idMeeting)) {
        SetSubText(page, "Res_showInfo", terminal.text);
        Select(Sub(page, "BtnTab"), terminal.buttonPage);
        for (const char* button : {"VeltisMeeting_addMeetingBtn", "VeltisMeeting_ToPCMeetingBtn"})
            if (CControlUI* b = Sub(page, button)) {
                b->SetUserData(record.idMeeting);
                b->SetTag(static_cast<UINT_PTR>(static_cast<int>(record.role)));
            }
    }
    ClientWindows* windows = m_services.windows;
    // Without a windows service the meeting window counts as closed.
    if (OffersReentry(record, windows && windows->IsMeetingWndOpen())) {
        // An answer of 1 enters the meeting. Another answer, or no box function, leads to a status
        // sync for this meeting instead.
        if (m_box && m_box(m_host.Window(), kReentryText, "提醒", 1) == 1) {
            if (windows)
                windows->EnterMeeting(record.idMeeting, record.role);
        } else if (IMeetingManager* meetings =
                       m_services.meetings ? m_services.meetings->MeetingManager() : nullptr) {
            meetings->syncMeetingStatus(record.idMeeting, nullptr);
        }
    }
}

void CMeetingRecordUI::UpdateMeetingSubject(const std::string& meetingId, const std::string& subject) {
    if (!m_sessions)
        return;
    CControlUI* row = nullptr;
    // Matches the name and the running mark, so another kind of session row with the same name is
    // not retitled. Without such a row the book and the open title stay as they are.
    for (int i = 0; i < m_sessions->GetCount() && !row; ++i)
        if (CControlUI* e = m_sessions->GetItemAt(i);
            e && e->GetName() == meetingId && e->GetUserData() == RunningUserData(meetingId))
            row = e;
    if (!row)
        return;
    SetSubText(row, "userName", subject);
    if (const CVT::MeetingRecord* running = m_book->Running(meetingId)) {
        // The book hands out a const record, so a copy is changed and stored again under the same
        // id.
        CVT::MeetingRecord renamed = *running;
        renamed.subject = subject;
        m_book->SetRunning(renamed);
    }
    // the details page open on it names it anew
    if (CControlUI* title = Find("meetingDetailTitle"); title && title->GetUserData() == meetingId) {
        title->SetText(subject);
        title->SetFixedWidth(400);
    }
}

// Takes the meeting out of the book even when there is no session list, then removes its row and
// its entry in m_pages.
void CMeetingRecordUI::RemoveRunningMeeting(const std::string& meetingId) {
    m_book->RemoveRunning(meetingId);
    if (!m_sessions)
        return;
    for (int i = 0; i < m_sessions->GetCount(); ++i) {
        CControlUI* e = m_sessions->GetItemAt(i);
        if (!e || e->GetName() != meetingId || e->GetUserData() != RunningUserData(meetingId))
            continue;
        if (auto it = m_pages.find(meetingId); it != m_pages.end()) {
            // The page control stays in the tab layout but gives up the id: "42" becomes "42/del".
            // If the meeting comes back, a new page can be built under "42" without a clash.
            it->second->SetName(meetingId + "/del");
            it->second->SetUserData(meetingId + "/del");
            // a page shown of a meeting that is no more gives way to the empty page
            if (m_details && m_details->GetCurSel() == m_details->GetItemIndex(it->second))
                Select(Find("right"), kEmptyRightPage);
            m_pages.erase(it);
        }
        // Removing shifts the later rows down by one, so the loop must not go on with the same
        // index; it stops here, as one row per meeting is kept.
        m_sessions->RemoveAt(i);
        break;
    }
    // The count covers every row of the session list, not just meetings. Both steps belong
    // together: m_pages holds plain pointers to pages living in m_details, and they must not
    // remain after the pages are removed.
    if (m_sessions->GetCount() == 0 && m_details) {
        // the last session went: every details page goes with it
        m_details->RemoveAll();
        m_pages.clear();
    }
    if (CControlUI* tip = Find("nosessionTip"))
        tip->SetVisible(m_sessions->GetCount() == 0);
}

// Names -------------------------------------------------------------------------------------

void CMeetingRecordUI::ResolvePendingNames() {
    // Does nothing more when no record is pending, so the frequent member messages stay cheap.
    if (!m_services.org || m_book->PendingCount() == 0)
        return;
    std::map<std::string, std::string> names;
    // Besides deciding whether a record is resolved, the predicate notes the name found, which
    // spares the loops below a second lookup.
    const std::vector<CVT::MeetingRecord> resolved = m_book->TakeResolved([&](const CVT::MeetingRecord& r) {
        std::shared_ptr<stMemberSummary> member = m_services.org->FindMember(UserPart(r.creator));
        if (!member || member->name.empty())
            return false;
        names[r.idMeeting] = member->name;
        return true;
    });
    for (const CVT::MeetingRecord& r : resolved)
        for (CListUI* list : {m_records, m_sessions}) {
            if (!list)
                continue;
            for (int i = 0; i < list->GetCount(); ++i) {
                CControlUI* e = list->GetItemAt(i);
                if (!e || e->GetName() != r.idMeeting)
                    continue;
                // Just the placeholder inside the text is replaced, so a direction text before it
                // or a count after it stays.
                for (const char* part : {"message", "userName"})
                    if (CControlUI* c = Sub(e, part))
                        c->SetText(ReplacePlaceholder(c->GetText(), names[r.idMeeting]));
                // The stored bare title needs the same change; otherwise the next count update
                // would bring the placeholder back.
                if (CControlUI* badge = Sub(e, "unreadMsgNum"))
                    badge->SetUserData(ReplacePlaceholder(badge->GetUserData(), names[r.idMeeting]));
            }
        }
    // Page labels are not covered by the pending records. A label still showing the placeholder is
    // resolved through the creator's JID in its own user data.
    for (auto& [key, page] : m_pages)
        if (CControlUI* who = Sub(page, "Veltismeeting_who"); who && who->GetText() == kPendingName)
            if (std::shared_ptr<stMemberSummary> member =
                    m_services.org->FindMember(UserPart(who->GetUserData())))
                if (!member->name.empty())
                    who->SetText(member->name);
}

// The details page --------------------------------------------------------------------------

CControlUI* CMeetingRecordUI::DetailsPage(const std::string& key) const {
    // Uses find and not operator[], which would insert a null page for an unknown id.
    auto it = m_pages.find(key);
    return it == m_pages.end() ? nullptr : it->second;
}

bool CMeetingRecordUI::Notify(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    if (!sender)
        return false;
    const std::string& name = sender->GetName();
    if (msg.sType == "selectchanged" && name == "meeting") {
        auto* option = dynamic_cast<COptionUI*>(sender);
        // An option that has just lost its selection is ignored, so leaving the meeting tab does
        // not switch the pages back to it.
        if (!option || !option->IsSelected())
            return false;
        Select(Find("switch"), kMeetingSwitchPage);
        Select(Find("tabHeadMiddle"), kMeetingHeadPage);
        Select(Find("right"), kEmptyRightPage);  // until a group is chosen
        // A row still selected from earlier gets its details back, replacing the empty page chosen
        // just above.
        if (m_records && m_records->GetCurSel() >= 0)
            ShowMeetingDetails(m_records, false);
        return true;
    }
    if (msg.sType == "itemselect" && sender == m_records) {
        ShowMeetingDetails(m_records, false);
        return true;
    }
    if (msg.sType == "itemselect" && sender == m_sessions && m_sessions->GetCurSel() >= 0) {
        CControlUI* item = m_sessions->GetItemAt(m_sessions->GetCurSel());
        // A row that is not a running meeting is reported as unhandled, so its selection is not
        // consumed here.
        if (!item || !IsRunningUserData(item->GetUserData()))
            return false;
        ShowMeetingDetails(m_sessions, true);
        return true;
    }
    if (msg.sType == "scroll" && m_records && sender == m_records->GetVerticalScrollBar()) {
        // Reaching the end of the range, say position 900 of 900, asks for the next records of
        // status 0.
        if (m_records->GetScrollPos().cy >= m_records->GetScrollRange().cy)
            m_requests->AskRecords(0, m_book->Offset(0));
        return true;
    }
    return false;
}

// Shows the details of the selected row, building the page at the first visit and reusing it
// afterwards. The running flag tells which part of the book the key belongs to and which buttons
// apply.
void CMeetingRecordUI::ShowMeetingDetails(CListUI* list, bool running) {
    if (!list || list->GetCurSel() < 0 || !m_details)
        return;
    CControlUI* element = list->GetItemAt(list->GetCurSel());
    if (!element)
        return;
    const std::string key = element->GetName();
    if (CControlUI* title = Find("meetingDetailTitle")) {
        CControlUI* user = Sub(element, "userName");
        title->SetText(TitleBeforeBlank(user ? user->GetText() : std::string()));
        // UpdateMeetingSubject compares this id to learn whether the title on screen belongs to
        // the renamed meeting.
        title->SetUserData(key);
    }
    Select(Find("right"), kChatRightPage);
    Select(Find("tabChatLayout"), kDetailsChatPage);
    if (CControlUI* page = DetailsPage(key)) {
        m_details->SelectItem(page);
        auto* members = dynamic_cast<CContainerUI*>(Sub(page, "VeltisMeeting_MemberList"));
        // A reused page asks for members again only while it has no tiles, for instance because an
        // earlier request brought none.
        if (members && members->GetCount() == 0)
            m_requests->AskMembers(key, 0, -1);
        return;
    }
    CDialogBuilder builder;
    CControlUI* page = builder.Create("VeltisMeetingDetailsUI.xml", nullptr, nullptr, m_host.Manager());
    if (!page)
        return;
    page->SetName(key);
    page->SetUserData(key);
    m_details->Add(page);
    // Must be stored before the members are requested below: OnMeetingMembers looks the page up
    // here and fills no tiles for an id it cannot find. The map does not own the page.
    m_pages[key] = page;
    m_details->SelectItem(page);
    // The record can be null; the page is then still shown, with the creator's name and picture
    // left as the layout has them.
    const CVT::MeetingRecord* record = running ? m_book->Running(key) : m_book->Ended(key);
    if (record) {
        bool known = false;
        const std::string who = CreatorName(*record, &known);
        if (CControlUI* label = Sub(page, "Veltismeeting_who")) {
            label->SetText(who);
            label->SetUserData(BareJid(record->creator));
        }
        if (CControlUI* icon = Sub(page, "Veltismeeting_memberIcon")) {
            icon->SetUserData(BareJid(record->creator));
            std::string avatar;
            if (m_services.org)
                m_services.org->MemberNameAndAvatar(UserPart(record->creator), &avatar, false);
            if (!avatar.empty())
                icon->SetBkImage(avatar);
        }
    }
    if (!running) {
        // A record row's user data is its group tag, so the page lists the whole group and not
        // just the selected meeting.
        ShowRecordGroup(element->GetUserData(), page);
        if (CControlUI* start = Sub(page, "VeltisMeeting_startMeetingBtn"))
            start->SetUserData(key);
    } else {
        CControlUI* message = Sub(element, "message");
        const bool elsewhere = message && message->GetTag() == 1;
        // Page 1 of "BtnTab" holds the add button and page 2 the ToPC button; page 0 has the start
        // button used for ended meetings.
        Select(Sub(page, "BtnTab"), elsewhere ? 2 : 1);
        if (CControlUI* b =
                Sub(page, elsewhere ? "VeltisMeeting_ToPCMeetingBtn" : "VeltisMeeting_addMeetingBtn")) {
            b->SetUserData(key);
            b->SetTag(element->GetTag());
        }
        if (record)
            SetSubText(page, "Res_showInfo", TerminalOf(*record).text);
    }
    m_requests->AskMembers(key, 0, -1);
}

// Rebuilds the lines from scratch, so it can run again whenever the group grows. An empty group
// leaves the page untouched.
void CMeetingRecordUI::ShowRecordGroup(const std::string& tag, CControlUI* page) {
    auto* lines = dynamic_cast<CContainerUI*>(Sub(page, "detailsLst"));
    const std::vector<CVT::MeetingRecord> records = m_book->GroupRecords(tag);
    if (!lines || records.empty())
        return;
    lines->SetVisible(true);
    lines->RemoveAll();
    if (CControlUI* line = Sub(page, "VeltisMeeting_sepline"))
        line->SetVisible(true);
    for (const stDetailLine& l : DetailLines(records, OwnJid(), std::time(nullptr))) {
        if (l.header) {
            auto* space = new CControlUI;
            space->SetFixedHeight(20);
            lines->Add(space);
        }
        auto* label = new CLabelUI;
        label->SetFixedHeight(25);
        label->SetAttribute("align", "left");
        label->SetText(l.text);
        if (l.header)
            label->SetAttribute("textcolor", "#FF808080");
        else
            label->SetAttribute("showhtml", "true");
        lines->Add(label);
    }
    // Spacers are counted as 25 although they are 20 high, which leaves a little room. Two headers
    // and three lines make 7 controls and a height of 175, while the controls themselves take 2 *
    // 20 + 5 * 25 = 165.
    lines->SetFixedHeight(lines->GetCount() * 25);
}

// Handles a member reply in two independent steps: it refills the tiles if a details page is open,
// then retitles the row of a two-party meeting, whether or not there is a page.
void CMeetingRecordUI::OnMeetingMembers(const std::string& meetingId,
                                        const std::vector<CVT::MeetingMember>& members) {
    if (CControlUI* page = DetailsPage(meetingId)) {
        auto* tabs = dynamic_cast<CTabLayoutUI*>(Sub(page, "BtnTab"));
        // On page 0 the start button becomes usable once a reply is here, because a click on it
        // takes the participants from the tiles.
        if (tabs && tabs->GetCurSel() == 0)
            if (CControlUI* start = Sub(page, "VeltisMeeting_startMeetingBtn"))
                start->SetEnabled(true);
        if (auto* list = dynamic_cast<CTileLayoutUI*>(Sub(page, "VeltisMeeting_MemberList"))) {
            // The reply replaces the tiles and is not merged, so members missing from it disappear
            // and none appears twice.
            list->RemoveAll();
            for (const stMemberTile& tile : MemberTiles(members)) {
                CDialogBuilder builder;
                CControlUI* e =
                    builder.Create("VeltisMeeting_MemberIcon.xml", nullptr, nullptr, m_host.Manager());
                if (!e)
                    continue;
                // Phone tiles carry their key in the user data and tag 2, member tiles in the name
                // and tag 1. OnClick passes all three values on, and lookups by name therefore
                // find members but not phones.
                if (tile.phone) {
                    e->SetUserData(tile.key);
                    e->SetTag(2);
                    SetSubText(e, "memberName", tile.key);
                    if (CControlUI* icon = Sub(e, "memberIcon"))
                        icon->SetBkImage("Meeting/SwitchToTel.png");
                } else {
                    e->SetName(tile.key);
                    e->SetTag(1);
                    std::string avatar;
                    std::shared_ptr<stMemberSummary> member =
                        m_services.org ? m_services.org->FindMember(UserPart(tile.key)) : nullptr;
                    // For a member without a known name the tile keeps the layout's text;
                    // OnMemberProfile fills it in when the profile arrives.
                    if (member && !member->name.empty()) {
                        SetSubText(e, "memberName", member->name);
                        m_services.org->MemberNameAndAvatar(UserPart(tile.key), &avatar, false);
                        if (CControlUI* icon = Sub(e, "memberIcon"); icon && !avatar.empty())
                            icon->SetBkImage(avatar);
                    }
                }
                if (tile.host)
                    Select(Sub(e, "rightUpperIconTab"), 1);
                list->Add(e);
            }
            const SIZE item = list->GetItemSize();
            const RECT pos = list->GetPos();
            // The height depends on the list's current width, which can still be zero before the
            // first layout. A result of zero or less leaves the height alone.
            const int height = TileListHeight(pos.right - pos.left, item.cx, item.cy, list->GetChildPadding(),
                                              list->GetCount());
            if (height > 0)
                list->SetFixedHeight(height);
        }
    }
    // a two-party call: named by the other party (a meeting keeps its subject and icon)
    const CVT::MeetingRecord* record = m_book->Running(meetingId);
    if (!record)
        record = m_book->Ended(meetingId);
    // With no record in either part of the book the count passed is 0. An empty result means there
    // is no other party to name, and the rows keep their subject.
    const std::string other = OtherParty(record ? record->memberCount : 0, members, OwnJid());
    if (other.empty())
        return;
    for (CListUI* list : {m_records, m_sessions}) {
        if (!list)
            continue;
        for (int i = 0; i < list->GetCount(); ++i) {
            CControlUI* e = list->GetItemAt(i);
            if (!e || e->GetName() != meetingId)
                continue;
            std::string avatar;
            const std::string name = m_services.org
                                         ? m_services.org->MemberNameAndAvatar(UserPart(other), &avatar, true)
                                         : std::string(kPendingName);
            const int count = static_cast<int>(e->GetTag());
            // The count belongs in record list titles only: in the session list the same tag holds
            // the role and would show up as a wrong number.
            SetSubText(e, "userName", list == m_records ? TitleWithCount(name, count) : name);
            if (CControlUI* user = Sub(e, "userName"))
                user->SetUserData(other);
            if (list == m_records)
                if (CControlUI* badge = Sub(e, "unreadMsgNum"))
                    badge->SetUserData(name);
            if (auto* button = dynamic_cast<CButtonUI*>(Sub(e, "userAvatar")); button && !avatar.empty())
                button->SetNormalImage(avatar);
            // The first row with this id ends the search, the record list being looked through
            // before the session list.
            return;
        }
    }
}

void CMeetingRecordUI::RequestMeetingMembers(const std::string& meetingId) {
    // Without an open page there are no tiles to refresh, and ShowMeetingDetails requests the
    // members when it builds one.
    if (DetailsPage(meetingId))
        m_requests->AskMembers(meetingId, 0, -1);
}

namespace {

// The open details pages' places of a member (bare JID): the creator's picture and the tile.
template <class Visit>
void ForMemberOnPages(const std::map<std::string, CControlUI*>& pages, const std::string& key, Visit visit) {
    // Calls visit once for each page that has a member list, even if neither place matches, so
    // visitors must accept null for both. The creator is matched by user data and the tile by
    // name.
    for (const auto& [id, page] : pages) {
        auto* list = dynamic_cast<CContainerUI*>(Sub(page, "VeltisMeeting_MemberList"));
        if (!list)
            continue;
        CControlUI* creator = Sub(page, "Veltismeeting_memberIcon");
        CControlUI* tile = nullptr;
        for (int i = 0; i < list->GetCount() && !tile; ++i)
            if (CControlUI* e = list->GetItemAt(i); e && e->GetName() == key)
                tile = e;
        visit(creator && creator->GetUserData() == key ? creator : nullptr, tile);
    }
}

}  // namespace

void CMeetingRecordUI::OnMemberProfile(const stMemberSummary& member) {
    if (!m_services.org || member.name.empty())
        return;
    // A summary without a JID is keyed by its profile id in decimal, so 1234 becomes "1234". The
    // key must equal the bare form stored on tiles and creator icons.
    const std::string key = BareJid(member.jid.empty() ? std::to_string(member.profileid) : member.jid);
    const std::string picture = m_services.org->MemberAvatarAttr(member, false);
    ForMemberOnPages(m_pages, key, [&](CControlUI* creator, CControlUI* tile) {
        // An empty picture keeps the current image, while the name below is updated regardless.
        if (creator && !picture.empty())
            creator->SetBkImage(picture);
        if (!tile)
            return;
        SetSubText(tile, "memberName", member.name);
        if (CControlUI* icon = Sub(tile, "memberIcon"); icon && !picture.empty())
            icon->SetBkImage(picture);
    });
}

void CMeetingRecordUI::OnMemberAvatar(const stAvatarRequest& avatar) {
    if (!m_services.org || avatar.ownerKey.empty())
        return;
    std::shared_ptr<stMemberSummary> member = m_services.org->FindMember(UserPart(avatar.ownerKey));
    // A known member's picture comes from the org service; for an unknown one the request's own
    // extra value is used.
    const std::string picture = member ? m_services.org->MemberAvatarAttr(*member, false) : avatar.extra;
    if (picture.empty())
        return;
    ForMemberOnPages(m_pages, BareJid(avatar.ownerKey), [&](CControlUI* creator, CControlUI* tile) {
        if (creator)
            creator->SetBkImage(picture);
        if (CControlUI* icon = tile ? Sub(tile, "memberIcon") : nullptr)
            icon->SetBkImage(picture);
    });
}

// Moves the host mark between tiles by clearing the old one first, so that two tiles are not
// marked at once. If the new host has no tile yet, none is marked.
void CMeetingRecordUI::SetHostMark(const std::string& meetingId, const std::string& memberJid) {
    CControlUI* page = DetailsPage(meetingId);
    auto* list = dynamic_cast<CContainerUI*>(Sub(page, "VeltisMeeting_MemberList"));
    if (!list)
        return;
    for (int i = 0; i < list->GetCount(); ++i) {
        auto* mark = dynamic_cast<CTabLayoutUI*>(Sub(list->GetItemAt(i), "rightUpperIconTab"));
        if (mark && mark->GetCurSel() == 1) {
            mark->SelectItem(0);
            // One mark at most is expected, so the first one found ends the search.
            break;
        }
    }
    // Tiles are named by bare JID, so the incoming one is reduced to that form before comparing.
    const std::string bare = BareJid(memberJid);
    for (int i = 0; i < list->GetCount(); ++i)
        if (CControlUI* e = list->GetItemAt(i); e && e->GetName() == bare)
            Select(Sub(e, "rightUpperIconTab"), 1);
}

void CMeetingRecordUI::ShowToPCButton(const std::string& meetingId) {
    CControlUI* page = DetailsPage(meetingId);
    auto* tabs = dynamic_cast<CTabLayoutUI*>(Sub(page, "BtnTab"));
    if (!tabs)
        return;
    tabs->SelectItem(2);
    // the button enters the meeting as its row says
    if (CControlUI* button = Sub(page, "VeltisMeeting_ToPCMeetingBtn");
        button && button->GetUserData().empty()) {
        // OnClick enters the meeting with this id and the role in the tag. A button already filled
        // keeps its values, and without a running record the tag is left as it is.
        button->SetUserData(meetingId);
        if (const CVT::MeetingRecord* record = m_book->Running(meetingId))
            button->SetTag(static_cast<UINT_PTR>(static_cast<int>(record->role)));
    }
}

// Returns true for its three buttons even when nothing can be started, for example without a
// windows service, so that the click goes no further.
bool CMeetingRecordUI::OnClick(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    if (!sender)
        return false;
    const std::string& name = sender->GetName();
    if (name == "VeltisMeeting_addMeetingBtn" || name == "VeltisMeeting_ToPCMeetingBtn") {
        if (m_services.windows)
            m_services.windows->EnterMeeting(sender->GetUserData(), static_cast<int>(sender->GetTag()));
        return true;
    }
    if (name == "VeltisMeeting_startMeetingBtn") {
        // a new meeting with the page's members and the record's subject
        CControlUI* page = sender->GetParent();
        // Climbs to the nearest vertical layout, which has to contain the member list. Another
        // vertical layout placed between the two in the XML would end the climb too early, and the
        // click would do nothing. The std::string makes this a comparison of text and not of
        // pointers.
        while (page && std::string(page->GetClass()) != "VerticalLayoutUI")
            page = page->GetParent();
        auto* tiles = dynamic_cast<CContainerUI*>(Sub(page, "VeltisMeeting_MemberList"));
        if (!tiles)
            return true;
        std::vector<stMemberTileKey> keys;
        for (int i = 0; i < tiles->GetCount(); ++i)
            if (CControlUI* e = tiles->GetItemAt(i))
                keys.push_back({static_cast<int>(e->GetTag()), e->GetName(), e->GetUserData()});
        const std::map<CVT::Account, int> members = MembersOfTiles(keys);
        const CVT::MeetingRecord* record = m_book->Ended(sender->GetUserData());
        // Nothing starts without members. If the ended record is not in the book, the meeting
        // starts with an empty subject.
        if (!members.empty() && m_services.windows)
            m_services.windows->StartMeetingWith(members, record ? record->subject : std::string());
        return true;
    }
    return false;
}
