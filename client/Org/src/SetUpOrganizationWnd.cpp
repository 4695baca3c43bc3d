/*
 * Runs the modal window that creates an organisation from a typed name. The create button starts
 * an asynchronous request, and the window stays open until MSG_JOIN_ORG_RESULT reports success or
 * the user closes it. ShowModalOver returns kOrgJoinedResult in the first case and 0 in the
 * second, or when the window can't be created.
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

CSetUpOrganizationWnd::CSetUpOrganizationWnd(const ClientServices& services)
    : CWindowWithShadow(kSetUpOrgWndClass, "skin\\SetUpOrganizationWnd.xml", true), m_services(services) {}

UINT CSetUpOrganizationWnd::ShowModalOver(HWND parent, const ClientServices& services) {
    auto* wnd = new CSetUpOrganizationWnd(services);
    if (!CreateSelfDeleting(wnd, parent, "创建组织", kOrgWndStyle, kOrgWndExStyle))
        return 0;
    wnd->CenterWindow();
    return wnd->ShowModal();
}

// RemoveWnd is called even if no creation was started and the handle was never added.
void CSetUpOrganizationWnd::OnFinalMessage(HWND hWnd) {
    if (auto notify = m_services.notify)
        notify->RemoveWnd(hWnd);
    CWindowWithShadow::OnFinalMessage(hWnd);
    delete this;
}

LRESULT CSetUpOrganizationWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    if (uMsg == MSG_JOIN_ORG_RESULT) {
        bHandled = TRUE;
        // A wParam of 0 leaves the window open with the typed name, so the user can try again.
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
        // An empty name is ignored without a message.
        if (created.name.empty() || !m_services.org)
            return;
        // The window is added before the request starts, so that an early answer finds it
        // registered.
        if (auto notify = m_services.notify)
            notify->AddWnd(m_hWnd);
        m_services.org->CreateOrgAsync(created);
    } else if (name == "closebtn") {
        Close(0);
    } else {
        CWindowWithShadow::OnClick(msg);
    }
}
