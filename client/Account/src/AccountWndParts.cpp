#include "Account/AccountWndParts.h"

using namespace DuiLib;

namespace {

CEditUI* EditOf(CControlUI* control) {
    return control ? static_cast<CEditUI*>(control->GetInterface("Edit")) : nullptr;
}

}  // namespace

void ClearPlaceholder(CControlUI* control, const std::string& placeholder, bool password) {
    CEditUI* edit = EditOf(control);
    if (!edit || edit->GetText() != placeholder)
        return;
    edit->SetText(std::string());
    edit->SetTextColor(kTypedTextColor);
    // the emptied edit still tells what goes in while it stays empty (the focused one at the start)
    edit->SetPromptText(placeholder);
    if (password)
        edit->SetPasswordMode(true);
}

void RestorePlaceholder(CControlUI* control, const std::string& placeholder, bool password) {
    CEditUI* edit = EditOf(control);
    if (!edit || !edit->GetText().empty())
        return;
    if (password)
        edit->SetPasswordMode(false);
    edit->SetTextColor(kPlaceholderTextColor);
    edit->SetText(placeholder);
}
