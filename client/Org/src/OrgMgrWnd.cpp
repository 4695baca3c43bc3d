/*
 * Lets the user look after organisations in four windows: the manager with joined organisations
 * and applications, the search, the code entry and the creation of a new one. In the manager,
 * messages feed m_model and ShowRows then brings both lists into line with it. The other windows
 * run modally and report through their close result, and kOrgJoinedResult from the search or the
 * creation closes the manager too. While the search window is open the manager is disabled, so the
 * search window hands it the news it would otherwise miss. Each window deletes itself in
 * OnFinalMessage, so a pointer to one is good only while its window exists.
 */
#include "Org/OrgMgrWnd.h"

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Services/AccountService.h"
#include "Services/FileService.h"
#include "Services/OrgService.h"
#include "WindowParts/WindowHelpers.h"
#include "dui/SelfDeletingWindow.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

namespace {

constexpr DWORD kOrgWndStyle = 0x10080000;
constexpr DWORD kOrgWndExStyle = 0x60000;

// Turns the row's tool bar to the given page, which decides the buttons the row offers. A row
// without a tool bar is left unchanged.
void SetPage(CControlUI* row, CPaintManagerUI& pm, int page) {
    if (auto* bar = static_cast<CTabLayoutUI*>(pm.FindSubControlByName(row, "OrgItemToolBar")))
        bar->SelectItem(page, false);
}

void SetSub(CControlUI* row, CPaintManagerUI& pm, const char* name, const std::string& text) {
    if (CControlUI* c = pm.FindSubControlByName(row, name))
        c->SetText(text);
}

// An empty file name keeps the picture the row already has, so a logo that isn't stored yet
// doesn't blank the one in the layout.
void SetLogo(CControlUI* row, CPaintManagerUI& pm, const std::string& file) {
    if (CControlUI* logo = pm.FindSubControlByName(row, "OSI_orgAvatar"); logo && !file.empty())
        logo->SetBkImage(file);
}

// Shows row in item, a row of "orgSummaryItem.xml" whose name and user data are the organisation id;
// logoFile: the stored picture of its logo ("" none yet).
void FillRow(CPaintManagerUI& pm, CControlUI* item, const stOrgRow& row, const std::string& logoFile) {
    // SameRows and ResultRow recognise a row by this name, and Join reads the organisation id from
    // the user data, so both have to be set for every row.
    item->SetName(row.orgId);
    item->SetUserData(row.orgId);
    SetSub(item, pm, "OSI_orgName", row.name.empty() ? row.orgId : row.name);
    SetSub(item, pm, "OSI_orgMemNum", row.countText);
    SetLogo(item, pm, logoFile);
    SetPage(item, pm, row.page);
}

// The new row belongs to no container yet; the caller has to add it to a list. Null means that the
// layout couldn't be loaded.
CControlUI* BuildRow(CPaintManagerUI& pm, const stOrgRow& row, const std::string& logoFile) {
    CDialogBuilder builder;
    CControlUI* item = builder.Create("skin\\orgSummaryItem.xml", nullptr, nullptr, &pm);
    if (item)
        FillRow(pm, item, row, logoFile);
    return item;
}

// The stored picture of the logo at url ("" none or not stored yet).
std::string StoredLogo(const ClientServices& services, const std::string& url) {
    return url.empty() || !services.files ? std::string() : services.files->GetAvatarPath(url);
}

// Whether list shows rows in their order (then they are updated in place, keeping hover and
// pointers).
bool SameRows(CListUI* list, const std::vector<stOrgRow>& rows) {
    if (list->GetCount() != static_cast<int>(rows.size()))
        return false;
    // Only ids and their order count. Rows 5, 7 with a changed member count are still the same
    // rows and are refilled, while 7, 5 makes the caller rebuild the list.
    for (size_t i = 0; i < rows.size(); ++i)
        if (list->GetItemAt(static_cast<int>(i))->GetName() != rows[i].orgId)
            return false;
    return true;
}

}  // namespace

// Takes its arguments in the order in which m_tell is called, window first, whereas the message
// box wants the text first.
void TellInBox(HWND over, const std::string& text) { NimbrelMessageBox(text, over, "提示"); }

// services.org is dereferenced here, so Show tests it beforehand. No window handle exists yet, and
// the model receives it in InitWindow.
COrgMgrWnd::COrgMgrWnd(const ClientServices& services, OrgTell tell)
    : CWindowWithShadow(kOrgMgrWndClass, "skin\\OrgMgrWnd.xml", true),
      m_services(services),
      m_tell(std::move(tell)),
      m_model(*services.org, nullptr) {}

// Keeps to one manager at a time by looking for its window class. If one is open it is brought to
// the front and null is returned, so null doesn't always mean failure.
COrgMgrWnd* COrgMgrWnd::Show(HWND parent, const ClientServices& services, OrgTell tell) {
    if (HWND open = ::FindWindow(kOrgMgrWndClass, nullptr)) {
        BringWindowToFront(open);
        return nullptr;
    }
    if (!services.org)
        return nullptr;
    auto* wnd = new COrgMgrWnd(services, std::move(tell));
    // After a failed creation the pointer isn't touched again; null goes back to the caller.
    if (!CreateSelfDeleting(wnd, parent, "组织管理", kOrgWndStyle, kOrgWndExStyle))
        return nullptr;
    wnd->CenterWindow();
    wnd->ShowWindow(true);
    BringWindowToFront(wnd->GetHWND());
    return wnd;
}

// Registers for notices and gives the model its window before Open, so the handle is in place when
// the model starts work. ShowRows then draws what the model already holds, without waiting for an
// answer.
void COrgMgrWnd::InitWindow() {
    if (auto notify = m_services.notify)
        notify->AddWnd(m_hWnd);
    m_model.SetWindow(m_hWnd);
    if (auto* tab = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("orgMgrTab")))
        tab->SelectItem(0, false);
    m_model.Open();
    ShowRows();
}

void COrgMgrWnd::OnFinalMessage(HWND hWnd) {
    // The handle leaves the notifier before the object goes, so no more copies are sent to a dead
    // window. After the delete no member may be touched.
    if (auto notify = m_services.notify)
        notify->RemoveWnd(hWnd);
    CWindowWithShadow::OnFinalMessage(hWnd);
    delete this;
}

// Tells the user about the missing connection itself, so a caller only has to return. A missing
// account service counts as offline.
bool COrgMgrWnd::Online() {
    if (m_services.account && m_services.account->IsOnline())
        return true;
    m_tell(m_hWnd, kOrgOfflineText);
    return false;
}

// Puts on the buttons what OnClick will read from them: an application's actionId for
// RemoveApplication, or the organisation id for Leave. It must run again whenever a row is reused,
// because the status or the ids may have changed.
void COrgMgrWnd::FillButtons(CControlUI* item, const stOrgRow& row, bool application) {
    item->SetTag(application ? row.status : kRowMember);
    if (application) {
        // A pending application is withdrawn with the cancel button, one in any other state is
        // removed with the delete button. Only the button that fits the status gets the id.
        const char* button = row.status == kApplyPending ? "OSI_CancelBtn" : "OSI_DelBtn";
        if (CControlUI* b = m_PaintManager.FindSubControlByName(item, button))
            b->SetUserData(row.actionId);
        return;
    }
    // the leave button of both member pages
    if (auto* bar = static_cast<CTabLayoutUI*>(m_PaintManager.FindSubControlByName(item, "OrgItemToolBar")))
        for (int page : {kRowOwnAuth, kRowMember})
            if (CControlUI* b = bar->GetItemAt(page)) {
                b->SetUserData(row.orgId);
                b->SetEnabled(row.leaveEnabled);
            }
}

// Brings both lists into line with the model and can be called after any change. Rows are refilled
// in place when the ids match; otherwise the list is emptied, and pointers to its old rows are
// dead from then on.
void COrgMgrWnd::ShowRows() {
    const struct {
        const char* list;
        // Refers to the model's own vector, so the table holds only as long as the model isn't
        // changed during this call.
        const std::vector<stOrgRow>& rows;
        bool application;
    } lists[] = {{"JoinedOrgList", m_model.Joined(), false},
                 {"MemApplyInfoLIst", m_model.Applications(), true}};
    for (const auto& l : lists) {
        auto* list = static_cast<CListUI*>(m_PaintManager.FindControl(l.list));
        if (!list)
            continue;
        const bool same = SameRows(list, l.rows);
        if (!same)
            list->RemoveAll();
        for (size_t i = 0; i < l.rows.size(); ++i) {
            const std::string logo = LogoOf(l.rows[i]);
            CControlUI* item =
                same ? list->GetItemAt(static_cast<int>(i)) : BuildRow(m_PaintManager, l.rows[i], logo);
            // A row whose layout fails to load is left out. The list is then shorter than the
            // model's, so the next call finds a difference and builds it again.
            if (!item)
                continue;
            // BuildRow has already filled a new row, so only a reused one needs FillRow here. The
            // buttons are set for both.
            if (same)
                FillRow(m_PaintManager, item, l.rows[i], logo);
            else
                list->Add(item);
            FillButtons(item, l.rows[i], l.application);
        }
    }
    ShowButtons();
}

// Looks first among the logos downloaded for this window, then in the file service's store. If
// neither has the logo, a download is asked for and the empty answer leaves the row's picture
// unchanged until MSG_ORG_ITEM_LOGO_LOADED causes a redraw.
std::string COrgMgrWnd::LogoOf(const stOrgRow& row) {
    if (auto it = m_logos.find(row.orgId); it != m_logos.end())
        return it->second;
    const std::string stored = StoredLogo(m_services, row.logo);
    // ShowRows runs after nearly every message, so m_logosAsked keeps the same address from being
    // requested again and again. The insert stands last in the condition: an address is marked
    // only when the request really follows.
    if (stored.empty() && !row.logo.empty() && m_services.files && m_logosAsked.insert(row.logo).second)
        m_services.files->DownloadAvatar(row.orgId, row.logo, MSG_ORG_ITEM_LOGO_LOADED);
    return stored;
}

void COrgMgrWnd::ShowButtons() {
    if (CControlUI* create = m_PaintManager.FindControl("creatOrg"))
        create->SetEnabled(m_model.CreateEnabled());
    if (CControlUI* search = m_PaintManager.FindControl("searchOrg"))
        search->SetEnabled(m_model.SearchEnabled());
}

// Climbs from the control to the list row that holds it. For a label inside the third application,
// the label and its containers aren't rows, then the row itself gives index 2. Controls outside
// the list end at -1.
int COrgMgrWnd::ApplicationRowOf(CControlUI* control) {
    auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("MemApplyInfoLIst"));
    if (!list)
        return -1;
    for (CControlUI* c = control; c; c = c->GetParent())
        if (int index = list->GetItemIndex(c); index >= 0)
            return index;
    return -1;
}

void COrgMgrWnd::ShowRowPage(CControlUI* row, int page) { SetPage(row, m_PaintManager, page); }

void COrgMgrWnd::Notify(TNotifyUI& msg) {
    const std::string& type = msg.sType;
    // The index of the chosen entry is used directly as the page number, so the entries of
    // "OrgMgrList" and the pages of "orgMgrTab" must stand in the same order.
    if (type == DUI_MSGTYPE_ITEMSELECT && msg.pSender->GetName() == "OrgMgrList") {
        if (auto* tab = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("orgMgrTab")))
            tab->SelectItem(static_cast<int>(msg.wParam), false);
        return;
    }
    if (type == DUI_MSGTYPE_MOUSEENTER || type == DUI_MSGTYPE_MOUSELEAVE) {
        const int index = ApplicationRowOf(msg.pSender);
        auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("MemApplyInfoLIst"));
        // The list index is used as the index into the model's applications, which relies on
        // ShowRows adding rows in the model's order. The model chooses the page for entering and
        // leaving; the notification then still goes to the base class.
        if (index >= 0 && list) {
            const size_t row = static_cast<size_t>(index);
            ShowRowPage(list->GetItemAt(index),
                        type == DUI_MSGTYPE_MOUSEENTER ? m_model.HoverPageOf(row) : m_model.LeavePageOf(row));
        }
    }
    CWindowWithShadow::Notify(msg);
}

// Called directly by the search window, because no message brings a new application to the manager
// while it is disabled.
void COrgMgrWnd::ApplicationAdded(const stOrgSummary& summary, const std::string& applyId) {
    m_model.OnApplicationAdded(summary, applyId);
    ShowRows();
}

// Any other result, including 0 for a closed or failed child, leaves the manager open.
void COrgMgrWnd::RunChild(UINT result) {
    if (result == kOrgJoinedResult)
        Close(kOrgJoinedResult);
}

void COrgMgrWnd::OnClick(TNotifyUI& msg) {
    const std::string& name = msg.pSender->GetName();
    // These five buttons need a connection, and Online has already told the user when it is
    // missing. Closing the window has to work offline, so its buttons aren't in the list.
    const bool action = name == "OSI_QuitBtn" || name == "OSI_DelBtn" || name == "OSI_CancelBtn" ||
                        name == "creatOrg" || name == "searchOrg";
    if (action && !Online())
        return;
    // The user data read here was put on the button by FillButtons: the organisation id on the
    // leave button, the actionId on the other two.
    if (name == "OSI_QuitBtn")
        m_model.Leave(msg.pSender->GetUserData());
    else if (name == "OSI_DelBtn" || name == "OSI_CancelBtn")
        m_model.RemoveApplication(msg.pSender->GetUserData());
    else if (name == "creatOrg")
        RunChild(CSetUpOrganizationWnd::ShowModalOver(m_hWnd, m_services));
    else if (name == "searchOrg")
        RunChild(CSelectOrgWnd::ShowModalOver(*this, m_services, m_tell));
    else if (name == "closebtn" || name == "QuitOrg")
        Close(0);
    else
        CWindowWithShadow::OnClick(msg);
}

// Cases that end with break share the redraw and the handled mark at the bottom. Messages not
// known here go to the base class without a redraw.
LRESULT COrgMgrWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    switch (uMsg) {
    case MSG_PROFILE_RESULT:  // a leave's result
        // Only a failed leave is reported; success gives no message of its own.
        if (std::unique_ptr<stServiceResult> r = TakeMessagePayload<MSG_PROFILE_RESULT>(wParam); r && !r->ok)
            m_tell(m_hWnd, kLeaveFailedText);
        break;
    case MSG_PERSONAL_INFO_INTERNAL:
        if (auto summary = TakeMessagePayload<MSG_PERSONAL_INFO_INTERNAL>(wParam))
            m_model.OnSummary(*summary);
        break;
    case MSG_ORG_LOGIN_STATUS:
        if (auto status = TakeMessagePayload<MSG_ORG_LOGIN_STATUS>(wParam))
            m_model.OnLoginStatus(*status);
        break;
    case MSG_MEMBER_APPLICATION_INFO:
        if (auto list = TakeMessagePayload<MSG_MEMBER_APPLICATION_INFO>(wParam))
            m_model.OnApplications(*list);
        break;
    case MSG_ORG_SELECTION:
        // True from the model means that the manager has no more to show and closes. The early
        // return keeps ShowRows from running for a window that is closing.
        if (auto info = TakeMessagePayload<MSG_ORG_SELECTION>(wParam);
            info && m_model.OnStatusChanged(*info)) {
            bHandled = TRUE;
            Close(0);
            return 0;
        }
        break;
    case MSG_ORG_MEMBERSHIPS:
        if (auto list = TakeMessagePayload<MSG_ORG_MEMBERSHIPS>(wParam))
            m_model.SetMemberships(*list);
        break;
    case MSG_ORG_ITEM_LOGO_LOADED:
        // The path is kept under the organisation id, where LogoOf looks first. An empty path
        // isn't recorded, so such a row keeps the picture it has.
        if (auto logo = TakeMessagePayload<MSG_ORG_ITEM_LOGO_LOADED>(wParam); logo && !logo->extra.empty())
            m_logos[logo->ownerKey] = logo->extra;
        break;
    default: return CWindowWithShadow::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
    }
    ShowRows();
    bHandled = TRUE;
    return 0;
}

// The search works on the manager's model as well, so the manager must outlive this window;
// running modally over it provides for that.
CSelectOrgWnd::CSelectOrgWnd(const ClientServices& services, COrgMgrWnd& mgr, OrgTell tell)
    : CWindowWithShadow(kSelectOrgWndClass, "skin\\selectOrgWnd.xml", true),
      m_services(services),
      m_mgr(mgr),
      m_tell(std::move(tell)),
      m_model(*services.org, mgr.Model()) {
    // Asks for the code through a replaceable function, and Join calls whatever is stored here.
    // Only the result 1, which the code window gives after a valid entry, yields the text; closing
    // that window gives an empty string, which Join takes as a cancel.
    askCode = [this](HWND over) {
        std::string code;
        return CVerfApplyWnd::ShowModalOver(over, &code, m_tell) == 1 ? code : std::string();
    };
}

// Creates and centres the window without starting the modal loop; ShowModalOver does that.
CSelectOrgWnd* CSelectOrgWnd::Create(COrgMgrWnd& mgr, const ClientServices& services, OrgTell tell) {
    auto* wnd = new CSelectOrgWnd(services, mgr, std::move(tell));
    if (!CreateSelfDeleting(wnd, mgr.GetHWND(), "搜索组织", kOrgWndStyle, kOrgWndExStyle))
        return nullptr;
    wnd->CenterWindow();
    return wnd;
}

UINT CSelectOrgWnd::ShowModalOver(COrgMgrWnd& mgr, const ClientServices& services, OrgTell tell) {
    CSelectOrgWnd* wnd = Create(mgr, services, std::move(tell));
    // A window that couldn't be created gives 0, the same as one closed without joining, so the
    // manager stays open in both cases.
    return wnd ? wnd->ShowModal() : 0;
}

void CSelectOrgWnd::InitWindow() {
    // Being registered is what lets this window receive the notices for enabled windows in the
    // manager's place.
    if (auto notify = m_services.notify)
        notify->AddWnd(m_hWnd);
}

void CSelectOrgWnd::OnFinalMessage(HWND hWnd) {
    // Undoes the registration of InitWindow while the handle is still known; the object ends with
    // the delete below.
    if (auto notify = m_services.notify)
        notify->RemoveWnd(hWnd);
    CWindowWithShadow::OnFinalMessage(hWnd);
    delete this;
}

void CSelectOrgWnd::Notify(TNotifyUI& msg) {
    CControlUI* edit = m_PaintManager.FindControl("SEO_searchEdt");
    // The placeholder is real text in the edit control, so focus has to remove it and an empty
    // field has to get it back. The colour changes along with it, black for typed text and a paler
    // one for the placeholder. Testing edit too keeps a null sender from matching a missing
    // control.
    if (msg.pSender == edit && edit) {
        if (msg.sType == DUI_MSGTYPE_SETFOCUS && edit->GetText() == kOrgSearchPlaceholder) {
            edit->SetText(std::string());
            static_cast<CEditUI*>(edit)->SetTextColor(0xFF000000);
        } else if (msg.sType == DUI_MSGTYPE_KILLFOCUS && edit->GetText().empty()) {
            edit->SetText(kOrgSearchPlaceholder);
            static_cast<CEditUI*>(edit)->SetTextColor(0xFFD5C8C4);
        } else if (msg.sType == DUI_MSGTYPE_RETURN) {
            // Return is used up here and doesn't reach the base class.
            Search();
            return;
        }
    }
    CWindowWithShadow::Notify(msg);
}

void CSelectOrgWnd::Search() {
    if (!m_services.account || !m_services.account->IsOnline()) {
        m_tell(m_hWnd, kOrgOfflineText);
        return;
    }
    CControlUI* edit = m_PaintManager.FindControl("SEO_searchEdt");
    // The result page comes to the front in any case, but the list is emptied only if the model
    // really sent a search. A refused one leaves the earlier results standing.
    const bool sent = m_model.Search(edit ? edit->GetText() : std::string());
    if (auto* tab = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("sercOrgTab")))
        tab->SelectItem(0, false);
    if (sent)
        if (auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("SEO_searchRetList")))
            list->RemoveAll();
}

// Rows are added behind those already shown, because results come page by page as the user
// scrolls; Search does the emptying. The last step also runs for an empty page, so that the model
// can switch to the page without results.
void CSelectOrgWnd::AddRows(const std::vector<stOrgRow>& rows) {
    auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("SEO_searchRetList"));
    if (list)
        for (const stOrgRow& row : rows)
            if (CControlUI* item = BuildRow(m_PaintManager, row, StoredLogo(m_services, row.logo))) {
                // Join reads this tag back and gives it to the model as the organisation's type.
                item->SetTag(row.type);
                list->Add(item);
            }
    if (auto* tab = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("sercOrgTab")))
        tab->SelectItem(m_model.ResultsShown() ? 0 : 1, false);
}

// Null means that the organisation isn't among the results, for instance because a new search
// replaced them before a late answer came. Callers then leave the list alone.
CControlUI* CSelectOrgWnd::ResultRow(const std::string& orgId) {
    auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("SEO_searchRetList"));
    if (!list)
        return nullptr;
    for (int i = 0; i < list->GetCount(); ++i)
        if (CControlUI* row = list->GetItemAt(i); row && row->GetName() == orgId)
            return row;
    return nullptr;
}

// Finds the result row of the pressed button, lets the model decide the next step, asks for a code
// if needed and then applies.
void CSelectOrgWnd::Join(CControlUI* button) {
    CControlUI* row = button;
    auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("SEO_searchRetList"));
    // Climbs until a parent is a row of the list; if none is, row ends as null.
    while (row && list && list->GetItemIndex(row) < 0)
        row = row->GetParent();
    const bool online = m_services.account && m_services.account->IsOnline();
    // The model is asked before row is tested, so the offline and limit messages appear even
    // without a row. It gets the type as text: a tag of 2 becomes "2", a missing row an empty
    // string.
    const JoinStep step = m_model.Join(online, row ? std::to_string(row->GetTag()) : std::string());
    if (step == JoinStep::Offline || step == JoinStep::Limit) {
        m_tell(m_hWnd, step == JoinStep::Offline ? kOrgOfflineText : kOrgLimitText);
        return;
    }
    if (!row)
        return;
    std::string code;
    if (step == JoinStep::AskCode) {
        code = askCode ? askCode(m_hWnd) : std::string();
        // No code means that the entry was cancelled, so nothing is sent.
        if (code.empty())
            return;
    }
    std::shared_ptr<stMemberSummary> self;
    if (m_services.account) {
        // Members are looked up by the part before the "@": "42@host" gives "42". A jid without
        // one is used whole, since substr with npos takes the full string. The lookup may find
        // nobody, and Apply then gets null.
        const std::string jid = m_services.account->OwnJid();
        self = m_services.org->FindMember(jid.substr(0, jid.find('@')));
    }
    m_model.Apply(row->GetUserData(), code, self.get());
}

void CSelectOrgWnd::OnClick(TNotifyUI& msg) {
    const std::string& name = msg.pSender->GetName();
    if (name == "SEO_searchBtn")
        Search();
    else if (name == "OSI_joinBtn")
        Join(msg.pSender);
    else if (name == "closebtn")
        Close(0);
    else
        CWindowWithShadow::OnClick(msg);
}

// Most cases mark the message as handled and return; what falls out of the switch still reaches
// the base class at the end.
LRESULT CSelectOrgWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    switch (uMsg) {
    case MSG_ORG_SEARCH_RESULT: {
        std::unique_ptr<std::vector<std::shared_ptr<stOrgSummary>>> page =
            TakeMessagePayload<MSG_ORG_SEARCH_RESULT>(wParam);
        // The page may be null when the message had no payload; it goes to the model as it is, and
        // the rows that come back are added.
        AddRows(m_model.OnPage(page.get()));
        bHandled = TRUE;
        return 0;
    }
    case MSG_MEMBER_ADDED:
    case MSG_MEMBER_REMOVED: {
        std::unique_ptr<stServiceResult> r = uMsg == MSG_MEMBER_ADDED
                                                 ? TakeMessagePayload<MSG_MEMBER_ADDED>(wParam)
                                                 : TakeMessagePayload<MSG_MEMBER_REMOVED>(wParam);
        if (!r)
            break;
        // Both messages carry the same kind of result, so the flag tells the model which one came.
        // Exactly one outcome follows: a message to show, a close because the user has joined, or
        // a row that turns to pending.
        const stJoinAnswer answer = m_model.OnAnswer(uMsg == MSG_MEMBER_ADDED, r->ok, r->text);
        bHandled = TRUE;
        if (!answer.message.empty()) {
            m_tell(m_hWnd, answer.message);
        } else if (answer.closeJoined) {
            Close(kOrgJoinedResult);
        } else if (CControlUI* row = ResultRow(answer.appliedOrgId)) {
            SetPage(row, m_PaintManager, kRowPending);
            // The answer brings only an id in its text, so the manager's new entry is put together
            // from the name and member count this row shows.
            stOrgSummary summary;
            summary.orgid = answer.appliedOrgId;
            if (CControlUI* name = m_PaintManager.FindSubControlByName(row, "OSI_orgName"))
                summary.name = name->GetText();
            if (CControlUI* count = m_PaintManager.FindSubControlByName(row, "OSI_orgMemNum"))
                summary.mbrcount = count->GetText();
            // the manager is disabled under this modal window: it hears of the application here
            m_mgr.ApplicationAdded(summary, r->text);
        }
        return 0;
    }
    case MSG_ORG_LOGO_LOADED:
        // the service's answer had the result rows' logos fetched
        if (auto logo = TakeMessagePayload<MSG_ORG_LOGO_LOADED>(wParam))
            if (CControlUI* row = ResultRow(logo->ownerKey))
                SetLogo(row, m_PaintManager, logo->extra);
        bHandled = TRUE;
        return 0;
    case MSG_ORG_SELECTION:
        // the manager is disabled under this modal window: what the enabled windows hear is passed on
        if (std::unique_ptr<stMemberApplyInfo> info = TakeMessagePayload<MSG_ORG_SELECTION>(wParam)) {
            // The row is updated first because the payload is moved on in the next step and info
            // is empty after that. The manager receives the original, not a copy.
            if (CControlUI* row = ResultRow(info->orgId))
                SetPage(row, m_PaintManager, ResultPageAfter(info->joinStatus));
            PostPayloadMessage<MSG_ORG_SELECTION>(m_mgr.GetHWND(), std::move(info));
        }
        bHandled = TRUE;
        return 0;
    case MSG_ORG_MEMBERSHIPS:
        // This window makes no use of the memberships itself; ownership of the list passes to the
        // message for the manager.
        if (auto list = TakeMessagePayload<MSG_ORG_MEMBERSHIPS>(wParam))
            PostPayloadMessage<MSG_ORG_MEMBERSHIPS>(m_mgr.GetHWND(), std::move(list));
        bHandled = TRUE;
        return 0;
    default: break;
    }
    // The wheel isn't marked as handled, so the base class still scrolls the list afterwards. The
    // model therefore sees the position before this turn, together with the range and the search
    // text.
    if (uMsg == WM_MOUSEWHEEL) {
        auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("SEO_searchRetList"));
        CControlUI* edit = m_PaintManager.FindControl("SEO_searchEdt");
        if (list && edit)
            m_model.OnWheel(list->GetScrollPos().cy, list->GetScrollRange().cy, edit->GetText());
    }
    return CWindowWithShadow::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

// The string behind code belongs to the caller and must last until the window has closed. Null is
// allowed, and the entry is then not handed over.
CVerfApplyWnd::CVerfApplyWnd(std::string* code, OrgTell tell)
    : CWindowWithShadow(kVerfApplyWndClass, "skin\\VerfCodeInputWnd.xml", true),
      m_code(code),
      m_tell(std::move(tell)) {}

CVerfApplyWnd* CVerfApplyWnd::Create(HWND parent, std::string* code, OrgTell tell) {
    auto* wnd = new CVerfApplyWnd(code, std::move(tell));
    if (!CreateSelfDeleting(wnd, parent, "填写组织验证码", 0x10CF0000, 0x40000))
        return nullptr;
    wnd->CenterWindow();
    return wnd;
}

// Returns 1 only after a valid code was confirmed; closing the window or failing to create it
// gives 0 and leaves the caller's string as it was.
UINT CVerfApplyWnd::ShowModalOver(HWND parent, std::string* code, OrgTell tell) {
    CVerfApplyWnd* wnd = Create(parent, code, std::move(tell));
    return wnd ? wnd->ShowModal() : 0;
}

void CVerfApplyWnd::InitWindow() {
    // There is nothing to confirm yet; the first change of the text enables the button.
    if (CControlUI* confirm = m_PaintManager.FindControl("VFCWnd_confirmBtn"))
        confirm->SetEnabled(false);
}

void CVerfApplyWnd::OnFinalMessage(HWND hWnd) {
    CWindowWithShadow::OnFinalMessage(hWnd);
    delete this;
}

void CVerfApplyWnd::Notify(TNotifyUI& msg) {
    if (msg.pSender && msg.pSender->GetName() == "VFCWnd_modiNumEdt") {
        if (msg.sType == DUI_MSGTYPE_TEXTCHANGED) {
            // This is no check of the code: the button stays enabled even if the text is deleted
            // again. Confirm decides whether the entry is valid.
            if (CControlUI* confirm = m_PaintManager.FindControl("VFCWnd_confirmBtn"))
                confirm->SetEnabled(true);
            return;
        }
        // Return reaches Confirm even while the button is still disabled, so the test there can't
        // be left to the button's state.
        if (msg.sType == DUI_MSGTYPE_RETURN) {
            Confirm();
            return;
        }
    }
    CWindowWithShadow::Notify(msg);
}

void CVerfApplyWnd::Confirm() {
    CControlUI* edit = m_PaintManager.FindControl("VFCWnd_modiNumEdt");
    const std::string code = edit ? edit->GetText() : std::string();
    // An invalid code is reported and the window stays open for another try, with nothing written
    // to the caller's string.
    if (!IsValidOrgCode(code)) {
        m_tell(m_hWnd, kBadCodeText);
        return;
    }
    // Written before Close, since the caller reads the string as soon as the modal loop ends with
    // 1.
    if (m_code)
        *m_code = code;
    Close(1);
}

void CVerfApplyWnd::OnClick(TNotifyUI& msg) {
    const std::string& name = msg.pSender->GetName();
    if (name == "VFCWnd_confirmBtn")
        Confirm();
    else if (name == "closebtn")
        Close(0);
    else
        CWindowWithShadow::OnClick(msg);
}

CSetUpOrganizationWnd::CSetUpOrganizationWnd(const ClientServices& services)
    : CWindowWithShadow(kSetUpOrgWndClass, "skin\\SetUpOrganizationWnd.xml", true), m_services(services) {}

// The value passed to Close comes back from here, so a successful creation gives kOrgJoinedResult
// and the manager closes as well.
UINT CSetUpOrganizationWnd::ShowModalOver(HWND parent, const ClientServices& services) {
    auto* wnd = new CSetUpOrganizationWnd(services);
    if (!CreateSelfDeleting(wnd, parent, "创建组织", kOrgWndStyle, kOrgWndExStyle))
        return 0;
    wnd->CenterWindow();
    return wnd->ShowModal();
}

void CSetUpOrganizationWnd::OnFinalMessage(HWND hWnd) {
    // The window registers only when the create button is used, but it is removed in any case,
    // also if nothing was ever created.
    if (auto notify = m_services.notify)
        notify->RemoveWnd(hWnd);
    CWindowWithShadow::OnFinalMessage(hWnd);
    delete this;
}

LRESULT CSetUpOrganizationWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    if (uMsg == MSG_JOIN_ORG_RESULT) {
        bHandled = TRUE;
        // wParam is a plain success flag here, not a payload to take. With 0 the window stays
        // open, and the user can try again.
        if (wParam != 0)
            Close(kOrgJoinedResult);
        return 0;
    }
    return CWindowWithShadow::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

void CSetUpOrganizationWnd::OnClick(TNotifyUI& msg) {
    const std::string& name = msg.pSender->GetName();
    if (name == "SUO_createBtn") {
        CControlUI* edit = m_PaintManager.FindControl("SUO_nameEdt");
        stOrgCreatInfo created;
        created.name = edit ? edit->GetText() : std::string();
        // An empty name or a missing service ends the click without a message, and the window
        // stays as it is.
        if (created.name.empty() || !m_services.org)
            return;
        // Registered before the request is sent, so the window is already known to the notifier
        // when the result comes. The window then stays open until MSG_JOIN_ORG_RESULT reports
        // success or the user closes it.
        if (auto notify = m_services.notify)
            notify->AddWnd(m_hWnd);
        m_services.org->CreateOrgAsync(created);
    } else if (name == "closebtn") {
        Close(0);
    } else {
        CWindowWithShadow::OnClick(msg);
    }
}
