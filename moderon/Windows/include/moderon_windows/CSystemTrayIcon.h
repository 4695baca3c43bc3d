// The management client's tray icon and its menu. Every entry only emits a signal; the main dialog
// connects them. One process-wide object; GUI thread only.
#pragma once

#include <functional>

#include <QObject>
#include <QPixmap>
#include <QSystemTrayIcon>

class QMenu;
class QToolButton;
class QWidgetAction;

namespace moderon {

class CSystemTrayIcon : public QObject {
    Q_OBJECT
public:
    static CSystemTrayIcon* instance();
    ~CSystemTrayIcon() override;

    void setMainWindow(QWidget* window) { m_mainWindow = window; }
    QWidget* mainWindow() const { return m_mainWindow; }
    void setVisible(bool visible);
    bool isVisible() const;
    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }
    QMenu* menu() const { return m_menu; }
    // The tray picture for the user's status: greyed while offline, badged with an extra status.
    void setStatusIcon(int status, int extraStatus, const QPixmap& badge);
    // The picture the tray shows now.
    QIcon currentIcon() const { return m_trayIcon ? m_trayIcon->icon() : QIcon(); }

    // The menu's buttons, top to bottom: restore, net set, change user, exit.
    QToolButton* entryButton(int index) const;

    // Whether the desktop has a tray to keep the client in (Qt's answer; many Linux desktops and
    // a bare X server have none). Without one the main dialog's own menu and close button end the
    // client. Tests put a check of their own in place (an empty one restores Qt's).
    static bool available();
    static void setAvailabilityCheck(std::function<bool()> check);

signals:
    void s_showNormal();
    void s_hide();
    void s_showAboutDialog();
    void s_exitApp();
    void s_changeUser();
    void s_showSetting();

public slots:
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    void slot_restoreAction_triggered();
    void slot_trayMenuAboutToShow();

private:
    CSystemTrayIcon();
    static void releaseWidgets();
    bool mainWindowShown() const;
    QToolButton* addEntry(const QString& text, const QIcon& icon);

    QWidget* m_mainWindow = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;
    QMenu* m_menu = nullptr;
    QToolButton* m_restoreButton = nullptr;
    QWidgetAction* m_restoreAction = nullptr;
    QList<QToolButton*> m_buttons;
};

}  // namespace moderon
