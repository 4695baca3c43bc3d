#include "folvane/window/DeleteRemindDialog.h"

#include "dui/SelfDeletingWindow.h"

using namespace DuiLib;

CDeleteFileRemindDialog::CDeleteFileRemindDialog(HWND owner, bool* deleteLocal)
    : CNmMenu("skin\\DeleteFileRemindDialog.xml", owner), m_deleteLocal(deleteLocal) {}

void CDeleteFileRemindDialog::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "Confirm") {
        CControlUI* control = m_PaintManager.FindControl("DeleteLocalFile");
        auto* option = control ? static_cast<COptionUI*>(control->GetInterface("Option")) : nullptr;
        if (option && m_deleteLocal)
            *m_deleteLocal = option->IsSelected();
        Close(6);
        return;
    }
    if (name == "Cancel") {
        Close(2);
        return;
    }
    CNmMenu::OnClick(msg);
}

LRESULT CDeleteFileRemindDialog::OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    return WindowImplBase::OnKillFocus(uMsg, wParam, lParam, bHandled);
}

int ShowDeleteRemind(HWND owner, bool* deleteLocal) {
    auto* dialog = new CDeleteFileRemindDialog(owner, deleteLocal);
    if (!CreateSelfDeleting(dialog, owner, CDeleteFileRemindDialog::kCaption, 0x96C80000, 0))
        return 2;
    dialog->CenterWindow();
    return static_cast<int>(dialog->ShowModal());
}
