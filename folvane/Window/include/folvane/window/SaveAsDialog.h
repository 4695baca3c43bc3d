// The chooser of the cloud folder that files are uploaded or moved into. The last choice is kept
// for the process and proposed to every later chooser.
#pragma once

#include "folvane/FileDetail.h"
#include "nmmenu/NmMenu.h"

class CSaveAsDialog : public CNmMenu {
public:
    CSaveAsDialog(HWND owner, FileList files);

    static constexpr const char* kCaption = "选择保存位置";

protected:
    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    // stays open while modal
    LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    FileList m_files;
};

// Runs the chooser modally over owner: 6 confirmed, 2 cancelled, another value when it was
// closed otherwise. category always receives the process's chosen folder.
int ShowSaveAsDialog(HWND owner, int& category, const FileList& files);
