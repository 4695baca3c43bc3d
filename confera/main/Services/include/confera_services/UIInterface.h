// How the rest of the meeting program reaches the main window without knowing its class: the parent
// of its dialogs, showing and flashing the window, notices about members, the leave question and the
// meeting's save folders. The meeting main dialog is the one implementation.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

class UIInterface {
public:
    // The main dialog's interface part; null while no main dialog exists.
    static UIInterface* instance();

    virtual ~UIInterface();

    virtual QWidget* mainWidget() = 0;
    virtual void showMainWnd() = 0;
    virtual void hideMainWnd() = 0;
    virtual void activateMainWnd() = 0;
    virtual void showSystemMessage(const QString& text, short memberId);
    virtual void askExitMeeting() = 0;
    virtual void askExitMeeting2() = 0;
    // Save-folder kinds: 0 recordings, 1 chat logs, 2 documents, 3 roll-call results, 4 net-disk
    // downloads, 5 questions.
    virtual QString getSaveDir(int kind);
    virtual QString meetingDirName();
    virtual bool isUiFollowing();
    // count 0 stops the flashing.
    virtual void flashMainWnd(int count);
    virtual int uiKind();

    // CFG/lastSavePath of the user settings, else the Documents folder; native, ending in a
    // separator.
    QString lastSavePath();

    QString lastOpenDir() const { return m_lastOpenDir; }
    void setLastOpenDir(const QString& dir) { m_lastOpenDir = dir; }

protected:
    UIInterface() = default;
    // The main dialog registers itself while it exists (tests register their own implementation).
    static void setInstance(UIInterface* ui);

private:
    QString m_lastOpenDir;
};

// Meta-object casts find the interface part of a window under this name.
Q_DECLARE_INTERFACE(UIInterface, "fullMeetUi")
