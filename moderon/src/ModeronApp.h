// The management client's run from Init to the end of the process: start-up (settings, log,
// resources, the launcher's commands, one instance, the engine), the login window and the event
// loop, the orderly exit. One process-wide object on the launcher's main thread.
#pragma once

#include <memory>

#include <QApplication>
#include <QTranslator>

#include "confera_shared/CShareMemory.h"
#include "moderon_logic/CApp.h"
#include "moderon_logic/ManagerInstance.h"
#include "win/WinDef.h"

namespace moderon {

class ModeronApp : public CApp {
    Q_OBJECT
public:
    static ModeronApp& app();

    // Runs everything and ends the process with the result; never returns.
    [[noreturn]] void run(const QString& command);
    // 0 to go on, 38 for a command carried out, -1 for a failure.
    int init(const QString& command);
    int exec();
    [[noreturn]] void unitApp(int code);

    void quitApp() override;
    QString productName() const override;
    QString language() const override { return m_language; }
    QString launcherPath() const override;
    void setMainWndInfo() override;
    void clearMainWndInfo() override;
    bool isMgrExistWhenUpdate() const override { return m_mgrExistWhenUpdate == 1; }

private:
    ModeronApp();
    bool initLog();
    void initRemoteLog();
    void loadTranslators();
    QByteArray readStyleSheet();
    void leaveOnTermSignals();
    // The main dialog's parts and the hooks between the windows (ClientWiring.cpp).
    void wireWindows();
    LRESULT handleWindowMessage(UINT msg);

    QApplication* m_qapp = nullptr;
    confera::CShareMemory m_block;
    std::unique_ptr<ManagerInstance> m_instance;
    QTranslator m_qtTranslator;
    QTranslator m_appTranslator;
    QString m_language;
    QString m_version;
    int m_mgrExistWhenUpdate = 0;
    HWND m_localWindow = nullptr;
    HWND m_publishedWindow = nullptr;
};

}  // namespace moderon
