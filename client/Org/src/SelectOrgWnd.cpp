/*
 * Runs the modal search window in which the user finds organisations and applies to join them.
 * Search and Join pass the user's input to m_model, and the answers come back as window messages
 * that HandleCustomMessage turns into changes of the result list. The rows themselves carry the
 * state between these steps: the control name finds a row again, the user data is the id applied
 * for, and the tag holds the organisation type. Some messages are also passed on to the manager
 * window, which is disabled meanwhile.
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

#include "OrgRows.h"

using namespace DuiLib;
using namespace org_rows;

// services.org is dereferenced for the model, so it must be set before the window is constructed.
CSelectOrgWnd::CSelectOrgWnd(const ClientServices& services, COrgMgrWnd& mgr, OrgTell tell)
    : CWindowWithShadow(kSelectOrgWndClass, "skin\\selectOrgWnd.xml", true),
      m_services(services),
      m_mgr(mgr),
      m_tell(std::move(tell)),
      m_model(*services.org, mgr.Model()) {
    // A dialog result other than 1 gives an empty code, which Join takes as giving up. Being a
    // member, the prompt can be replaced without touching Join.
    askCode = [this](HWND over) {
        std::string code;
        return CVerfApplyWnd::ShowModalOver(over, &code, m_tell) == 1 ? code : std::string();
    };
}

// The window deletes itself in OnFinalMessage, so the returned pointer is not the caller's to
// delete and is valid only while the window exists.
CSelectOrgWnd* CSelectOrgWnd::Create(COrgMgrWnd& mgr, const ClientServices& services, OrgTell tell) {
    auto* wnd = new CSelectOrgWnd(services, mgr, std::move(tell));
    if (!CreateSelfDeleting(wnd, mgr.GetHWND(), "搜索组织", kOrgWndStyle, kOrgWndExStyle))
        return nullptr;
    wnd->CenterWindow();
    return wnd;
}

UINT CSelectOrgWnd::ShowModalOver(COrgMgrWnd& mgr, const ClientServices& services, OrgTell tell) {
    CSelectOrgWnd* wnd = Create(mgr, services, std::move(tell));
    return wnd ? wnd->ShowModal() : 0;
}

void CSelectOrgWnd::InitWindow() {
    if (auto notify = m_services.notify)
        notify->AddWnd(m_hWnd);
}

// The handle leaves the notifier before the object goes. delete this has to stay last, as the base
// class call still uses the object.
void CSelectOrgWnd::OnFinalMessage(HWND hWnd) {
    if (auto notify = m_services.notify)
        notify->RemoveWnd(hWnd);
    CWindowWithShadow::OnFinalMessage(hWnd);
    delete this;
}

void CSelectOrgWnd::Notify(TNotifyUI& msg) {
    CControlUI* edit = m_PaintManager.FindControl("SEO_searchEdt");
    if (msg.pSender == edit && edit) {
        // The placeholder is real text in the edit, so GetText returns it while it is displayed.
        // Focus removes it only on an exact match, which keeps a query the user typed earlier.
        if (msg.sType == DUI_MSGTYPE_SETFOCUS && edit->GetText() == kOrgSearchPlaceholder) {
            edit->SetText(std::string());
            static_cast<CEditUI*>(edit)->SetTextColor(0xFF000000);
        } else if (msg.sType == DUI_MSGTYPE_KILLFOCUS && edit->GetText().empty()) {
            edit->SetText(kOrgSearchPlaceholder);
            static_cast<CEditUI*>(edit)->SetTextColor(0xFFD5C8C4);
        } else if (msg.sType == DUI_MSGTYPE_RETURN) {
            // Enter ends here and does not reach the base class.
            Search();
            return;
        }
    }
    CWindowWithShadow::Notify(msg);
}

void CSelectOrgWnd::Search() {
    // A missing account service counts as offline.
    if (!m_services.account || !m_services.account->IsOnline()) {
        m_tell(m_hWnd, kOrgOfflineText);
        return;
    }
    CControlUI* edit = m_PaintManager.FindControl("SEO_searchEdt");
    const bool sent = m_model.Search(edit ? edit->GetText() : std::string());
    if (auto* tab = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("sercOrgTab")))
        tab->SelectItem(0, false);
    // The old rows go only when the model really sent a query; a refused search leaves the results
    // as they were.
    if (sent)
        if (auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("SEO_searchRetList")))
            list->RemoveAll();
}

// Appends to the list, so successive pages add up until Search empties it. The tab is set even
// when rows is empty, as the model then decides between the results page (0) and the other page
// (1).
void CSelectOrgWnd::AddRows(const std::vector<stOrgRow>& rows) {
    auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("SEO_searchRetList"));
    if (list)
        for (const stOrgRow& row : rows)
            if (CControlUI* item = BuildRow(m_PaintManager, row, StoredLogo(m_services, row.logo))) {
                // Join reads the type back from the tag, as text: a tag of 2 becomes "2".
                item->SetTag(row.type);
                list->Add(item);
            }
    if (auto* tab = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("sercOrgTab")))
        tab->SelectItem(m_model.ResultsShown() ? 0 : 1, false);
}

CControlUI* CSelectOrgWnd::ResultRow(const std::string& orgId) {
    auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("SEO_searchRetList"));
    if (!list)
        return nullptr;
    // Works because FillRow sets the control name to the organisation id; with duplicates the
    // first row wins.
    for (int i = 0; i < list->GetCount(); ++i)
        if (CControlUI* row = list->GetItemAt(i); row && row->GetName() == orgId)
            return row;
    return nullptr;
}

void CSelectOrgWnd::Join(CControlUI* button) {
    CControlUI* row = button;
    auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("SEO_searchRetList"));
    // The button sits somewhere inside the row, so this climbs the parents until the list knows
    // the control as an item. Outside any item it ends with null.
    while (row && list && list->GetItemIndex(row) < 0)
        row = row->GetParent();
    const bool online = m_services.account && m_services.account->IsOnline();
    const JoinStep step = m_model.Join(online, row ? std::to_string(row->GetTag()) : std::string());
    // These two outcomes are reported before the row is checked, so the user gets the message even
    // if no row was found.
    if (step == JoinStep::Offline || step == JoinStep::Limit) {
        m_tell(m_hWnd, step == JoinStep::Offline ? kOrgOfflineText : kOrgLimitText);
        return;
    }
    if (!row)
        return;
    std::string code;
    if (step == JoinStep::AskCode) {
        code = askCode ? askCode(m_hWnd) : std::string();
        // No code means nothing is sent, and the row keeps its page.
        if (code.empty())
            return;
    }
    std::shared_ptr<stMemberSummary> self;
    if (m_services.account) {
        const std::string jid = m_services.account->OwnJid();
        // The member key is the part of the jid before '@': "u12@host" gives "u12". Without '@',
        // find returns npos and substr keeps the whole text. self stays null without an account
        // service, and Apply then gets a null pointer.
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

// Payload messages are taken into owning pointers, so each payload is released when its case ends
// unless it is moved on to the manager.
LRESULT CSelectOrgWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    switch (uMsg) {
    case MSG_ORG_SEARCH_RESULT: {
        std::unique_ptr<std::vector<std::shared_ptr<stOrgSummary>>> page =
            TakeMessagePayload<MSG_ORG_SEARCH_RESULT>(wParam);
        AddRows(m_model.OnPage(page.get()));
        bHandled = TRUE;
        return 0;
    }
    case MSG_MEMBER_ADDED:
    case MSG_MEMBER_REMOVED: {
        std::unique_ptr<stServiceResult> r = uMsg == MSG_MEMBER_ADDED
                                                 ? TakeMessagePayload<MSG_MEMBER_ADDED>(wParam)
                                                 : TakeMessagePayload<MSG_MEMBER_REMOVED>(wParam);
        // Without a payload the message goes on to the base class unhandled.
        if (!r)
            break;
        const stJoinAnswer answer = m_model.OnAnswer(uMsg == MSG_MEMBER_ADDED, r->ok, r->text);
        bHandled = TRUE;
        // The order matters: a message text wins over closing, and only an answer with neither
        // marks the row as pending.
        if (!answer.message.empty()) {
            m_tell(m_hWnd, answer.message);
        } else if (answer.closeJoined) {
            Close(kOrgJoinedResult);
        } else if (CControlUI* row = ResultRow(answer.appliedOrgId)) {
            SetPage(row, m_PaintManager, kRowPending);
            stOrgSummary summary;
            // The summary is rebuilt from what the row displays, so for a nameless organisation
            // its name is the id that FillRow put there.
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
            // The row is updated first because the post below moves info away.
            if (CControlUI* row = ResultRow(info->orgId))
                SetPage(row, m_PaintManager, ResultPageAfter(info->joinStatus));
            PostPayloadMessage<MSG_ORG_SELECTION>(m_mgr.GetHWND(), std::move(info));
        }
        bHandled = TRUE;
        return 0;
    case MSG_ORG_MEMBERSHIPS:
        if (auto list = TakeMessagePayload<MSG_ORG_MEMBERSHIPS>(wParam))
            PostPayloadMessage<MSG_ORG_MEMBERSHIPS>(m_mgr.GetHWND(), std::move(list));
        bHandled = TRUE;
        return 0;
    default: break;
    }
    // bHandled stays untouched, so the model only observes the wheel and the base class still gets
    // the message.
    if (uMsg == WM_MOUSEWHEEL) {
        auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("SEO_searchRetList"));
        CControlUI* edit = m_PaintManager.FindControl("SEO_searchEdt");
        if (list && edit)
            m_model.OnWheel(list->GetScrollPos().cy, list->GetScrollRange().cy, edit->GetText());
    }
    return CWindowWithShadow::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}
