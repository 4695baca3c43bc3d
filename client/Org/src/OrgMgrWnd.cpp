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

namespace {

// Whether list shows rows in their order (then they are updated in place, keeping hover and
// pointers).
bool SameRows(CListUI* list, const std::vector<stOrgRow>& rows) {
    if (list->GetCount() != static_cast<int>(rows.size()))
        return false;
    for (size_t i = 0; i < rows.size(); ++i)
        if (list->GetItemAt(static_cast<int>(i))->GetName() != rows[i].orgId)
            return false;
    return true;
}

}  // namespace

void TellInBox(HWND over, const std::string& text) { NimbrelMessageBox(text, over, "提示"); }

COrgMgrWnd::COrgMgrWnd(const ClientServices& services, OrgTell tell)
    : CWindowWithShadow(kOrgMgrWndClass, "skin\\OrgMgrWnd.xml", true),
      m_services(services),
      m_tell(std::move(tell)),
      m_model(*services.org, nullptr) {}

COrgMgrWnd* COrgMgrWnd::Show(HWND parent, const ClientServices& services, OrgTell tell) {
    if (HWND open = ::FindWindow(kOrgMgrWndClass, nullptr)) {
        BringWindowToFront(open);
        return nullptr;
    }
    if (!services.org)
        return nullptr;
    auto* wnd = new COrgMgrWnd(services, std::move(tell));
    if (!CreateSelfDeleting(wnd, parent, "组织管理", kOrgWndStyle, kOrgWndExStyle))
        return nullptr;
    wnd->CenterWindow();
    wnd->ShowWindow(true);
    BringWindowToFront(wnd->GetHWND());
    return wnd;
}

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
    if (auto notify = m_services.notify)
        notify->RemoveWnd(hWnd);
    CWindowWithShadow::OnFinalMessage(hWnd);
    delete this;
}

bool COrgMgrWnd::Online() {
    if (m_services.account && m_services.account->IsOnline())
        return true;
    m_tell(m_hWnd, kOrgOfflineText);
    return false;
}

void COrgMgrWnd::FillButtons(CControlUI* item, const stOrgRow& row, bool application) {
    item->SetTag(application ? row.status : kRowMember);
    if (application) {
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

void COrgMgrWnd::ShowRows() {
    const struct {
        const char* list;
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
            if (!item)
                continue;
            if (same)
                FillRow(m_PaintManager, item, l.rows[i], logo);
            else
                list->Add(item);
            FillButtons(item, l.rows[i], l.application);
        }
    }
    ShowButtons();
}

std::string COrgMgrWnd::LogoOf(const stOrgRow& row) {
    if (auto it = m_logos.find(row.orgId); it != m_logos.end())
        return it->second;
    const std::string stored = StoredLogo(m_services, row.logo);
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
    if (type == DUI_MSGTYPE_ITEMSELECT && msg.pSender->GetName() == "OrgMgrList") {
        if (auto* tab = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("orgMgrTab")))
            tab->SelectItem(static_cast<int>(msg.wParam), false);
        return;
    }
    if (type == DUI_MSGTYPE_MOUSEENTER || type == DUI_MSGTYPE_MOUSELEAVE) {
        const int index = ApplicationRowOf(msg.pSender);
        auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("MemApplyInfoLIst"));
        if (index >= 0 && list) {
            const size_t row = static_cast<size_t>(index);
            ShowRowPage(list->GetItemAt(index),
                        type == DUI_MSGTYPE_MOUSEENTER ? m_model.HoverPageOf(row) : m_model.LeavePageOf(row));
        }
    }
    CWindowWithShadow::Notify(msg);
}

void COrgMgrWnd::ApplicationAdded(const stOrgSummary& summary, const std::string& applyId) {
    m_model.OnApplicationAdded(summary, applyId);
    ShowRows();
}

void COrgMgrWnd::RunChild(UINT result) {
    if (result == kOrgJoinedResult)
        Close(kOrgJoinedResult);
}

void COrgMgrWnd::OnClick(TNotifyUI& msg) {
    const std::string& name = msg.pSender->GetName();
    const bool action = name == "OSI_QuitBtn" || name == "OSI_DelBtn" || name == "OSI_CancelBtn" ||
                        name == "creatOrg" || name == "searchOrg";
    if (action && !Online())
        return;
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

LRESULT COrgMgrWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    switch (uMsg) {
    case MSG_PROFILE_RESULT:  // a leave's result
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
        if (auto logo = TakeMessagePayload<MSG_ORG_ITEM_LOGO_LOADED>(wParam); logo && !logo->extra.empty())
            m_logos[logo->ownerKey] = logo->extra;
        break;
    default: return CWindowWithShadow::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
    }
    ShowRows();
    bHandled = TRUE;
    return 0;
}
