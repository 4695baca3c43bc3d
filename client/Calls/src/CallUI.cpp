/*
 * Drives the call page inside the main window: a dial pad, a call log that grows page by page, and
 * the step from a number to an outgoing call. Selecting the page clears the log and asks the call
 * service for its first page; answers come back as window messages to HandleCustomMessage, which
 * adds items and may ask for the next page. The log model and the list control share one index,
 * entry i being item i, so both are cleared and extended together. Clicks and row selections end
 * in CallNumber, where a plan is made first and shown after.
 */
#include "Calls/CallUI.h"

#include <ctime>

#include "Calls/CallBoxes.h"
#include "Calls/CallingUpWnd.h"
#include "Common/MsgPayloads.h"
#include "Services/AccountModulePayloads.h"
#include "Services/AccountService.h"
#include "Services/CallService.h"
#include "Services/ClientWindows.h"
#include "Services/FileService.h"
#include "Services/MeetingService.h"
#include "Services/OrgService.h"
#include "Common/NotifyUI.h"
#include "Records/MemberRecords.h"
#include "kernova/IMeetingRecordManager.h"
#include "dui/RichEditUI.h"
#include "dui/WindowApi.h"
#include "win/WinUser.h"

using namespace DuiLib;

namespace {

constexpr int kCallSwitchPage = 7;
constexpr int kCallHeadPage = 6;
constexpr int kEmptyRightPage = 3;
constexpr DWORD kMissedColor = 0xFFFF0000;

// A missing tab, or a control of another class, is passed over: dynamic_cast gives null for both.
void Select(CControlUI* tab, int page) {
    if (auto* t = dynamic_cast<CTabLayoutUI*>(tab))
        t->SelectItem(page);
}

// Looks only below the given item, since each log row repeats the same control names. A null item
// gives null, so callers may pass the result of GetItemAt unchecked.
CControlUI* Sub(CControlUI* item, const char* name) {
    CPaintManagerUI* manager = item ? item->GetManager() : nullptr;
    return manager ? manager->FindSubControlByName(item, name) : nullptr;
}

int WorkAreaBottom() {
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    return work.bottom;
}

}  // namespace

// A one-shot answer object, made with new for each request and deleted by its own Land. It holds
// the page by raw pointer together with a weak flag, and the pointer is used only while the flag
// has not expired, so an answer may outlive the page.
class CCallUI::COnGetMeetingRecordResult final : public IMeetingRecordManager::OnGetMeetingRecordResult {
public:
    COnGetMeetingRecordResult(CCallUI* page, std::weak_ptr<bool> alive, HWND window, CNotifyUI* notify)
        : m_page(page), m_alive(std::move(alive)), m_window(window), m_notify(notify) {}
    // The task copies the page pointer, the flag and the records and captures nothing of this
    // object, which is already deleted when a posted task runs. The flag is tested inside the
    // task, because the page can go between posting and running.
    void onSuccess(const std::vector<CVT::MeetingRecord>& records) override {
        Land([page = m_page, alive = m_alive, records] {
            if (!alive.expired())
                page->OnMeetingRecords(records);
        });
    }
    void onFailure(int, const std::string&) override {
        Land([] {});
    }

private:
    // Runs the task at once on the UI thread or when there is no notifier, and otherwise posts it
    // to the window.
    void Land(std::function<void()> task) {
        if (!m_notify || m_notify->IsUIThread())
            task();
        else
            m_notify->PostTask(task, m_window);
        // Ends the object after its single answer; a second callback on it would touch freed
        // memory.
        delete this;
    }
    CCallUI* m_page;
    std::weak_ptr<bool> m_alive;
    HWND m_window;
    CNotifyUI* m_notify;
};

CCallUI::CCallUI(CPageHost& host, const ClientServices& services)
    : m_host(host),
      m_services(services),
      m_reminder(NimbrelCallBoxes().reminder),
      m_callWarning(NimbrelCallBoxes().callWarning),
      m_workBottom(&WorkAreaBottom) {}

// Takes the page out of the host, which was given its pointer by SetSlot and Subscribe in
// InitPage.
CCallUI::~CCallUI() { m_host.Remove(this); }

// The returned maker keeps its own copy of the services. It gives no page without an account and a
// call service, which is why the page uses those two pointers unchecked while it tests the others;
// code that constructs the page directly must bring both.
MainWndPageMaker CCallUI::Maker(const ClientServices& services) {
    return [services](CPageHost& host) -> std::unique_ptr<IWndEventMsgHandler> {
        if (!services.account || !services.calls)
            return nullptr;
        return std::make_unique<CCallUI>(host, services);
    };
}

void CCallUI::SetBoxes(Box reminder, Box callWarning) {
    m_reminder = std::move(reminder);
    m_callWarning = std::move(callWarning);
}

CControlUI* CCallUI::Find(const char* name) const {
    return m_host.Manager() ? m_host.Manager()->FindControl(name) : nullptr;
}

// The page's XML is built into its container first, because the lookups below find controls that
// this XML brings. Each lookup may give null, and the methods that use the number field or the
// list allow for that.
void CCallUI::InitPage() {
    if (auto* page = dynamic_cast<CContainerUI*>(Find("callPage"))) {
        CDialogBuilder builder;
        builder.Create("CallPage.xml", nullptr, nullptr, m_host.Manager(), page);
    }
    m_number = dynamic_cast<CRichEditUI*>(Find("dial_numEdt"));
    m_list = dynamic_cast<CListUI*>(Find("list_calllog"));
    m_emptyTip = Find("nocalllogTip");
    m_dialTip = Find("dial_Tips");
    // Adds the change event to the mask the edit already has, so that typing raises the
    // "textchanged" which Notify uses to show or hide the dial tip.
    if (m_number)
        m_number->SetEventMask(m_number->GetEventMask() | ENM_CHANGE);
    m_host.SetSlot(MainWndSlot::Calls, this);
    m_host.Subscribe(MSG_MEMBER_SUMMARY, this);
}

// Needs a list; Notify tests it before calling. The log decides from scroll position and range
// whether a page is due, and the tag of its last record names where that page starts.
void CCallUI::LoadMoreOnScroll() {
    if (m_log.WantsNextOnScroll(m_list->GetScrollPos().cy, m_list->GetScrollRange().cy))
        m_services.calls->QueryCallLog(m_log.LastTag());
}

// Starts the log anew on each showing of the page. List and log are emptied together to keep item
// and entry indexes equal, and the empty tip stays up until AddPage brings an entry.
void CCallUI::QueryVoiceRecords() {
    if (m_list)
        m_list->RemoveAll();
    if (m_emptyTip)
        m_emptyTip->SetVisible(true);
    m_log.Clear();
    // An empty tag asks for the first page; later pages pass the last tag received.
    m_services.calls->QueryCallLog("");
    // The meeting records are optional: without a meeting service or its manager only the call log
    // is asked. The result object frees itself when answered, so nothing here keeps it.
    if (IMeetingRecordManager* records =
            m_services.meetings ? m_services.meetings->MeetingRecordManager() : nullptr)
        records->getMeetingRecord(
            0, 0, 10, new COnGetMeetingRecordResult(this, m_alive, m_host.Window(), m_services.notify));
}

void CCallUI::OnMeetingRecords(const std::vector<CVT::MeetingRecord>&) {}

// Messages count as handled unless a case says otherwise. Take moves the payload into a unique_ptr
// that frees it at the end of the case, while Peek only reads it and leaves it to others.
LRESULT CCallUI::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, BOOL* handled) {
    *handled = TRUE;
    switch (msg) {
    case MSG_CALL_LOG_PAGE:
        if (std::unique_ptr<VoiceRecordList> page = TakeMessagePayload<MSG_CALL_LOG_PAGE>(wParam))
            AddPage(*page);
        return 0;
    case MSG_CALL_REQUEST_RESULT: {
        std::unique_ptr<stCallAnswer> answer = TakeMessagePayload<MSG_CALL_REQUEST_RESULT>(wParam);
        // The outgoing-call window is found by its class name, since the page keeps no pointer to
        // it. It may have been closed before the answer came, and then the answer is dropped.
        HWND calling = FindWindow(CCallingUpWnd::kClassName, nullptr);
        // the service took the call: its id, and the phone rings
        if (answer && answer->code == 1 && calling) {
            // The id is posted ahead of the ringing message, so the window knows which call to
            // cancel by the time it shows the ringing page.
            PostPayloadMessage<MSG_CALL_ID>(calling, std::make_unique<std::string>(answer->text));
            PostMessage(calling, MSG_CALL_RINGING, 0, 0);
        }
        return 0;
    }
    case MSG_CALL_LOG_AVATAR:
        if (std::unique_ptr<stAvatarRequest> avatar = TakeMessagePayload<MSG_CALL_LOG_AVATAR>(wParam))
            OnAvatarLoaded(avatar->ownerKey, avatar->extra);
        return 0;
    case MSG_MEMBER_SUMMARY:
        // every page reads the broadcast copy
        *handled = FALSE;
        if (const stMemberSummary* member = PeekMessagePayload<MSG_MEMBER_SUMMARY>(wParam))
            OnMemberSummary(*member);
        return 0;
    case MSG_CALL_PAGE_INTERNAL:
        // the call-warning box's "去设置": the settings, where the paying account is chosen
        PostMessage(m_host.Window(), MSG_SETTINGS_REQUEST, 0, 0);
        return 0;
    default: *handled = FALSE; return 0;
    }
}

// Merges one page into the log and repeats on screen only what changed: new entries become items,
// and entries whose count moved get their count redrawn. When the log still wants more, the next
// page is asked at once; in the page test three entries after tag T6 lead to a query for "T6", and
// eight entries stop it.
void CCallUI::AddPage(const VoiceRecordList& page) {
    const CCallLog::Change change = m_log.AddPage(page);
    if (!change.handled || !m_list)
        return;
    if (!change.added.empty() && m_emptyTip)
        m_emptyTip->SetVisible(false);
    for (size_t index : change.added)
        if (CControlUI* item = CreateCallLogItem(m_log.Entries()[index]))
            m_list->Add(item);
    // Counts come after the items because ShowCount finds its item by the entry's index, and a new
    // entry has no item before the loop above has run.
    for (size_t index : change.recounted)
        ShowCount(index);
    if (change.askNext)
        m_services.calls->QueryCallLog(m_log.LastTag());
}

// Builds one row and stores in its controls what later clicks and answers read back. The XML is
// named only until a first item has been built; after that the builder creates from what it has
// already read.
CControlUI* CCallUI::CreateCallLogItem(const stCallLogEntry& entry) {
    CControlUI* item = m_itemRead
                           ? m_itemBuilder.Create(nullptr, m_host.Manager())
                           : m_itemBuilder.Create("calllog_item.xml", nullptr, nullptr, m_host.Manager());
    if (!item)
        return nullptr;
    // Set only after a successful build, so a failed first read is tried again with the file name.
    m_itemRead = true;
    const stVoiceRecord& r = entry.latest;
    item->SetName(r.phone);
    item->SetUserData(r.phone);
    item->SetTag(entry.missedRun ? 1 : 0);
    if (auto* avatar = dynamic_cast<CButtonUI*>(Sub(item, "userAvatar"))) {
        // The user id kept here is the key by which OnAvatarLoaded finds the row.
        avatar->SetUserData(r.avatar);
        avatar->SetNormalImage(AvatarSpec(r.avatar, r.sex));
    }
    if (auto* name = dynamic_cast<CLabelUI*>(Sub(item, "userName"))) {
        name->SetText(r.name.empty() ? r.phone : r.name);
        name->SetAutoCalcWidth(true);
    }
    if (CControlUI* count = Sub(item, "count"))
        count->SetTag(static_cast<UINT_PTR>(entry.count));
    if (auto* state = dynamic_cast<CLabelUI*>(Sub(item, "callState"))) {
        state->SetText(CallStateText(r.state, r.duration));
        if (IsMissedCall(r))
            state->SetTextColor(kMissedColor);
    }
    if (CControlUI* time = Sub(item, "datetime"))
        time->SetText(CallLogTime(r.time, std::time(nullptr)));
    // Both OpenDetails and a selected row take the number from this user data, not from the
    // visible name, which may be a person's.
    if (CControlUI* details = Sub(item, "callDetail"))
        details->SetUserData(r.phone);
    return item;
}

// Gives the picture to show now and starts a download if a better one exists. An unknown member or
// one without a picture gets the default by sex. A known picture not stored locally is requested,
// the default stands in meanwhile, and MSG_CALL_LOG_AVATAR brings the file later.
std::string CCallUI::AvatarSpec(const std::string& userId, const std::string& sex) {
    std::shared_ptr<stMemberSummary> member =
        userId.empty() || !m_services.org ? nullptr : m_services.org->FindMember(userId);
    if (!member || member->avatar.empty())
        return CallLogAvatarSpec("", sex);  // an unknown member's profile is asked by the lookup
    const std::string local =
        m_services.files ? m_services.files->GetAvatarPath(member->avatar) : std::string();
    if (local.empty() && m_services.files)
        m_services.files->DownloadAvatar(userId, member->avatar, MSG_CALL_LOG_AVATAR);
    return CallLogAvatarSpec(local, sex);
}

// Compares the id with the one stored in each avatar button and changes the first match. An empty
// id is refused up front, because rows without a user id have empty user data and would match it.
void CCallUI::OnAvatarLoaded(const std::string& userId, const std::string& file) {
    if (!m_list || userId.empty() || file.empty())
        return;
    for (int i = 0; i < m_list->GetCount(); ++i)
        if (auto* avatar = dynamic_cast<CButtonUI*>(Sub(m_list->GetItemAt(i), "userAvatar"));
            avatar && avatar->GetUserData() == userId) {
            avatar->SetNormalImage(CallLogAvatarSpec(file, ""));
            return;
        }
}

// Goes through the entries instead of the items because AvatarSpec needs the record's sex for its
// default. Profile id 1002 becomes "1002" and is compared with the record's avatar field, which
// holds a user id here.
void CCallUI::OnMemberSummary(const stMemberSummary& member) {
    const std::string userId = std::to_string(member.profileid);
    // the entries are the list's items, in order
    for (size_t i = 0; m_list && i < m_log.Entries().size(); ++i)
        if (const stVoiceRecord& r = m_log.Entries()[i].latest; r.avatar == userId)
            if (auto* avatar =
                    dynamic_cast<CButtonUI*>(Sub(m_list->GetItemAt(static_cast<int>(i)), "userAvatar")))
                avatar->SetNormalImage(AvatarSpec(userId, r.sex));
}

void CCallUI::ShowCount(size_t index) {
    const stCallLogEntry& entry = m_log.Entries()[index];
    CControlUI* item = m_list ? m_list->GetItemAt(static_cast<int>(index)) : nullptr;
    if (CControlUI* count = Sub(item, "count")) {
        count->SetTag(static_cast<UINT_PTR>(entry.count));
        count->SetText(MissedCountText(entry));
    }
}

// The plan decides whether the call is made and what to show; ShowCallUpPlan then opens a box or
// the call window. The active window is passed along with the owner because the offline box stands
// over it.
void CCallUI::CallNumber(const std::string& number, const std::string& avatar) {
    const HWND owner = m_host.Window();
    const stCallUpPlan plan = PlanNumberCall(number, avatar, *m_services.account, *m_services.calls, owner);
    ShowCallUpPlan(plan, m_services.windows, owner, {m_reminder, m_callWarning}, GetActiveWindow());
}

// Focus moves to the number field for any key, even one that enters nothing. A digit replaces a
// selection if there is one; otherwise TypeDialKey returns the new text, or nothing when the key
// is not accepted, as with a nineteenth digit.
void CCallUI::TypeKey(const std::string& key) {
    if (!m_number)
        return;
    if (!m_number->IsFocused())
        m_number->SetFocus();
    if (key.size() != 1 || key[0] < '0' || key[0] > '9')
        return;  // "*" and "#" enter nothing
    long start = 0, end = 0;
    m_number->GetSel(start, end);
    if (start != end) {
        m_number->ReplaceSel(key, true);
        return;
    }
    if (std::optional<std::string> text = TypeDialKey(m_number->GetText(), key)) {
        m_number->SetText(*text);
        // SetText replaces the whole content, so the selection has to be set again for the next
        // key.
        m_number->SetSel(-1, -1);
    }
}

// With a selection only the selected part goes; without one the last digit goes, wherever the
// caret stands. An empty field stays as it is.
void CCallUI::DeleteKey() {
    if (!m_number)
        return;
    long start = 0, end = 0;
    m_number->GetSel(start, end);
    if (start != end) {
        m_number->Clear();
        return;
    }
    std::string text = m_number->GetText();
    if (!text.empty()) {
        text.pop_back();  // digits only: one byte each
        m_number->SetText(text);
        m_number->SetSel(-1, -1);
    }
}

// Climbs from the clicked button to the list row holding it, then reads name and picture from that
// row's controls.
void CCallUI::OpenDetails(CControlUI* button) {
    CControlUI* item = button;
    while (item && item->GetParent() != nullptr && !dynamic_cast<CListContainerElementUI*>(item))
        item = item->GetParent();
    if (!item || !m_services.windows)
        return;
    RECT rc = button->GetPos();
    POINT topLeft{rc.left, rc.top}, bottomRight{rc.right, rc.bottom};
    // Control positions are relative to the window's client area, while the popup and the work
    // area's bottom are in screen coordinates, so both corners are converted before placing.
    ClientToScreen(m_host.Window(), &topLeft);
    ClientToScreen(m_host.Window(), &bottomRight);
    const stPopupPlace place =
        PlaceCallDetails(RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, m_workBottom());
    CControlUI* name = Sub(item, "userName");
    auto* avatar = dynamic_cast<CButtonUI*>(Sub(item, "userAvatar"));
    const std::string number = button->GetUserData();
    m_services.windows->OpenCallDetails(m_host.Window(), place.x, place.y, name ? name->GetText() : number,
                                        number, avatar ? avatar->GetNormalImage() : std::string(),
                                        place.below);
    // Asked after the popup is opened, with an empty tag for the first page of this number's
    // calls.
    m_services.calls->QueryCallDetails(number, "");
}

bool CCallUI::OnClick(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    if (!sender)
        return false;
    const std::string& name = sender->GetName();
    if (name == "dial_Btn") {
        TypeKey(sender->GetUserData());
        return true;
    }
    if (name == "dial_delBtn") {
        DeleteKey();
        return true;
    }
    if (name == "dial_callBtn") {
        // The number is copied before the field is emptied, and the field is emptied whether or
        // not the call goes through.
        const std::string number = m_number ? m_number->GetText() : std::string();
        if (m_number)
            m_number->SetText("");
        CallNumber(number, "");
        return true;
    }
    if (name == "callDetail") {
        OpenDetails(sender);
        return true;
    }
    return false;
}

bool CCallUI::Notify(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    if (!sender)
        return false;
    const std::string& name = sender->GetName();
    if (msg.sType == "selectchanged" && name == "calls") {
        auto* option = dynamic_cast<COptionUI*>(sender);
        // Only the option that became selected loads the page; a change that leaves it unselected
        // returns false and starts no query.
        if (!option || !option->IsSelected())
            return false;
        Select(Find("switch"), kCallSwitchPage);
        Select(Find("tabHeadMiddle"), kCallHeadPage);
        Select(Find("right"), kEmptyRightPage);
        QueryVoiceRecords();
        return true;
    }
    if (msg.sType == "textchanged" && sender == m_number) {
        if (m_dialTip)
            m_dialTip->SetVisible(m_number->GetText().empty());
        return true;
    }
    if (msg.sType == "scroll" && m_list && sender == m_list->GetVerticalScrollBar()) {
        LoadMoreOnScroll();
        return true;
    }
    if (msg.sType == "itemselect" && sender == m_list) {
        // No current selection ends here, so clearing the selection below cannot start another
        // call if it raises this event again.
        CControlUI* item = m_list->GetCurSel() >= 0 ? m_list->GetItemAt(m_list->GetCurSel()) : nullptr;
        if (!item)
            return true;
        CControlUI* details = Sub(item, "callDetail");
        auto* avatar = dynamic_cast<CButtonUI*>(Sub(item, "userAvatar"));
        const std::string number = details ? details->GetUserData() : std::string();
        const std::string image = avatar ? avatar->GetNormalImage() : std::string();
        // Clearing the selection lets the same row be picked again for another call. Number and
        // picture are copied out beforehand, and the row's picture goes along to the call window.
        m_list->SelectItem(-1);
        CallNumber(number, image);
        return true;
    }
    return false;
}
