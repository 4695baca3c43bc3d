#include "WindowParts/VTGuiFrame.h"

#include <algorithm>

#include "Common/NotifyUI.h"

using namespace DuiLib;

namespace {

std::vector<HWND>& Registry() {
    static std::vector<HWND> frames;
    return frames;
}

using Hook = void (CVTGuiFrame::*)(TNotifyUI&);

}  // namespace

CVTGuiFrame::CVTGuiFrame(const std::string& text, bool defaultSkin)
    : WindowImplBase("VeltisVTGuiFrame", defaultSkin ? "skin\\VTGuiFrame.xml" : text, true),
      m_content(defaultSkin ? text : std::string()) {}

CVTGuiFrame::~CVTGuiFrame() = default;

void CVTGuiFrame::InitWindow() {
    RegisterFrameWnd(GetHWND());
    SetIcon(107);
    CControlUI* child = m_PaintManager.FindControl("ChildWindow");
    m_childContainer = child ? static_cast<CContainerUI*>(child->GetInterface("Container")) : nullptr;
    if (m_content.empty() || !m_childContainer) {
        InitControls();
        return;
    }
    if (CControlUI* content = m_contentBuilder.Create(m_content, nullptr, this, &m_PaintManager))
        m_childContainer->Add(content);
    SIZE init = m_PaintManager.GetInitSize();
    if (init.cx > 0 && init.cy > 0)
        ResizeClient(init.cx, init.cy);
    InitControls();
}

void CVTGuiFrame::Notify(TNotifyUI& msg) {
    // one hook per notification type; every notification then reaches the toolkit's dispatch
    static const std::pair<const char*, Hook> kHooks[] = {
        {"menu", &CVTGuiFrame::OnNotifyMenu},
        {"link", &CVTGuiFrame::OnNotifyLink},
        {"timer", &CVTGuiFrame::OnNotifyTimer},
        {"return", &CVTGuiFrame::OnNotifyReturn},
        {"scroll", &CVTGuiFrame::OnNotifyScroll},
        {"dropdown", &CVTGuiFrame::OnNotifyDropDown},
        {"setfocus", &CVTGuiFrame::OnNotifySetFocus},
        {"killfocus", &CVTGuiFrame::OnNotifyKillFocus},
        {"itemclick", &CVTGuiFrame::OnNotifyItemClick},
        {"tabselect", &CVTGuiFrame::OnNotifyTabSelect},
        {"itemselect", &CVTGuiFrame::OnNotifyItemSelect},
        {"itemexpand", &CVTGuiFrame::OnNotifyItemExpand},
        {"windowinit", &CVTGuiFrame::OnNotifyWindowInit},
        {"buttondown", &CVTGuiFrame::OnNotifyButtonDown},
        {"mouseenter", &CVTGuiFrame::OnNotifyMouseEnter},
        {"mouseleave", &CVTGuiFrame::OnNotifyMouseLeave},
        {"textchanged", &CVTGuiFrame::OnNotifyTextChanged},
        {"headerclick", &CVTGuiFrame::OnNotifyHeaderClick},
        {"itemdbclick", &CVTGuiFrame::OnNotifyItemDbClick},
        {"showactivex", &CVTGuiFrame::OnNotifyShowActiveX},
        {"itemcollapse", &CVTGuiFrame::OnNotifyItemCollapse},
        {"itemactivate", &CVTGuiFrame::OnNotifyItemActivate},
        {"valuechanged", &CVTGuiFrame::OnNotifyValueChanged},
        {"selectchanged", &CVTGuiFrame::OnNotifySelectChanged},
        {"movevaluechanged", &CVTGuiFrame::OnNotifyMoveValueChanged},
        {"treenodeexpanded", &CVTGuiFrame::OnNotifyTreeNodeExpanded},
    };
    for (const auto& [type, hook] : kHooks) {
        if (msg.sType == type) {
            (this->*hook)(msg);
            break;
        }
    }
    WindowImplBase::Notify(msg);
}

CControlUI* CVTGuiFrame::FindControl(const std::string& name) {
    if (m_childContainer)
        return m_PaintManager.FindSubControlByName(m_childContainer, name);
    return m_PaintManager.FindControl(name);
}

void CVTGuiFrame::SetCaptionRect(const RECT& rc) { m_PaintManager.SetCaptionRect(rc); }

void CVTGuiFrame::SetBorderSize(int n) {
    CControlUI* root = m_PaintManager.GetRoot();
    if (!root)
        return;
    root->SetBorderSize(n);
    if (auto* c = static_cast<CContainerUI*>(root->GetInterface("Container")))
        c->SetInset(RECT{n, n, n, n});
}

void CVTGuiFrame::SetBorderColor(DWORD color) {
    if (CControlUI* root = m_PaintManager.GetRoot())
        root->SetBorderColor(color);
}

LRESULT CVTGuiFrame::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    if (uMsg == MSG_TASK) {
        CNotifyUI::RunTaskMessage(wParam);
        bHandled = TRUE;
        return 0;
    }
    return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

void ShowSubControl(CContainerUI* container, const std::string& name, bool visible) {
    if (!container || !container->GetManager())
        return;
    if (CControlUI* c = container->GetManager()->FindSubControlByName(container, name))
        c->SetVisible(visible);
}

void ShowAndBringToFront(HWND hwnd) {
    if (!IsWindow(hwnd))
        return;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    if (IsIconic(hwnd))
        ShowWindow(hwnd, SW_RESTORE);
    SetForegroundWindow(hwnd);
}

void RegisterFrameWnd(HWND hwnd) {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), hwnd) == r.end())
        r.push_back(hwnd);
}

std::vector<HWND> RegisteredFrameWnds() { return Registry(); }

void CloseOtherWindows(HWND keep, bool post) {
    std::vector<HWND> frames = Registry();
    for (HWND h : frames) {
        if (h == keep || !IsWindow(h))
            continue;
        if (post)
            PostMessage(h, WM_CLOSE, 0, 0);
        else
            SendMessage(h, WM_CLOSE, 0, 0);
    }
    Registry().clear();
    Registry().push_back(keep);
}
