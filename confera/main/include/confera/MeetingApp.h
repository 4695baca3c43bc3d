// The meeting run from the plug-in entry to the end of the process: start-up (init, startSDK), the
// event loop (exec) and the guarded shutdown (exitApp). One process-wide instance, used on the
// launcher's main thread only.
#pragma once

#include <memory>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTranslator>

#include "confera_shared/CShareMemory.h"
#include "confera_logic/SingleInstance.h"

class meetingMainDlg;

namespace confera {

class QMeetingApplication;

class MeetingApp : public QObject {
    Q_OBJECT
public:
    static MeetingApp& instance();

    // Runs the whole meeting and ends the process; never returns.
    [[noreturn]] void run(const QString& command);

    // 0 to go on, -1 on a fatal start-up error.
    int init(const QString& command);
    // 0 to go on, -1 when the meeting must not start.
    int startSDK();
    // The event loop's result, after the shutdown steps.
    int exec();
    [[noreturn]] void exitApp(int code);

    static void exitProcessAfter(int ms);
    static void cancelExit();

    // The launcher program's file name without folder; empty when unknown.
    static QString appFileName();
    QString runInfo() const;
    // Opens the log files in "log/" named after the launcher; 1 when open.
    int initLog();
    // Hands the engine's login manager the proxy of CFG/cfgProxy, unless it cannot be read.
    void applyProxy();
    // Hands the log report the process logger and reader, the settings and this run's details.
    void initTracemere();
    bool eventLoopEnded() const { return m_loopEnded; }

    // Starts the launcher alone (the management client).
    void RunMeetMgrApp();

    // The single-instance block: 1 when another meeting took over.
    int checkOneInstance();
    bool isMultiMeetParam() const;
    void saveMeetId(int meetId);
    // Records this process and its main window in the block.
    void SaveInfo2ShareMem(uint64_t hwnd);
    // Builds the meeting main dialog, which publishes the handle other meeting processes send to,
    // and records that handle in the block.
    void createMainDialog();
    // Starts the launcher to update the client and ends the process with -1.
    [[noreturn]] void DoUpdate();

private:
    MeetingApp();
    ~MeetingApp() override;
    // The fault handler (CrashHandling.cpp): installed first, given the restart once the command
    // and the block are known, and told when the loop ended; "-testdump" faults on purpose.
    void installCrashHandling();
    void prepareCrashRestart();
    void noteLoopEndedForCrash();
    void removeCrashHandling();
    void testDumpIfAsked();
    // The shutdown steps between the event loop and exitApp (AfterLoop.cpp).
    void runAfterLoop();
    // SIGINT, SIGTERM and SIGHUP log out and quit the event loop (TermSignals.cpp).
    void leaveOnTermSignals();
    // The widget kit's frame settings and product texts (KitWiring.cpp).
    void applyKitSettings();
    bool checkUrlProtocol(const QString& prefix);
    void loadTranslators();
    void applyStyle();

    CShareMemory m_block;
    std::unique_ptr<SingleInstance> m_instance;
    meetingMainDlg* m_mainDlg = nullptr;  // lives until the application object goes
    QMeetingApplication* m_app = nullptr;
    QTranslator m_qtTranslator;
    QTranslator m_appTranslator;
    QString m_language;
    QString m_command;
    QString m_version;  // UpdateInfo.ini's, read once when the log opens
    bool m_loopEnded = false;
};

}  // namespace confera
