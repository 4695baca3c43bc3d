#include "ProjectWnd/SearchWindows.h"

#include "OneWindow.h"
#include "ProjectWnd/ShareWindows.h"

#include "dui/SelfDeletingWindow.h"
#include "dui/WindowApi.h"
#include "mirrana/ReflectMessageIds.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

namespace {

constexpr DWORD kProjectDialogStyle = 0x96C80000;
constexpr DWORD kProjectModalExStyle = 0x81;
constexpr DWORD kHintTextColor = 0xFFB1B1B1;
constexpr DWORD kEntryTextColor = 0xFF000000;

COneWindow<CSearchBoxWnd> g_searchBoxWnd;
COneWindow<CConnectingBoxWnd> g_connectingBoxWnd;
ProjectWndTeller g_projectWndTeller;
std::function<void(IProjectionService*)> g_shareOptionOpener;

void SetEntryColor(CControlUI* edit, DWORD color) {
    if (auto* e = dynamic_cast<CEditUI*>(edit))
        e->SetTextColor(color);
}

// Gives an edit its hint when it loses the focus empty, and takes the hint away when it gets it.
void FollowHintFocus(CControlUI* edit, const std::string& hint, bool focused) {
    if (!edit)
        return;
    if (focused) {
        SetEntryColor(edit, kEntryTextColor);
        if (edit->GetText() == hint)
            edit->SetText("");
    } else {
        SetEntryColor(edit, kHintTextColor);
        if (edit->GetText().empty())
            edit->SetText(hint);
    }
}

void ShowHintIn(CControlUI* edit, const std::string& hint) {
    if (!edit)
        return;
    SetEntryColor(edit, kHintTextColor);
    edit->SetText(hint);
}

}  // namespace

void SetProjectWndTeller(ProjectWndTeller teller) { g_projectWndTeller = std::move(teller); }

void TellProjectUser(const std::string& text, HWND parent) {
    if (g_projectWndTeller)
        g_projectWndTeller(text, parent);
    else
        NimbrelMessageBox(text, parent ? parent : GetActiveWindow(), "提示", 0);
}

void SetShareOptionOpener(std::function<void(IProjectionService*)> opener) {
    g_shareOptionOpener = std::move(opener);
}

HWND SearchBoxWindow() { return g_searchBoxWnd.Handle(); }

HWND ConnectingBoxWindow() { return g_connectingBoxWnd.Handle(); }

void CloseSearchBoxWindow() { g_searchBoxWnd.Close(); }

void ShowSearchBoxWindow(IProjectionService* service) {
    g_searchBoxWnd.Show([service] { return new CSearchBoxWnd(service); }, nullptr, kProjectDialogStyle, 0);
}

CSearchBoxWnd::CSearchBoxWnd(IProjectionService* service)
    : WindowImplBase("VeltisSCREENPROJECT", "skin\\SearchBoxWnd.xml"), m_service(service) {}

void CSearchBoxWnd::InitWindow() {
    m_list = dynamic_cast<CListUI*>(m_PaintManager.FindControl("box_list"));
    m_address = m_PaintManager.FindControl("box_address_edt");
    m_pages = dynamic_cast<CTabLayoutUI*>(m_PaintManager.FindControl("page_switch"));
    ShowHintIn(m_address, kBoxAddressHint);
    m_service->SetTargetWindow(GetHWND());
    m_service->Search();
}

void CSearchBoxWnd::OnFinalMessage(HWND hWnd) {
    g_searchBoxWnd.Forget(this);
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

void CSearchBoxWnd::Notify(TNotifyUI& msg) {
    if (msg.pSender && msg.pSender == m_address) {
        if (msg.sType == DUI_MSGTYPE_SETFOCUS || msg.sType == DUI_MSGTYPE_KILLFOCUS) {
            FollowHintFocus(m_address, kBoxAddressHint, msg.sType == DUI_MSGTYPE_SETFOCUS);
            return;
        }
        if (msg.sType == DUI_MSGTYPE_RETURN) {
            ConnectTypedAddress();
            return;
        }
    }
    if (msg.pSender && msg.pSender->GetParent() && m_list && m_list->GetItemIndex(msg.pSender) >= 0) {
        if (msg.sType == DUI_MSGTYPE_MOUSEENTER || msg.sType == DUI_MSGTYPE_MOUSELEAVE) {
            if (CControlUI* lbl = m_PaintManager.FindSubControlByName(msg.pSender, "box_item_lbl"))
                lbl->SetVisible(msg.sType == DUI_MSGTYPE_MOUSEENTER);
            return;
        }
        if (msg.sType == DUI_MSGTYPE_ITEMCLICK) {
            if (ConnectingBoxWindow())
                return;
            ProjectionBox box;
            box.address = msg.pSender->GetName();
            box.port = static_cast<int>(msg.pSender->GetTag());
            if (CControlUI* name = m_PaintManager.FindSubControlByName(msg.pSender, "name"))
                box.dispName = name->GetText();
            ConnectTo(box);
            return;
        }
    }
    WindowImplBase::Notify(msg);
}

void CSearchBoxWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "refresh_btn") {
        if (m_list)
            m_list->RemoveAll();
        m_boxes.Clear();
        if (m_pages)
            m_pages->SelectItem(kSearchPageSearching);
        m_service->Search();
        return;
    }
    if (name == "connect_box_btn") {
        ConnectTypedAddress();
        return;
    }
    WindowImplBase::OnClick(msg);
}

LRESULT CSearchBoxWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    switch (uMsg) {
    case MSG_REFLECT_BOX_JOIN: OnBoxFound(wParam); return 0;
    case MSG_REFLECT_CONNECTED: {
        g_connectingBoxWnd.Close();
        if (g_shareOptionOpener)
            g_shareOptionOpener(m_service);
        else
            ShowShareOptionWindow(m_service);
        Close();
        return 0;
    }
    case MSG_REFLECT_CONNECT_FAILED:
    case MSG_REFLECT_ERROR:
        if (ConnectingBoxWindow())
            g_connectingBoxWnd->OnConnectEvent(static_cast<int>(wParam));
        return 0;
    default: return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
    }
}

void CSearchBoxWnd::OnBoxFound(WPARAM wParam) {
    const std::optional<ProjectionBox> box = m_service->TakeFoundBox(wParam);
    if (!box || !m_list)
        return;
    FoundBoxItem found{box->address, box->port, box->dispName};
    bool added = false;
    m_boxes.Upsert(found, &added);
    CControlUI* item = nullptr;
    for (int i = 0; i < m_list->GetCount() && !item; ++i) {
        if (m_list->GetItemAt(i)->GetName() == box->address)
            item = m_list->GetItemAt(i);
    }
    if (!item) {
        CDialogBuilder builder;
        item = builder.Create("skin\\box_item.xml", nullptr, nullptr, &m_PaintManager);
        if (!dynamic_cast<CContainerUI*>(item)) {
            delete item;
            return;
        }
        m_list->Add(item);
    }
    item->SetName(box->address);
    item->SetTag(static_cast<UINT_PTR>(box->port));
    if (CControlUI* name = m_PaintManager.FindSubControlByName(item, "name"))
        name->SetText(box->dispName);
    if (m_pages)
        m_pages->SelectItem(kSearchPageList);
}

void CSearchBoxWnd::ConnectTypedAddress() {
    const std::string text = m_address ? m_address->GetText() : std::string();
    const auto problem =
        BoxAddressProblem(text, [this](const std::string& t) { return m_service->IsValidIPv4(t); });
    if (problem) {
        TellProjectUser(*problem, GetHWND());
        return;
    }
    ProjectionBox box;
    box.address = text;
    box.port = m_service->TransferPort();
    ConnectTo(box);
}

void CSearchBoxWnd::ConnectTo(const ProjectionBox& box) {
    m_service->ConnectBox(box);
    CConnectingBoxWnd::Show(m_service, GetHWND());
}

CConnectingBoxWnd::CConnectingBoxWnd(IProjectionService* service, HWND parent)
    : WindowImplBase("VeltisSCREENPROJECT", "skin\\ConnectingWnd.xml"),
      m_service(service),
      m_parent(parent) {}

void CConnectingBoxWnd::Show(IProjectionService* service, HWND parent) {
    g_connectingBoxWnd.Show([service, parent] { return new CConnectingBoxWnd(service, parent); }, parent,
                            kProjectDialogStyle, kProjectModalExStyle);
}

void CConnectingBoxWnd::InitWindow() {
    m_pages = dynamic_cast<CTabLayoutUI*>(m_PaintManager.FindControl("page_switch"));
    m_code = m_PaintManager.FindControl("connect_code_edt");
    ShowHintIn(m_code, kConnectCodeHint);
    const ProjectionBox box = m_service->GetCurrentBox();
    SetText("connect_describe", ConnectingDescription(BoxNameOf(box.dispName, box.boxId)));
}

void CConnectingBoxWnd::OnFinalMessage(HWND hWnd) {
    g_connectingBoxWnd.Forget(this);
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

void CConnectingBoxWnd::SetText(const char* control, const std::string& text) {
    if (CControlUI* c = m_PaintManager.FindControl(control))
        c->SetText(text);
}

void CConnectingBoxWnd::OnConnectEvent(int code) {
    if (!GetHWND())
        return;
    const ProjectionBox box = m_service->GetCurrentBox();
    const ConnectPageView view = ConnectPageFor(code, BoxNameOf(box.dispName, box.boxId));
    SetText("title", view.title);
    if (view.error)
        SetText("error", *view.error);
    if (view.errorDescribe)
        SetText("error_describe", *view.errorDescribe);
    if (view.otherConnectTip)
        SetText("other_connect_tip", *view.otherConnectTip);
    if (m_pages)
        m_pages->SelectItem(view.page);
    if (view.codeToHint)
        ShowHintIn(m_code, kConnectCodeHint);
}

bool CConnectingBoxWnd::SubmitCode() {
    const std::string text = m_code ? m_code->GetText() : std::string();
    if (const auto problem = ConnectCodeProblem(text)) {
        TellProjectUser(*problem, GetHWND());
        return false;
    }
    m_service->SubmitConnectCode(text);
    return true;
}

void CConnectingBoxWnd::Notify(TNotifyUI& msg) {
    if (msg.pSender && msg.pSender == m_code) {
        if (msg.sType == DUI_MSGTYPE_SETFOCUS || msg.sType == DUI_MSGTYPE_KILLFOCUS) {
            FollowHintFocus(m_code, kConnectCodeHint, msg.sType == DUI_MSGTYPE_SETFOCUS);
            return;
        }
        if (msg.sType == DUI_MSGTYPE_RETURN) {
            if (SubmitCode()) {
                SetText("title", kConnectingTitle);
                if (m_pages)
                    m_pages->SelectItem(kConnectPageConnecting);
            }
            return;
        }
    }
    WindowImplBase::Notify(msg);
}

void CConnectingBoxWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "reconnect_btn") {
        SetText("title", kConnectingTitle);
        if (m_pages)
            m_pages->SelectItem(kConnectPageConnecting);
        m_service->Reconnect();
        return;
    }
    if (name == "check_code_btn") {
        SubmitCode();
        return;
    }
    WindowImplBase::OnClick(msg);
}
