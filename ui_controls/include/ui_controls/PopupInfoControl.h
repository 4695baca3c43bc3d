// The help-tip controller: which of the 58 help types may show (limits per meeting and in total,
// "never again"), the request protocol with the meeting widgets, the automatic tips a few seconds
// after login, and the counts kept in "helpState.data" in the application folder (an ini file
// written through on every change). Showing bubbles is switched off: showPopInfo and
// showTextPopup do nothing. One instance per process; GUI thread only.
#pragma once

#include <QMap>
#include <QPointer>
#include <QTimer>

#include "ui_controls/PopupInfoDlg.h"
#include "ui_controls/PopupInfoMgr.h"

namespace UICTL_HIDDEN ui_controls {

class PopupInfoControl : public PopupInfoMgr {
    Q_OBJECT
public:
    struct ItemState {
        const HelpInfoRow* row = nullptr;
        PopupInfoDlg* bubble = nullptr;
        // 0 may show, 1 not in this meeting, 2 never again.
        int state = 0;
        quint16 totalShown = 0;
        int meetingId = 0;
        quint16 shownInMeeting = 0;
    };

    static PopupInfoControl* instance();
    // Tests build their own; the shell uses instance().
    explicit PopupInfoControl(QObject* parent = nullptr);

    void init() override;
    void setDisabled(bool disabled) override;
    void makeAPopInfo(HelpInfoTypeDef type) override;
    bool isShowing(HelpInfoTypeDef type) override;
    void showTextPopup(QWidget* owner, QWidget* anchor, const QString& text, int seconds) override;
    void showPopInfo(PopupInfoDat& request) override;
    void usrOperated(HelpInfoTypeDef type) override;
    void enableAutoPop() override;

    // The bubble-making operations that a display would use.
    PopupInfoDlg* createPopDlg(const PopupInfoDat& request);
    bool distinctShow(PopupInfoDat& request);
    void showTextBubble(QWidget* owner, QWidget* anchor, const QString& text, int seconds);
    // The standard text of a help type; empty for 0 and 58 and above.
    static QString helpText(HelpInfoTypeDef type);

    static QString stateFilePath();
    // False when the type has no state (before init, or a type that cannot show).
    bool itemState(HelpInfoTypeDef type, ItemState& out) const;
    bool canPop(HelpInfoTypeDef type) const;
    bool canAutoPop(HelpInfoTypeDef type) const;
    bool chainActive() const { return m_chainActive; }
    QTimer& autoPopTimer() { return m_autoPopTimer; }

public slots:
    void slot_PopDlgClosing(HelpInfoTypeDef type, const ui_controls::PopupInfoDlg::PopCloseDat& report);
    void slot_DelayStartAutoPop();
    void slot_DelayStartAutoPop_Timeout();
    void slot_actorTypeChanged(short termId, char actorType, char showHelp);

private:
    void requestPopInfo(PopupInfoDat& request);
    static bool isPopable(const PopupInfoDat& request);
    void startAutoPop(HelpInfoTypeDef from);
    void saveItemState(HelpInfoTypeDef type, const PopupInfoDlg::PopCloseDat& report);
    static int currentMeetingId();

    bool m_disabled = false;
    QTimer m_autoPopTimer;
    QMap<int, ItemState> m_items;
    bool m_chainActive = false;
    bool m_autoPopEnabled = false;
};

}  // namespace ui_controls
