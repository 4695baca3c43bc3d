#include "AuxWindows/ModiMUCNameWnd.h"

using namespace DuiLib;

CModiMUCNameWnd::CModiMUCNameWnd(const std::string& name)
    : WindowImplBase("VeltisMODIMUCNAMEWND", "skin\\modiMUCNameWnd.xml", true), m_name(name) {}

void CModiMUCNameWnd::InitWindow() {
    m_edit = m_PaintManager.FindControl("MMNWnd_modiNumEdt");
    m_confirm = m_PaintManager.FindControl("MMNWnd_confirmBtn");
    if (m_edit)
        m_edit->SetText(m_name);
    UpdateConfirm();
}

void CModiMUCNameWnd::UpdateConfirm() {
    if (m_confirm)
        m_confirm->SetEnabled(m_edit && !m_edit->GetText().empty());
}

void CModiMUCNameWnd::Notify(TNotifyUI& msg) {
    if (msg.pSender && msg.pSender == m_edit) {
        if (msg.sType == DUI_MSGTYPE_TEXTCHANGED) {
            UpdateConfirm();
            return;
        }
        if (msg.sType == DUI_MSGTYPE_RETURN) {
            if (m_confirm && m_confirm->IsEnabled())
                m_PaintManager.SendNotify(m_confirm, DUI_MSGTYPE_CLICK);
            return;
        }
    }
    WindowImplBase::Notify(msg);
}

void CModiMUCNameWnd::OnClick(TNotifyUI& msg) {
    if (msg.pSender == m_confirm && m_confirm) {
        m_name = m_edit ? m_edit->GetText() : std::string();
        Close(kConfirmed);
        return;
    }
    if (msg.pSender && msg.pSender->GetName() == "MMNWnd_cancelBtn") {
        Close(kCancelled);
        return;
    }
    WindowImplBase::OnClick(msg);
}
