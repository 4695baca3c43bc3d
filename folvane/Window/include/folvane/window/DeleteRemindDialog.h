// The question before files are deleted, with the choice whether their local copies go too. It
// stays open when it loses the focus.
#pragma once

#include "nmmenu/NmMenu.h"

class CDeleteFileRemindDialog : public CNmMenu {
public:
    // deleteLocal (not owned) receives the option's state when confirmed.
    CDeleteFileRemindDialog(HWND owner, bool* deleteLocal);

    static constexpr const char* kCaption = "删除文件";

protected:
    void OnClick(DuiLib::TNotifyUI& msg) override;
    // stays open while modal
    LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    bool* m_deleteLocal;
};

// Runs the question modally over owner: 6 confirmed, 2 cancelled, another value when it was
// closed otherwise. The caller presets *deleteLocal to false.
int ShowDeleteRemind(HWND owner, bool* deleteLocal);
