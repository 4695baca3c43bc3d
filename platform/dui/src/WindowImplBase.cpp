#include "dui/WindowImplBase.h"

#include <QDebug>
#include <QWidget>

#include "UIUtil.h"
#include "dui/ContainerUI.h"
#include "dui/DialogBuilder.h"
#include "dui/WindowApi.h"

namespace DuiLib {

using namespace detail;

DUI_BEGIN_MESSAGE_MAP(WindowImplBase, CNotifyPump)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnClick)
DUI_END_MESSAGE_MAP()

WindowImplBase::WindowImplBase() = default;

WindowImplBase::WindowImplBase(const std::string& className, const std::string& skinFile, bool flag)
    : m_sClassName(className), m_sSkinFile(skinFile), m_bFlag(flag) {}

WindowImplBase::~WindowImplBase() = default;

void WindowImplBase::OnFinalMessage(HWND) {
    m_PaintManager.RemovePreMessageFilter(this);
    m_PaintManager.RemoveNotifier(this);
    m_PaintManager.RemoveAllTimers();
}

void WindowImplBase::Notify(TNotifyUI& msg) { NotifyPump(msg); }

void WindowImplBase::OnClick(TNotifyUI& msg) {
    if (!msg.pSender)
        return;
    const std::string name = msg.pSender->GetName();
    if (name == "closebtn")
        Close();
    else if (name == "minbtn")
        SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    else if (name == "maxbtn")
        SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    else if (name == "restorebtn")
        SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
}

CControlUI* WindowImplBase::CreateControl(const std::string&) { return nullptr; }

LRESULT WindowImplBase::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool& bHandled) {
    if (uMsg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        bHandled = ResponseDefaultKeyEvent(wParam) != FALSE;
        return 0;
    }
    return 0;
}

LRESULT WindowImplBase::ResponseDefaultKeyEvent(WPARAM wParam) { return wParam == VK_ESCAPE ? TRUE : FALSE; }

LRESULT WindowImplBase::OnCreate(UINT, WPARAM, LPARAM, BOOL&) {
    m_PaintManager.Init(m_hWnd, GetWidget());
    m_PaintManager.AddPreMessageFilter(this);
    std::string folder = GetSkinFolder();
    if (!folder.empty())
        m_PaintManager.SetSkinFolder(CPaintManagerUI::GetResourcePath() + NormalizePath(folder));
    CDialogBuilder builder;
    CControlUI* root = builder.Create(GetSkinFile(), nullptr, this, &m_PaintManager);
    if (!root) {
        qWarning("dui: cannot build the skin of %s: %s", GetWindowClassName(),
                 builder.GetLastErrorMessage().c_str());
        return -1;
    }
    m_PaintManager.AttachDialog(root);
    m_PaintManager.AddNotifier(this);
    InitWindow();
    return 0;
}

namespace {
bool TakesMouse(CControlUI* c) {
    for (const char* kind :
         {"Button", "ScrollBar", "Slider", "WidgetHost", "Edit", "RichEdit", "Combo", "List"})
        if (c->GetInterface(kind))
            return true;
    return false;
}
}  // namespace

LRESULT WindowImplBase::OnNcHitTest(UINT, WPARAM, LPARAM lParam, BOOL& bHandled) {
    bHandled = TRUE;
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ScreenToClient(m_hWnd, &pt);
    double s = m_PaintManager.GetScale();
    pt.x = LONG(pt.x / s);
    pt.y = LONG(pt.y / s);
    SIZE client = m_PaintManager.GetClientSize();
    if (!::IsZoomed(m_hWnd)) {
        const RECT& box = m_PaintManager.GetSizeBox();
        bool left = pt.x < box.left, right = pt.x >= client.cx - box.right;
        bool top = pt.y < box.top, bottom = pt.y >= client.cy - box.bottom;
        if (top && left)
            return HTTOPLEFT;
        if (top && right)
            return HTTOPRIGHT;
        if (bottom && left)
            return HTBOTTOMLEFT;
        if (bottom && right)
            return HTBOTTOMRIGHT;
        if (left)
            return HTLEFT;
        if (right)
            return HTRIGHT;
        if (top)
            return HTTOP;
        if (bottom)
            return HTBOTTOM;
    }
    const RECT& cap = m_PaintManager.GetCaptionRect();
    LONG capBottom = cap.bottom < 0 ? client.cy : cap.bottom;
    if (pt.x >= cap.left && pt.x < client.cx - cap.right && pt.y >= cap.top && pt.y < capBottom) {
        CControlUI* c = m_PaintManager.FindControl(pt);
        if (!c || !TakesMouse(c))
            return HTCAPTION;
    }
    return HTCLIENT;
}

LRESULT WindowImplBase::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    if ((wParam & 0xFFF0) == SC_CLOSE) {
        bHandled = TRUE;
        SendMessage(WM_CLOSE, 0, 0);
        return 0;
    }
    BOOL zoomed = ::IsZoomed(m_hWnd);
    LRESULT r = CWindowWnd::HandleMessage(uMsg, wParam, lParam);
    if (m_hWnd && ::IsZoomed(m_hWnd) != zoomed) {
        // The default buttons follow the maximised state.
        bool now = !zoomed;
        if (CControlUI* max = m_PaintManager.FindControl("maxbtn"))
            max->SetVisible(!now);
        if (CControlUI* restore = m_PaintManager.FindControl("restorebtn"))
            restore->SetVisible(now);
    }
    return r;
}

// The handlers a window overrides for the messages it wants; here each leaves its message to the
// default handling.
#define DUI_LEAVE_TO_DEFAULT(name)                                       \
    LRESULT WindowImplBase::name(UINT, WPARAM, LPARAM, BOOL& bHandled) { \
        bHandled = FALSE;                                                \
        return 0;                                                        \
    }
DUI_LEAVE_TO_DEFAULT(OnClose)
DUI_LEAVE_TO_DEFAULT(OnDestroy)
DUI_LEAVE_TO_DEFAULT(OnSize)
DUI_LEAVE_TO_DEFAULT(OnChar)
DUI_LEAVE_TO_DEFAULT(OnKeyDown)
DUI_LEAVE_TO_DEFAULT(OnKillFocus)
DUI_LEAVE_TO_DEFAULT(OnSetFocus)
DUI_LEAVE_TO_DEFAULT(OnLButtonDown)
DUI_LEAVE_TO_DEFAULT(OnLButtonUp)
DUI_LEAVE_TO_DEFAULT(OnMouseMove)
DUI_LEAVE_TO_DEFAULT(OnMouseWheel)
DUI_LEAVE_TO_DEFAULT(OnMouseHover)
DUI_LEAVE_TO_DEFAULT(HandleCustomMessage)
#undef DUI_LEAVE_TO_DEFAULT

LRESULT WindowImplBase::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    LRESULT lRes = 0;
    BOOL bHandled = TRUE;
    switch (uMsg) {
    case WM_CREATE: lRes = OnCreate(uMsg, wParam, lParam, bHandled); break;
    case WM_CLOSE: lRes = OnClose(uMsg, wParam, lParam, bHandled); break;
    case WM_DESTROY: lRes = OnDestroy(uMsg, wParam, lParam, bHandled); break;
    case WM_NCHITTEST: lRes = OnNcHitTest(uMsg, wParam, lParam, bHandled); break;
    case WM_SIZE: lRes = OnSize(uMsg, wParam, lParam, bHandled); break;
    case WM_CHAR: lRes = OnChar(uMsg, wParam, lParam, bHandled); break;
    case WM_SYSCOMMAND: lRes = OnSysCommand(uMsg, wParam, lParam, bHandled); break;
    case WM_KEYDOWN: lRes = OnKeyDown(uMsg, wParam, lParam, bHandled); break;
    case WM_KILLFOCUS: lRes = OnKillFocus(uMsg, wParam, lParam, bHandled); break;
    case WM_SETFOCUS: lRes = OnSetFocus(uMsg, wParam, lParam, bHandled); break;
    case WM_LBUTTONDOWN: lRes = OnLButtonDown(uMsg, wParam, lParam, bHandled); break;
    case WM_LBUTTONUP: lRes = OnLButtonUp(uMsg, wParam, lParam, bHandled); break;
    case WM_MOUSEMOVE: lRes = OnMouseMove(uMsg, wParam, lParam, bHandled); break;
    case WM_MOUSEWHEEL: lRes = OnMouseWheel(uMsg, wParam, lParam, bHandled); break;
    case WM_MOUSEHOVER: lRes = OnMouseHover(uMsg, wParam, lParam, bHandled); break;
    default: bHandled = FALSE; break;
    }
    if (bHandled)
        return lRes;
    lRes = HandleCustomMessage(uMsg, wParam, lParam, bHandled);
    if (bHandled)
        return lRes;
    if (m_PaintManager.PreMessageHandler(uMsg, wParam, lParam, lRes))
        return lRes;
    if (m_PaintManager.MessageHandler(uMsg, wParam, lParam, lRes))
        return lRes;
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

}  // namespace DuiLib
