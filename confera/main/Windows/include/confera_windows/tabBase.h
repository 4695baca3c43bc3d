// The controller of one page of the settings dialog. Not a widget: it works on the page widget of
// the dialog's form (systemSettingDlg::pageWidget). A controller's constructor runs its own
// initUI and then its initConnect; the dialog calls enterPage and leavePage as the page becomes
// and stops being the current one. GUI thread only.
#pragma once

#include <QObject>

class systemSettingDlg;

class tabBase : public QObject {
    Q_OBJECT
public:
    explicit tabBase(systemSettingDlg* dialog) : QObject(nullptr), m_dialog(dialog) {}
    ~tabBase() override = default;

    virtual void initUI() = 0;
    virtual void initConnect() = 0;
    virtual void enterPage() {}
    virtual void leavePage() {}

    systemSettingDlg* dialog() const { return m_dialog; }

protected:
    systemSettingDlg* m_dialog;
};
