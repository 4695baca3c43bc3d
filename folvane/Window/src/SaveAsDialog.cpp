/*
 * Asks in a modal window which cloud folder files should go to and reports the choice as a
 * category number. ShowSaveAsDialog builds the window, InitWindow fills it from the file list, and
 * OnClick ends it with 6 for confirm or 2 for cancel. The choice travels through g_saveAsCategory,
 * which outlives the dialog, so one confirm sets what the next dialog preselects.
 */
#include "folvane/window/SaveAsDialog.h"

#include "dui/SelfDeletingWindow.h"
#include "folvane/windowlogic/DocWndRules.h"

using namespace DuiLib;

namespace {

int g_saveAsCategory = CategoryCloudDoc;

}  // namespace

CSaveAsDialog::CSaveAsDialog(HWND owner, FileList files)
    : CNmMenu("skin\\FolvaneSaveAsDialog.xml", owner), m_files(std::move(files)) {}

void CSaveAsDialog::InitWindow() {
    // the folder a confirm goes to shows chosen: the one chosen last time
    CControlUI* control = m_PaintManager.FindControl("DirectoryCombo");
    if (auto* combo = control ? static_cast<CComboUI*>(control->GetInterface("Combo")) : nullptr) {
        const std::string item = FolvaneWndLogic::SaveAsItemOfCategory(g_saveAsCategory);
        for (int i = 0; i < combo->GetCount(); ++i)
            if (combo->GetItemAt(i)->GetName() == item)
                combo->SelectItem(i);
    }
    // An empty list or a null first entry leaves the icon, name and count as the skin has them.
    if (m_files.empty() || !m_files.front())
        return;
    const std::string& name = m_files.front()->GetName();
    if (CControlUI* icon = m_PaintManager.FindControl("oneFileIcon"))
        icon->SetBkImage(FolvaneWndLogic::FindFileIcon(name));
    if (CControlUI* label = m_PaintManager.FindControl("oneFileName")) {
        label->SetText(name);
        label->SetToolTip(name);
    }
    if (CControlUI* count = m_PaintManager.FindControl("selectedFiles"))
        count->SetText(FolvaneWndLogic::SaveAsFilesText(m_files.size()));
}

void CSaveAsDialog::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "cancelBtn") {
        Close(2);
        return;
    }
    if (name == "confirmBtn") {
        // no selection keeps the folder chosen last time
        CControlUI* control = m_PaintManager.FindControl("DirectoryCombo");
        auto* combo = control ? static_cast<CComboUI*>(control->GetInterface("Combo")) : nullptr;
        CControlUI* item = combo ? combo->GetItemAt(combo->GetCurSel()) : nullptr;
        if (item)
            FolvaneWndLogic::SaveAsCategoryOfItem(item->GetName(), g_saveAsCategory);
        Close(6);
        return;
    }
    CNmMenu::OnClick(msg);
}

// Goes past CNmMenu straight to WindowImplBase: unlike a menu, this window has to stay open when
// it loses the focus.
LRESULT CSaveAsDialog::OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    return WindowImplBase::OnKillFocus(uMsg, wParam, lParam, bHandled);
}

int ShowSaveAsDialog(HWND owner, int& category, const FileList& files) {
    auto* dialog = new CSaveAsDialog(owner, files);
    // Stands if the window cannot be created, so a failure looks like a cancel to the caller.
    int result = 2;
    if (CreateSelfDeleting(
            dialog, owner, CSaveAsDialog::kCaption,
            WS_VISIBLE | WS_POPUPWINDOW | WS_CAPTION | WS_DLGFRAME | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0)) {
        dialog->CenterWindow();
        result = static_cast<int>(dialog->ShowModal());
    }
    // Read from the global, since the dialog may have deleted itself by now; after a cancel the
    // caller gets the folder kept from before.
    category = g_saveAsCategory;
    return result;
}
