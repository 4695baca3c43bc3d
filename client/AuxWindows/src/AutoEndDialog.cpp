#include "AuxWindows/SmallDialogs.h"

#include "AuxWindowsLogic/SmallDialogs.h"

using namespace DuiLib;

namespace {

constexpr UINT kCountdownTimer = 1000;

}  // namespace

CAutoEndDialog::CAutoEndDialog(std::string format, unsigned totalMs, unsigned stepMs, int showCancel,
                               std::string caption)
    : CVTGuiFrame("skin\\AutoEndDialog.xml", true),
      m_caption(std::move(caption)),
      m_format(std::move(format)),
      m_showCancel(showCancel),
      m_remaining(totalMs),
      m_step(stepMs) {}

unsigned CAutoEndDialog::Count() const {
    CControlUI* content = const_cast<CAutoEndDialog*>(this)->FindControl("content");
    return content ? static_cast<unsigned>(content->GetTag()) : 0;
}

void CAutoEndDialog::SetRemaining(unsigned ms) {
    m_remaining = ms;
    if (CControlUI* content = FindControl("content"))
        content->SetTag(CountOf(ms, m_step));
    WriteContent();
}

void CAutoEndDialog::WriteContent() {
    if (CControlUI* content = FindControl("content"))
        content->SetText(CountdownText(m_format, static_cast<unsigned>(content->GetTag())));
}

void CAutoEndDialog::InitControls() {
    if (CControlUI* caption = FindControl("caption"))
        caption->SetText(m_caption);
    CControlUI* content = FindControl("content");
    if (!content)
        return;
    content->SetTag(CountOf(m_remaining, m_step));
    if (!m_showCancel)
        if (CControlUI* cancel = FindControl("cancelbtn"))
            cancel->SetVisible(false);
    WriteContent();
    if (m_step > 0)
        m_PaintManager.SetTimer(content, kCountdownTimer, m_step);
}

void CAutoEndDialog::OnNotifyTimer(TNotifyUI& msg) {
    if (msg.pSender->GetName() != "content" || msg.wParam != kCountdownTimer)
        return;
    UINT_PTR count = msg.pSender->GetTag();
    if (count > 0)
        msg.pSender->SetTag(--count);
    WriteContent();
    if (count == 0) {
        m_PaintManager.KillTimer(msg.pSender, kCountdownTimer);
        Close(1);
    }
}

void CAutoEndDialog::OnClick(TNotifyUI& msg) {
    const std::string& name = msg.pSender->GetName();
    if (name == "cancelbtn" || name == "confirmbtn") {
        Close(name == "cancelbtn" ? 2 : 1);
        return;
    }
    CVTGuiFrame::OnClick(msg);
}
