// The controllers of the settings dialog's hot-key and About pages. The hot-key page is the form
// of HotKeySet placed in the page by the dialog, so its controller does nothing of its own.
// GUI thread only.
#pragma once

#include "confera_windows/tabBase.h"

class tabHotkey : public tabBase {
    Q_OBJECT
public:
    explicit tabHotkey(systemSettingDlg* dialog);
    void initUI() override {}
    void initConnect() override {}
};

class tabAbout : public tabBase {
    Q_OBJECT
public:
    explicit tabAbout(systemSettingDlg* dialog);
    void initUI() override;
    void initConnect() override;
};
