#include "CallWarnBox.h"

using namespace DuiLib;

CCallWarnBox::CCallWarnBox(HWND owner)
    : WindowImplBase("VeltisCALLWARNWND", "skin\\callWarnWnd.xml", true), m_hOwner(owner) {}

void CCallWarnBox::OnFinalMessage(HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

CCallWarnBox::~CCallWarnBox() = default;

void CCallWarnBox::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "cancelBtn") {
        Close(0);
    } else if (name == "confirmBtn") {
        // A gone owner simply misses the notice.
        ::PostMessage(m_hOwner, kMsgCallWarnConfirmed, 0, 0);
        Close(0);
    } else {
        WindowImplBase::OnClick(msg);
    }
}
