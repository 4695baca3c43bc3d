#include "DialogBox.h"

using namespace DuiLib;

namespace {
constexpr UINT_PTR kSelfCloseTimer = 0x2015;
constexpr UINT kSelfCloseDelayMs = 3000;
}  // namespace

CDialogBox::CDialogBox(const std::string& text, const std::string& caption, uint32_t kind, HWND owner)
    : WindowImplBase("VeltisDIALOGWND", "skin\\DialogWnd.xml", true),
      m_sText(text),
      m_sCaption(caption),
      m_uKind(kind),
      m_hOwner(owner) {}

void CDialogBox::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

CDialogBox::~CDialogBox() = default;

void CDialogBox::InitWindow() {
    if (CControlUI* caption = m_PaintManager.FindControl("caption"))
        caption->SetText(m_sCaption);
    if (CControlUI* text = m_PaintManager.FindControl("text"))
        text->SetText(m_sText);
    if (m_uKind == kFailureWithBack)
        if (CControlUI* back = m_PaintManager.FindControl("backBtn"))
            back->SetText("返回");
    if (m_uKind == kFailure || m_uKind == kFailureWithBack) {
        if (CControlUI* icon = m_PaintManager.FindControl("icon"))
            icon->SetBkImage("file='failIcon.png'");
    } else if (m_uKind == kSuccess) {
        // Never killed: the box is gone after the first tick, and its timers with it.
        ::SetTimer(m_hWnd, kSelfCloseTimer, kSelfCloseDelayMs);
    }
}

LRESULT CDialogBox::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM, BOOL& bHandled) {
    if (uMsg != WM_TIMER) {
        bHandled = FALSE;
        return 0;
    }
    bHandled = TRUE;
    if (wParam == kSelfCloseTimer) {
        // A gone owner simply misses the notice.
        ::PostMessage(m_hOwner, kMsgDialogBoxSelfClosed, 0, 0);
        Close(0);
    }
    return 0;
}

void CDialogBox::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    // The title bar's cancel button closes like the back button: the box has no confirm button.
    if (name == "backBtn" || name == "cancelBtn")
        Close(0);
    else
        WindowImplBase::OnClick(msg);
}
