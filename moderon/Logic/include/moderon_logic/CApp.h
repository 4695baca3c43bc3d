// The management client's application object as the windows see it: the orderly exit, the product
// name, the instance record of the logged-in client and the run state the launcher's "stop" left.
// The plug-in provides the one instance (set at start-up); GUI thread.
#pragma once

#include <QObject>
#include <QString>

namespace moderon {

class CApp : public QObject {
    Q_OBJECT
public:
    // The running application; null before start-up (window tests install their own).
    static CApp* instance();
    static void setInstance(CApp* app);

    // Logs out, hides the tray icon, ends the log report and quits the event loop.
    virtual void quitApp() = 0;
    virtual QString productName() const = 0;
    virtual QString language() const = 0;
    // The launcher program (absolute path) and its file name.
    virtual QString launcherPath() const = 0;
    QString launcherFileName() const;
    // Records this process with its main window in the instance block, which makes it answer the
    // next start's "come to the front" (s_activateMainDlg) and the "stop" command's question.
    virtual void setMainWndInfo() = 0;
    // Takes the record's window back (logout): the next start replaces this process.
    virtual void clearMainWndInfo() = 0;
    // The last "stop" command found a logged-in client (the login page then logs in by itself).
    virtual bool isMgrExistWhenUpdate() const = 0;

signals:
    // Another start asked the running client to come to the front.
    void s_activateMainDlg();

protected:
    explicit CApp(QObject* parent = nullptr) : QObject(parent) {}
};

}  // namespace moderon
