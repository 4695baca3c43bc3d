/*
 * Runs the search window and the connecting window, which lead from finding a box to sharing with
 * it. The search window makes itself the target of the service's messages, so results for both
 * windows arrive in its HandleCustomMessage. A row click or a typed address goes through
 * ConnectTo, which opens the connecting window; failures and code requests are passed on to that
 * window, and success opens the share options and closes both. The edits hold their hint as real
 * text, so the checks on typed text have to know the hint.
 */
#include "ProjectWnd/SearchWindows.h"

#include "ProjectWnd/ProjectWindows.h"
#include "dui/WindowApi.h"
#include "mirrana/ReflectMessageIds.h"

using namespace DuiLib;

namespace {

constexpr DWORD kHintTextColor = 0xFFB1B1B1;
constexpr DWORD kEntryTextColor = 0xFF000000;

// Does nothing for null or for a control that is not an edit, so callers need not check.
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
        // Only the hint is removed; text the user typed earlier stays.
        if (edit->GetText() == hint)
            edit->SetText("");
    } else {
        SetEntryColor(edit, kHintTextColor);
        if (edit->GetText().empty())
            edit->SetText(hint);
    }
}

// Replaces whatever is in the edit, including typed text.
void ShowHintIn(CControlUI* edit, const std::string& hint) {
    if (!edit)
        return;
    SetEntryColor(edit, kHintTextColor);
    edit->SetText(hint);
}

}  // namespace

CSearchBoxWnd::CSearchBoxWnd(CProjectWindows& windows)
    : WindowImplBase("VeltisSCREENPROJECT", "skin\\SearchBoxWnd.xml"),
      m_windows(windows),
      m_service(&windows.Service()) {}

void CSearchBoxWnd::InitWindow() {
    SetIcon(107);
    m_list = dynamic_cast<CListUI*>(m_PaintManager.FindControl("box_list"));
    m_address = m_PaintManager.FindControl("box_address_edt");
    m_pages = dynamic_cast<CTabLayoutUI*>(m_PaintManager.FindControl("page_switch"));
    ShowHintIn(m_address, kBoxAddressHint);
    // The order matters: the target window must be known before the search starts, or a result
    // would have nowhere to go. The list is looked up earlier still, because OnBoxFound drops
    // boxes while there is none.
    m_service->SetTargetWindow(GetHWND());
    m_service->Search();
}

void CSearchBoxWnd::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

// Handles the address edit first, then the rows of the list; what neither takes goes to the base
// class, which leads on to OnClick.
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
    // True only for a row itself, not for the controls inside it, which have no index in the list.
    if (msg.pSender && msg.pSender->GetParent() && m_list && m_list->GetItemIndex(msg.pSender) >= 0) {
        if (msg.sType == DUI_MSGTYPE_MOUSEENTER || msg.sType == DUI_MSGTYPE_MOUSELEAVE) {
            if (CControlUI* lbl = m_PaintManager.FindSubControlByName(msg.pSender, "box_item_lbl"))
                lbl->SetVisible(msg.sType == DUI_MSGTYPE_MOUSEENTER);
            return;
        }
        if (msg.sType == DUI_MSGTYPE_ITEMCLICK) {
            // A click while a connection is under way is dropped, so a second one cannot start
            // over it.
            if (m_windows.ConnectingBox())
                return;
            // Rebuilds the box from what OnBoxFound stored in the row: the address in the name,
            // the port in the tag. The box id is not kept there and stays empty.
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
        // The rows and m_boxes are emptied together so that they keep describing the same boxes.
        // The page switches before the search starts, so a box found at once can still bring the
        // list page up.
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
        // The connecting window may not be open. This window closes last, once the share options
        // are up, because the object deletes itself when its window ends.
        if (CConnectingBoxWnd* connecting = m_windows.Connecting())
            connecting->Close();
        m_windows.ShowShareOptions();
        Close();
        return 0;
    }
    case MSG_REFLECT_CONNECT_FAILED:
    case MSG_REFLECT_ERROR:
        // wParam carries the event code for ConnectPageFor: 4 shows the wrong-code text, 8 asks
        // for a code. Without a connecting window the event is dropped.
        if (CConnectingBoxWnd* connecting = m_windows.Connecting())
            connecting->OnConnectEvent(static_cast<int>(wParam));
        return 0;
    default: return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
    }
}

void CSearchBoxWnd::OnBoxFound(WPARAM wParam) {
    // The message carries only a key; the box itself is fetched from the service, which may have
    // none for it.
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
        // A row of the wrong kind, or none at all, is given up; deleting null does nothing.
        if (!dynamic_cast<CContainerUI*>(item)) {
            delete item;
            return;
        }
        m_list->Add(item);
    }
    // Runs for new and old rows alike. Notify connects with these values, so the address must stay
    // in the name and the port in the tag.
    item->SetName(box->address);
    item->SetTag(static_cast<UINT_PTR>(box->port));
    if (CControlUI* name = m_PaintManager.FindSubControlByName(item, "name"))
        name->SetText(box->dispName);
    // The first box found ends the searching page.
    if (m_pages)
        m_pages->SelectItem(kSearchPageList);
}

// Serves both the Enter key and the connect button. An empty edit, the bare hint and an illegal
// address end in a message, and nothing is connected.
void CSearchBoxWnd::ConnectTypedAddress() {
    const std::string text = m_address ? m_address->GetText() : std::string();
    const auto problem =
        BoxAddressProblem(text, [this](const std::string& t) { return m_service->IsValidIPv4(t); });
    if (problem) {
        m_windows.Tell(*problem, GetHWND());
        return;
    }
    ProjectionBox box;
    box.address = text;
    // Only an address can be typed, so the port comes from the service. The name and the id stay
    // empty.
    box.port = m_service->TransferPort();
    ConnectTo(box);
}

void CSearchBoxWnd::ConnectTo(const ProjectionBox& box) {
    // The box must be handed over first: the connecting window asks the service for the current
    // box as soon as it is built.
    m_service->ConnectBox(box);
    m_windows.ShowConnecting(GetHWND());
}

CConnectingBoxWnd::CConnectingBoxWnd(CProjectWindows& windows, HWND parent)
    : WindowImplBase("VeltisSCREENPROJECT", "skin\\ConnectingWnd.xml"),
      m_windows(windows),
      m_service(&windows.Service()),
      m_parent(parent) {}

void CConnectingBoxWnd::InitWindow() {
    m_pages = dynamic_cast<CTabLayoutUI*>(m_PaintManager.FindControl("page_switch"));
    m_code = m_PaintManager.FindControl("connect_code_edt");
    ShowHintIn(m_code, kConnectCodeHint);
    const ProjectionBox box = m_service->GetCurrentBox();
    // Shows the name, or the id when the name is empty. With neither, the text starts at the dash:
    // "-正在连接，请稍等...".
    SetText("connect_describe", ConnectingDescription(BoxNameOf(box.dispName, box.boxId)));
}

void CConnectingBoxWnd::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

// A control the skin does not have is skipped.
void CConnectingBoxWnd::SetText(const char* control, const std::string& text) {
    if (CControlUI* c = m_PaintManager.FindControl(control))
        c->SetText(text);
}

// Turns an event code into a page of this window. The search window calls it, since the service's
// messages arrive there.
void CConnectingBoxWnd::OnConnectEvent(int code) {
    if (!GetHWND())
        return;
    const ProjectionBox box = m_service->GetCurrentBox();
    const ConnectPageView view = ConnectPageFor(code, BoxNameOf(box.dispName, box.boxId));
    SetText("title", view.title);
    // Unset fields leave their controls alone. Code 8, for instance, brings a title and the tip
    // about the other user, but no error text.
    if (view.error)
        SetText("error", *view.error);
    if (view.errorDescribe)
        SetText("error_describe", *view.errorDescribe);
    if (view.otherConnectTip)
        SetText("other_connect_tip", *view.otherConnectTip);
    if (m_pages)
        m_pages->SelectItem(view.page);
    // Clears a code typed earlier, so a new request starts from the hint.
    if (view.codeToHint)
        ShowHintIn(m_code, kConnectCodeHint);
}

// Returns true only when the code went to the service. The text is not trimmed; only the empty
// text and the hint are refused.
bool CConnectingBoxWnd::SubmitCode() {
    const std::string text = m_code ? m_code->GetText() : std::string();
    if (const auto problem = ConnectCodeProblem(text)) {
        m_windows.Tell(*problem, GetHWND());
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
            // A refused code leaves the code page open, so the user can correct it.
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
        // The waiting page is set before the new attempt, so an event that comes in during
        // Reconnect is not painted over.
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
