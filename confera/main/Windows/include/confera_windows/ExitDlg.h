// The modal dialog through which a meeting ends: leave, or end for everyone, optionally saving the
// meeting's documents, then the application's shutdown through the main dialog. Kinds 0-8 name the
// occasion (0 choice, 1 leave, 2 end, 3 meeting over, 4 removed, 5 logged in elsewhere, 6 no seat,
// 7 login failed, 8 no operation). GUI thread only.
#pragma once

#include <QString>

#include "plenova/PlenovaTypes.h"
#include "ui_controls/QNoNCDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

struct DlgInfo {
    QString title;
    QString text;
    int defaultOperation = 0;  // 0 leave, 1 end
    bool showOperations = false;
    bool showSave = false;
    bool showCancel = false;
};

class ExitDlg : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    // 1 left, 2 ended for everyone; read after the event loop.
    static int exitType();
    static void setExitType(int type);

    // Kind 0 for a member who is not the host becomes 1.
    static void getDlgInfo(int kind, DlgInfo& out);

    ExitDlg(const DlgInfo& info, QWidget* parent);
    ~ExitDlg() override;

    QLabel* infoLabel() const { return m_info; }
    QRadioButton* stopButton() const { return m_stop; }
    QRadioButton* quitButton() const { return m_quit; }
    QCheckBox* saveCheck() const { return m_save; }
    QWidget* operationsRow() const { return m_operations; }
    QWidget* saveRow() const { return m_saveRow; }
    QWidget* pathRow() const { return m_pathRow; }
    QToolButton* okButton() const { return m_ok; }
    QToolButton* cancelButton() const { return m_cancel; }

public slots:
    void uiCfg(const DlgInfo& info);
    void OnRadionBtnClicked();
    void exitMeeting();
    void stopMeeting();
    void slot_OkBtn();
    void slot_CancelBtn();
    void OnStopMeetingResult(PLENOVA_ERR_DEF code);
    void slot_setting();
    void slot_pathChange();
    void slot_saveChecked(int state);

private:
    void initUi();
    void stopLiveBroadcast();
    void startStopping(bool save);

    QLabel* m_info;
    QWidget* m_operations;
    QRadioButton* m_stop;
    QRadioButton* m_quit;
    QWidget* m_saveRow;
    QCheckBox* m_save;
    QWidget* m_pathRow;
    QLineEdit* m_path;
    QToolButton* m_setBtn;
    QToolButton* m_ok;
    QToolButton* m_cancel;
};
