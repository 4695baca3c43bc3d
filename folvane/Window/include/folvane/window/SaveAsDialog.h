// The chooser of the cloud folder that files are uploaded or moved into. The last choice is kept
// for the process and proposed to every later chooser.
#pragma once

#include "dui/UIlib.h"
#include "folvane/FileDetail.h"

class CSaveAsDialog : public DuiLib::WindowImplBase {
public:
    CSaveAsDialog(HWND owner, FileList files);

    static constexpr const char* kCaption = "选择保存位置";

protected:
    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hwnd) override;

private:
    HWND m_owner;
    FileList m_files;
};

// Runs the chooser modally over owner: 6 confirmed, 2 cancelled, another value when it was
// closed otherwise. category always receives the process's chosen folder.
int ShowSaveAsDialog(HWND owner, int& category, const FileList& files);
