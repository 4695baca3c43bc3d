/*
 * Carries one meeting from the launcher's command to the end of the process. run() chains init(),
 * startSDK() and exec(), and whichever step stops the chain, exitApp() follows; DoUpdate() is a
 * second way out that skips it. init() settles the working directory, settings, log, shared block,
 * language and style, which the later steps rely on. startSDK() looks for another running meeting
 * before it touches the engine, and exec() wires the pages before it builds the main dialog. The
 * shared block, reached through m_instance, holds this process's record until it is cleared just
 * before the end.
 */
#include "confera/MeetingApp.h"
#include "WireChat.h"
#include "WireClassroom.h"
#include "WireControlBar.h"
#include "WireLiveLayout.h"
#include "WireLivePage.h"
#include "WireLuckyDraw.h"
#include "WireMembers.h"
#include "WireRightBar.h"
#include "WireQuestions.h"
#include "WireVideo.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFont>
#include <QResource>

#include "WireSettingsPages.h"
#include "confera_shared/NBlogReader_Impl.h"
#include "confera_shared/NBlogger_Impl.h"
#include "WireMemberMenu.h"
#include "confera/QMeetingApplication.h"
#include "confera_logic/CCpuUsage.h"
#include "confera_shared/CNamedEvent.h"
#include "confera_shared/CProductInfo.h"
#include "confera_shared/MainLog.h"
#include "confera_shared/ProductTexts.h"
#include "confera_windows/ActionMgr.h"
#include "confera_logic/QMonitorExitThread.h"
#include "confera_logic/ShellKeys.h"
#include "confera_logic/ShellRules.h"
#include "confera_logic/SystemInfo.h"
#include "confera_windows/LoginDlg.h"
#include "confera_windows/meetingMainDlg.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaEngine.h"
#include "plugin_api/LaunchetModule.h"
#include "qtutil/AppFolder.h"
#include "qtutil/CAppParameterI.h"
#include "qtutil/CmdLineCoding.h"
#include "qtutil/CustomTextTable.h"
#include "qtutil/FileHelpers.h"
#include "qtutil/HostAddress.h"
#include "qtutil/IniFile.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/NBMTCmdLineAnalyse.h"
#include "qtutil/ProcessHelpers.h"
#include "qtutil/ProxyConfig.h"
#include "qtutil/Redact.h"
#include "qtutil/ScreenHelpers.h"
#include "qtutil/TextHelpers.h"
#include "scrivo/Scrivo.h"
#include "tracemere/Tracemere.h"
#include "ui_controls/KitSettings.h"
#include "ui_controls/StyleHelpers.h"
#include "win/Process.h"
#include "win/PublishedWindow.h"
#include "win/Sync.h"
#include "win/Time.h"

namespace confera {

namespace {

// Qt's own texts go to the standard error stream, one call at a time.
void meetingQtMessageHandler(QtMsgType, const QMessageLogContext&, const QString& text) {
    static std::mutex handlerMutex;
    std::lock_guard<std::mutex> lock(handlerMutex);
    // A null text is told apart from an empty one, which prints as a bare line end.
    QByteArray line = text.isNull() ? QByteArray("(null)") : text.toLocal8Bit();
    line += '\n';
    // Text and line end go out in one write, under the lock, so that lines from several threads do
    // not mix.
    fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

QString meetingLauncherPath() {
    const LaunchetModule* module = LaunchetModuleFrom(qtutil::moduleHandle());
    return module && module->path ? QString::fromUtf8(module->path) : QString();
}

qtutil::NBIniDatFile& meetingSettings() { return qtutil::NBIniDatFile::instance(); }

QString meetingSkinKey() { return CProductInfo::instance().skinKey(); }

// Asks another meeting's window to come forward and waits up to 2000 ms for its answer. False
// means that no answer came, and reply is then left as it was. The domain is widened as a signed
// number, so -1 stays -1 in the wider parameter.
bool meetingSendActivate(uint64_t hwnd, int domain, int meetId, uint64_t& reply) {
    LRESULT result = 0;
    if (!SendMessageTimeout(reinterpret_cast<HWND>(uintptr_t(hwnd)), kActivateMeetingMessage,
                            WPARAM(int64_t(domain)), LPARAM(meetId), SMTO_BLOCK, 2000, &result))
        return false;
    reply = uint64_t(result);
    return true;
}

}  // namespace

MeetingApp::MeetingApp() = default;
MeetingApp::~MeetingApp() = default;

MeetingApp& MeetingApp::instance() {
    // Never destroyed: the process ends inside run().
    static MeetingApp* app = new MeetingApp();
    return *app;
}

void MeetingApp::run(const QString& command) {
    m_command = command;
    int code = init(command);
    // Zero goes on to startSDK(), and a negative result becomes the exit code. When startSDK()
    // returns -1, exec() is skipped, so no main dialog is built and the after-loop steps do not
    // run.
    if (code == 0) {
        code = startSDK();
        if (code >= 0)
            code = exec();
    } else if (code > 0) {
        // A positive result from init() would mean a normal end without a meeting, so the process
        // exits with 0.
        code = 0;
    }
    exitApp(code);
}

int MeetingApp::init(const QString& command) {
    // Comes first so that a fault in any later start-up step is already covered.
    installCrashHandling();
    srand(GetTickCount());
    qInstallMessageHandler(meetingQtMessageHandler);

    const QString appDir = qtutil::getAppDirPath();
    // The relative paths used later, such as "./plugins", "./log/" and "./Res/", resolve against
    // this folder, so it must be set before them.
    QDir::setCurrent(appDir);
    meetingSettings().setFile(appDir + QStringLiteral("UserCfg.ini"));
    CProductInfo::instance();
    QCoreApplication::addLibraryPath(QStringLiteral("./plugins"));

    m_app = new QMeetingApplication();
    // Closing the last window must not end the event loop; it ends on an explicit quit.
    m_app->setQuitOnLastWindowClosed(false);
    m_app->setWindowIcon(CProductInfo::instance().icon());
    leaveOnTermSignals();
    m_app->setAutoExitSecs(
        meetingSettings().readInt(QStringLiteral("TIME_NO_OPERATION_AUTOEXIST"), 0, QStringLiteral("CFG")));
    m_app->setApplicationName(appFileName());

    QString prefix;
    QString lines;
    // The round trip through the local 8-bit encoding replaces characters which that encoding
    // cannot hold before the command is decoded.
    if (!qtutil::decodeCmdLine(QString::fromLocal8Bit(command.toLocal8Bit()), prefix, lines)) {
        mainLogErr("decode cmdline err!");
        return -1;
    }
    qtutil::NBMTCmdLineAnalyse& params = qtutil::NBMTCmdLineAnalyse::instance();
    params.setPrefix(prefix);
    params.parse(lines, QStringLiteral("\n"), QStringLiteral("="));

    // The result is ignored, so a meeting runs on even when its log cannot be opened. The call
    // also fills m_version, which prepareCrashRestart() and startSDK() read.
    initLog();

    if (!checkUrlProtocol(prefix))
        return -1;

    // The skin key is part of what the name is built from, next to the parameter's sm name, so the
    // product information must be loaded by now.
    const QByteArray blockName =
        instanceBlockName(qtutil::CAppParameterI::instance().getSmName(), meetingSkinKey()).toLocal8Bit();
    DWORD blockErr = m_block.open(blockName.toStdString(), 1024);
    if (blockErr != 0) {
        mainLogErr("NBMeeting open sh(%s) err! (err:%d)", blockName.constData(), int(blockErr));
        return -1;
    }
    const QString launcher = meetingLauncherPath();
    // SingleInstance gets its two effects on other processes as functions: sending the activate
    // message, and waiting for a process or terminating it. The launcher path is captured by value
    // because the lambda outlives this function.
    m_instance = std::make_unique<SingleInstance>(
        m_block, GetCurrentProcessId(), meetingSendActivate, [launcher](DWORD pid, DWORD ms) {
            return qtutil::waitProcessOrTerminate(pid, GetCurrentProcessId(), ms, launcher);
        });

    // Set by effectiveLanguage() when the language it settled on should replace the stored one.
    bool writeBack = false;
    m_language = effectiveLanguage(
        meetingSettings().readString(QStringLiteral("Language"), QStringLiteral("CFG")), &writeBack);
    if (writeBack)
        meetingSettings().writeString(QStringLiteral("Language"), m_language, QStringLiteral("CFG"));
    // The term texts and the translators both depend on m_language, so they follow its choice. The
    // translators in turn come before applyStyle(), whose font name is a translated text.
    qtutil::initTermTexts(m_language);
    mainLogDebug("curLanguage: %s", m_language.toLocal8Bit().constData());
    loadTranslators();
    applyStyle();
    prepareCrashRestart();
    return 0;
}

// A missing prefix is refused without a log line, a different one with a warning; both make init()
// return -1.
bool MeetingApp::checkUrlProtocol(const QString& prefix) {
    const QString product = CProductInfo::urlProtocol();
    switch (confera::checkUrlProtocol(prefix, product)) {
    case UrlProtocolCheck::Ok: return true;
    case UrlProtocolCheck::NoPrefix: return false;
    case UrlProtocolCheck::Mismatch:
        mainLogWarn("URLProtocol mismatch! (%s,%s)", prefix.toLocal8Bit().constData(),
                    product.toLocal8Bit().constData());
        return false;
    }
    return false;
}

void MeetingApp::loadTranslators() {
    const QStringList files = translatorFiles(m_language);
    QTranslator* translators[] = {&m_qtTranslator, &m_appTranslator};
    // The position decides the translator: the first file goes to Qt's, the second to the
    // application's. The bound of 2 matches the array, so further files would be ignored. Qt
    // searches the translator installed last first. Both are members because installTranslator()
    // does not take ownership.
    for (int i = 0; i < files.size() && i < 2; ++i) {
        if (translators[i]->load(files[i]))
            m_app->installTranslator(translators[i]);
        else
            mainLogErr("QTranslator load(%s) failed!", files[i].toLocal8Bit().constData());
    }
}

void MeetingApp::applyStyle() {
    QByteArray style;
    qtutil::readFileBytes(QStringLiteral("./Res/NBLive.qss"), style);
    const QString privateStyle = QStringLiteral("./Res/Prv/%1Live.qss").arg(meetingSkinKey());
    if (QFile::exists(privateStyle)) {
        QByteArray extra;
        // The brand's rules are appended to the common sheet, so at equal specificity the later,
        // private rule wins.
        if (qtutil::readFileBytes(privateStyle, extra))
            style += extra;
        mainLogWarn("load prv qss!");
    }
    // The scale must be set before the two uses below: the title bar height and the scaled style
    // sheet.
    qtutil::initScreenScale(
        meetingSettings().readString(QStringLiteral("HighDpiScale"), QStringLiteral("CFG")).toInt() != 0);
    // The fraction is cut off: a scale of 1.5 gives 60, and 1.33 gives 53.
    ui_controls::titleBarHeight = int(40 * qtutil::getScreenScale());
    if (!style.isEmpty())
        m_app->setStyleSheet(ui_controls::scaleStyleSheet(QString::fromUtf8(style)));
    m_app->setFont(QFont(QCoreApplication::translate("MeetingApp", "Microsoft yahei"), 9));

    const QString privateResources = QStringLiteral("./Res/Prv/%1Live.rcc").arg(meetingSkinKey());
    if (QFile::exists(privateResources)) {
        mainLogDebug("load prv rcc!");
        if (!QResource::registerResource(privateResources))
            mainLogErr("load prv rcc Err!");
    }
    if (!QResource::registerResource(QStringLiteral("Res/NBLive.rcc")))
        mainLogErr("registerResource Err!");
}

// Returns 1 when the log is open and 0 when a path is too long or the open fails.
int MeetingApp::initLog() {
    m_version = qtutil::getUpdateInfoVer();
    // Drops just the last suffix: "a.b.exe" becomes "a.b".
    const QString baseName = QFileInfo(appFileName()).completeBaseName();
    const QString folder = QStringLiteral("./log/");
    QDir().mkpath(folder);
    QString logName = baseName + QStringLiteral(".log");
    QString errName = baseName + QStringLiteral(".err");
    // Under the pressure test setting the sm name replaces the launcher's name, so processes with
    // different sm names write to different files.
    if (meetingSettings().readInt(QStringLiteral("TESTING"), 0, QStringLiteral("PRESSURE_TEST")) != 0) {
        const QString smName = qtutil::CAppParameterI::instance().getSmName();
        logName = QStringLiteral("%1.log").arg(smName);
        errName = QStringLiteral("%1.err").arg(smName);
    }
    ScrivoOpenRecord record{};
    const QByteArray logPath = (folder + logName).toLocal8Bit();
    const QByteArray errPath = (folder + errName).toLocal8Bit();
    // A path as long as the buffer is refused too, because one byte must remain for the
    // terminator. The record starts zeroed and only the text is copied, so that byte is already 0.
    if (logPath.size() >= SCRIVO_PATH_SIZE || errPath.size() >= SCRIVO_PATH_SIZE)
        return 0;
    memcpy(record.logPath, logPath.constData(), size_t(logPath.size()));
    memcpy(record.errPath, errPath.constData(), size_t(errPath.size()));
    record.mode = 0;
    if (!ScrivoOpen(&record))
        return 0;
    // 31457280 is 30 * 1024 * 1024.
    ScrivoSetOption(SCRIVO_OPT_MAX_FILE_SIZE, 31457280);
    ScrivoSetOption(SCRIVO_OPT_RECENT_SIZE, 20480);
    mainLogInfo("---------- %s-meeting running... (%s, pid:%d)----------", ENGINE_KIND_NET.c_str(),
                meetingSkinKey().toLocal8Bit().constData(), int(GetCurrentProcessId()));
    mainLogInfo("%s", getSystemInfoText().toLocal8Bit().constData());
    return 1;
}

int MeetingApp::startSDK() {
    mainLogInfo("%s", runInfo().toLocal8Bit().constData());
    testDumpIfAsked();
    const qtutil::NBMTCmdLineAnalyse& params = qtutil::NBMTCmdLineAnalyse::instance();
    // The parameters are joined and encoded again just for the log, and pass through the redaction
    // before they are written.
    const QString paramText =
        qtutil::prefixBase64Encoded(params.prefix(), params.join(QStringLiteral("\n"), QStringLiteral("=")));
    mainLogDebug("Param:%s", qtutil::redactUrlCommand(paramText.toStdString()).c_str());

    // Must come before the meeting id is saved and the engine is started, so that a process that
    // gives way does neither.
    if (checkOneInstance() == 1) {
        CNamedEvent event;
        // Signals the named event and then closes it; the -1 below makes run() go straight to
        // exitApp().
        if (event.create("NBMAINIDEL", true, false))
            mainLogDebug("MeetingApp SetEvent(NBMAINIDEL)=%d", int(event.set()));
        mainLogInfo("NBMeeting is running!");
        event.close();
        return -1;
    }

    if (startsManagerOnStart(
            meetingSettings().readInt(QStringLiteral("mgrExistWhenUpdate"), 0, QStringLiteral("CFG"))))
        RunMeetMgrApp();
    saveMeetId(qtutil::CAppParameterI::instance().getMeetID());

    Plenova::SDKInitDat config;
    config.terminalType = ENGINE_KIND_LIVE;
    config.deviceType = ENGINE_PLATFORM_PC;
    config.s2 = bridgeWord(meetingSettings().readString(QStringLiteral("bridgeType"), QStringLiteral("CFG")))
                    .toStdString();
    config.s3 = meetingSkinKey().toUtf8().toStdString();
    config.s4 = loadResStringByKey(1010, m_language).toUtf8().toStdString();
    config.language = m_language.toUtf8().toStdString();
    config.dataDir = meetingSettings().fileName().toUtf8().toStdString();
    config.s7 = m_version.toUtf8().toStdString();
    int err = getPlenova()->init(config, &NBlogger_Impl::instance());
    // An engine error is logged and the start goes on, so startSDK() still returns 0.
    if (err != 0)
        mainLogErr("Plenova init failure! (sdkErr:%d)", err);
    applyProxy();
    ActionMgr::instance()->buildAllActions();
    wireMemberMenu();
    wireSettingsPages();
    wireVideoViews();
    initTracemere();
    return 0;
}

void MeetingApp::applyProxy() {
    qtutil::ProxyCfg cfg;
    // When the settings cannot be read, the login manager keeps whatever proxy it had.
    if (qtutil::loadProxyConfig(cfg) != 0)
        return;
    Plenova::ProxyDat proxy;
    // Kinds 1 and 2 both become type 1, and any other kind becomes 0; the host, port and account
    // are handed over either way.
    proxy.type = cfg.kind == 1 || cfg.kind == 2 ? 1 : 0;
    proxy.s1 = cfg.host.toUtf8().toStdString();
    proxy.s2 = cfg.port.toUtf8().toStdString();
    proxy.s3 = cfg.user.toUtf8().toStdString();
    proxy.s4 = cfg.password.toUtf8().toStdString();
    getLoginMgrInstance()->setProxy(proxy);
}

void MeetingApp::initTracemere() {
    TracemereReport* report = getTracemere();
    const qtutil::CAppParameterI& params = qtutil::CAppParameterI::instance();
    report->init(&NBlogger_Impl::instance(), &NBlogReader_Impl::instance(), &meetingSettings(),
                 QString::fromLatin1(kReportName), m_version, qtutil::getUsrId());
    report->setMeetID(params.getMeetID());
    report->setUser(params.getNickname());
    char ip[16] = {};
    qtutil::getLocalIpText(ip);
    report->setIP(QString::fromLatin1(ip));
    QString logCfg;
    qtutil::NBMTCmdLineAnalyse::instance().get(QStringLiteral("-LOGCFG"), logCfg);
    report->setServers(reportServers(logCfg).constData());
    char location[SCRIVO_LOCATION_SIZE] = {};
    ScrivoLocation(location);
    report->setLogPath(QString::fromLocal8Bit(location));
}

int MeetingApp::exec() {
    // Kit settings and page wiring come before createMainDialog(), so the dialog is built with
    // them in place. wireLuckyDraw() has to wait because it takes the finished dialog.
    applyKitSettings();
    wireClassroomOpeners();
    wireMembersPage();
    wireLiveLayout();
    wireLivePage();
    wireControlBar();
    wireChatPage();
    wireRightBar();
    startThreadIfStopped(CCpuUsage::instance());
    createMainDialog();
    wireLuckyDraw(m_mainDlg);
    m_mainDlg->checkMachinePerformance();
    int code = m_app->exec();
    // Both notes are made before runAfterLoop(), so eventLoopEnded() and the fault handler see the
    // loop as over during the shutdown steps.
    m_loopEnded = true;
    noteLoopEndedForCrash();
    mainLogDebug("meeting dialog closed!");
    runAfterLoop();
    return code;
}

void MeetingApp::exitApp(int code) {
    removeCrashHandling();
    // Widgets must be gone before the application object, so the dialog is deleted first.
    delete m_mainDlg;
    m_mainDlg = nullptr;
    mainLogDebug("delete qapp...");
    // An exception from the application's destructor is logged and the exit continues, so the
    // record is still cleared and the log closed.
    try {
        delete m_app;
        m_app = nullptr;
        mainLogDebug("qapp deleted!");
    } catch (const std::exception& e) {
        mainLogErr("delete qApp failed! (%s)", e.what());
    } catch (...) {
        mainLogErr("delete qApp failed! (unknow reason)");
    }
    if (m_block.isOpen() && m_instance) {
        mainLogDebug("Clear ShareMem!");
        // The record stays until the dialog and the application object have been dealt with; only
        // then does this process give up its entry.
        m_instance->clearOwnRecord();
    }
    mainLogDebug("exit %d", code);
    ScrivoClose();
    // _exit() skips exit handlers, static destructors and the flushing of stdio buffers, so open
    // streams are flushed by hand. The log is closed after the last message.
    fflush(nullptr);
    _exit(code);
}

void MeetingApp::exitProcessAfter(int ms) { QMonitorExitThread::instance()->exitProcessAfter(ms); }

void MeetingApp::cancelExit() { QMonitorExitThread::instance()->cancelExit(); }

QString MeetingApp::appFileName() {
    const QString path = meetingLauncherPath();
    // Without a slash lastIndexOf() gives -1, so the cut starts at 0 and the whole text is kept;
    // "/opt/x/run" gives "run".
    return path.isEmpty() ? QString() : path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString MeetingApp::runInfo() const { return meetingRunInfo(); }

int MeetingApp::checkOneInstance() {
    // Without an instance object there is nothing to compare with, and the meeting may start.
    if (!m_instance)
        return 0;
    const qtutil::CAppParameterI& params = qtutil::CAppParameterI::instance();
    // Either source is enough to allow several meetings; the setting is read only when the startup
    // value does not already say so.
    bool multiMeet = isMultiMeetParam() ||
                     meetingSettings().readInt(QStringLiteral("MutiMeet"), 0, QStringLiteral("CFG")) != 0;
    return m_instance->checkOneInstance(params.getDomain(), params.getMeetID(), multiMeet);
}

bool MeetingApp::isMultiMeetParam() const {
    // Just the exact text "1" counts; "true" or "01" does not.
    return CProductInfo::instance().startupValue(QStringLiteral("Multi_Meet")) == QLatin1String("1");
}

void MeetingApp::saveMeetId(int meetId) {
    if (m_instance)
        m_instance->saveMeetId(meetId);
}

void MeetingApp::SaveInfo2ShareMem(uint64_t hwnd) {
    if (!m_instance)
        return;
    m_instance->saveInfo(GetCurrentProcessId(), hwnd);
    mainLogDebug("SaveInfo2ShareMem pid:%d, hWnd:%d!", int(GetCurrentProcessId()), int(hwnd));
}

void MeetingApp::createMainDialog() {
    // DoUpdate() ends the process, so the starter does not return to the login dialog. It is set
    // before the main dialog is built.
    LoginDlg::setUpdateStarter([this](const QString&) { DoUpdate(); });
    wireQuestions();
    m_mainDlg = new meetingMainDlg();
    const uint64_t hwnd = m_mainDlg->publishedHandle();
    // A handle of 0 means nothing was published, so the record is left alone.
    if (hwnd != 0 && m_instance && m_instance->saveOwnWindow(hwnd))
        mainLogDebug("SaveInfo2ShareMem pid:%d, hWnd:%d!", int(GetCurrentProcessId()), int(hwnd));
}

void MeetingApp::DoUpdate() {
    // The command this meeting was started with goes along unchanged as -param; the log line shows
    // a redacted form.
    const QStringList args{QStringLiteral("-do=update"), QStringLiteral("-param=") + m_command};
    mainLogDebug("DoUpdate cmd: %s",
                 qtutil::redactUrlCommand(args.join(QLatin1Char(' ')).toStdString()).c_str());
    // Brings the log up to date before the launcher starts.
    ScrivoFlush();
    DWORD err = qtutil::runCommandLine(meetingLauncherPath(), args);
    if (err != 0)
        mainLogWarn("reStartApp failed! (err:%d)", int(err));
    // Clears the record even when the launcher could not be started, because this process ends in
    // both cases.
    if (m_block.isOpen() && m_instance)
        m_instance->clearOwnRecord();
    ScrivoClose();
    fflush(nullptr);
    // Leaves without exitApp(), so the dialog and the application object are not deleted; the
    // system sees exit status 255.
    _exit(-1);
}

// No arguments are passed, and a failure is just logged, so the meeting's own start is not held
// up.
void MeetingApp::RunMeetMgrApp() {
    DWORD err = qtutil::runCommandLine(meetingLauncherPath(), {});
    if (err != 0)
        mainLogDebug("RunMeetMgrApp failed! (err:%d)", int(err));
}

}  // namespace confera
