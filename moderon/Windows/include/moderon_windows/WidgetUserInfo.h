// The head of the main dialog: its title bar, the user's picture and name, and the user's status
// (login state and do-not-disturb), which also shows on the tray icon and reaches the engine. It
// owns the watch of the meeting started from this computer. GUI thread.
#pragma once

#include <QWidget>

#include "plenovamgr/MeetingMgr.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace moderon {

class LoginTitle;
class MeetingMonitor;

class WidgetUserInfo : public QWidget {
    Q_OBJECT
public:
    // monitorMs: the meeting watch's poll interval (3000 ms; tests shorten it).
    explicit WidgetUserInfo(QWidget* parent = nullptr, int monitorMs = 3000);
    ~WidgetUserInfo() override;

    // 1 logged in, 0 not.
    void setUserStatus(int status);
    // 0 none, 2 busy, 3 in a meeting; the engine is told.
    void setDndStatus(int dnd);
    void setUserPic(const QIcon& icon);
    void setUserName(const QString& name);
    LoginTitle* titleBar() const { return m_title; }

    int dnd() const { return m_dnd; }
    int chosenDnd() const { return m_chosenDnd; }
    QPushButton* statusButton() const { return m_btnUserStatus; }
    QPushButton* pictureButton() const { return m_btnMainUserPic; }
    QLabel* nameLabel() const { return m_lbUserName; }
    QMenu* statusMenu() const { return m_menu; }
    // The actions online, busy, in a meeting, offline.
    QAction* statusAction(int index) const { return m_actions[index]; }

signals:
    void s_btnUserPic_clicked();
    void s_LiveOver();

public slots:
    void slot_actClicked(QAction* action);
    void slot_btnUserPic_clicked();
    void slot_clientCustomStatusUpdateRsp(const QVariant& cookie = QVariant());
    void slot_clientCustomStatusUpdateEx(PLENOVAMGR_ERR_DEF code, const QVariant& cookie = QVariant());
    void slot_meetingHasOver();
    void slot_meetingIsRunning();

private:
    void showStatus();

    int m_status = 0;
    int m_chosenDnd = 0;
    int m_dnd = 0;
    LoginTitle* m_title;
    QPushButton* m_btnMainUserPic;
    QLabel* m_lbUserName;
    QPushButton* m_btnUserStatus;
    QMenu* m_menu;
    QAction* m_actions[4] = {};
    MeetingMonitor* m_monitor;
};

}  // namespace moderon
