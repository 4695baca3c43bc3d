#include "MessageBox.h"

using namespace DuiLib;

CMessageBox::CMessageBox(const std::string& text, const std::string& caption, uint32_t flags,
                         const std::string& skinFile)
    : WindowImplBase("VeltisCOMMONREMWND", skinFile, true),
      m_sText(text),
      m_sCaption(caption),
      // The table has two entries; larger values ask a question like 1 does.
      m_uFlags(flags == 0 ? 0 : 1),
      m_handlers{&CMessageBox::OnOneButtonClick, &CMessageBox::OnTwoButtonClick} {}

void CMessageBox::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

CMessageBox::~CMessageBox() = default;

void CMessageBox::InitWindow() {
    if (CControlUI* caption = m_PaintManager.FindControl("caption"))
        caption->SetText(m_sCaption);
    if (CControlUI* text = m_PaintManager.FindControl("text"))
        text->SetText(m_sText);
    if (m_uFlags == 0)
        if (CControlUI* cancel = m_PaintManager.FindControl("cancelBtn"))
            cancel->SetVisible(false);
}

// The toolkit's own click handling stays out: only the table decides.
void CMessageBox::Notify(TNotifyUI& msg) {
    if (m_uFlags < m_handlers.size())
        m_handlers[m_uFlags](m_hWnd, msg);
}

void CMessageBox::OnOneButtonClick(HWND hWnd, TNotifyUI& msg) {
    if (!EqualsNoCase(msg.sType, DUI_MSGTYPE_CLICK) || !msg.pSender)
        return;
    const std::string name = msg.pSender->GetName();
    if (EqualsNoCase(name, "closeBtn"))
        ::PostMessage(hWnd, WM_CLOSE, 0, 0);
    else if (EqualsNoCase(name, "confirmBtn"))
        ::PostMessage(hWnd, WM_CLOSE, 1, 0);
}

void CMessageBox::OnTwoButtonClick(HWND hWnd, TNotifyUI& msg) {
    if (!EqualsNoCase(msg.sType, DUI_MSGTYPE_CLICK) || !msg.pSender)
        return;
    if (EqualsNoCase(msg.pSender->GetName(), "cancelBtn"))
        ::PostMessage(hWnd, WM_CLOSE, 0, 0);
    else
        OnOneButtonClick(hWnd, msg);
}
