#include "ModeronApp.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <mutex>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QSocketNotifier>
#include <QTextCodec>

#include "confera_shared/CNamedEvent.h"
#include "confera_shared/CProductInfo.h"
#include "confera_shared/MainLog.h"
#include "confera_shared/NBlogReader_Impl.h"
#include "confera_shared/NBlogger_Impl.h"
#include "moderon_logic/LoginMgr.h"
#include "moderon_logic/MgrCommands.h"
#include "moderon_logic/ModeronDump.h"
#include "moderon_windows/CSystemTrayIcon.h"
#include "moderon_windows/Login.h"
#include "moderon_windows/Setting.h"
#include "plenovamgr/MeetingMgr.h"
#include "plugin_api/LaunchetModule.h"
#include "qtutil/AppFolder.h"
#include "qtutil/CustomTextTable.h"
#include "qtutil/FileHelpers.h"
#include "qtutil/HostAddress.h"
#include "qtutil/IniFile.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/ProcessHelpers.h"
#include "qtutil/ScreenHelpers.h"
#include "scrivo/Scrivo.h"
#include "tracemere/Tracemere.h"
#include "ui_controls/KitSettings.h"
#include "ui_controls/StyleHelpers.h"
#include "win/Process.h"
#include "win/PublishedWindow.h"
#include "win/WinUser.h"

namespace moderon {

using confera::mainLogDebug;
using confera::mainLogErr;
using confera::mainLogInfo;
using confera::mainLogWarn;

namespace {

const QString kModeronCfg = QStringLiteral("CFG");
// The report servers of the log service (deployment values).
constexpr char kModeronReportServers[] = "log1.nimbrel.example:12005;log2.nimbrel.example:12005";
int g_moderonTermPipe[2] = {-1, -1};
int g_moderonArgc = 0;

qtutil::NBIniDatFile& moderonSettings() { return qtutil::NBIniDatFile::instance(); }

// Qt's texts are debugger output, which no terminal shows: only warnings and worse go to the
// standard error stream, one call at a time.
void moderonQtMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    static std::mutex moderonHandlerMutex;
    std::lock_guard<std::mutex> lock(moderonHandlerMutex);
    QByteArray line = text.isNull() ? QByteArray("(null)") : text.toLocal8Bit();
    line += '\n';
    fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

void moderonTermSignalHandler(int sig) {
    const char byte = static_cast<char>(sig);
    const ssize_t written = write(g_moderonTermPipe[1], &byte, 1);
    (void)written;  // a full pipe already holds a quit request
}

}  // namespace

ModeronApp::ModeronApp() = default;

ModeronApp& ModeronApp::app() {
    // Never destroyed: the process ends inside run().
    static ModeronApp* moderonApp = new ModeronApp();
    return *moderonApp;
}

void ModeronApp::run(const QString& command) {
    CApp::setInstance(this);
    int code = init(command);
    if (code == 0)
        code = exec();
    if (code == 38)
        code = 0;
    unitApp(code);
}

QString ModeronApp::launcherPath() const {
    const LaunchetModule* module = LaunchetModuleFrom(qtutil::moduleHandle());
    return module && module->path ? QString::fromUtf8(module->path) : QString();
}

QString ModeronApp::productName() const { return confera::CProductInfo::instance().productName(); }

int ModeronApp::init(const QString& command) {
    const QString appDir = qtutil::getAppDirPath();
    moderonSettings().setFile(appDir + QStringLiteral("UserCfg.ini"));
    ModeronDumpCtrl::instance().setProgram(appDir, QFileInfo(launcherPath()).fileName(),
                                           qtutil::getUpdateInfoVer());
    qtutil::CMiniDumpMakeCtrl::installFilter(&ModeronDumpCtrl::instance());
    qtutil::getUsrId();
    qInstallMessageHandler(moderonQtMessageHandler);
    QDir::setCurrent(appDir);

    QCoreApplication::addLibraryPath(QStringLiteral("./plugins"));
    m_qapp = new QApplication(g_moderonArgc, nullptr);
    // The dump names the account once one has logged in.
    connect(&LoginMgr::instance(), &LoginMgr::s_loginSuccess, this, [] {
        ModeronDumpCtrl::instance().setAccount(LoginMgr::instance().getAccount());
        qtutil::CMiniDumpMakeCtrl::refreshDumpInfo();
    });
    m_qapp->setApplicationName(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QTextCodec::setCodecForLocale(QTextCodec::codecForLocale());

    initLog();
    if (openMgrBlock(m_block) != 0)
        return -1;
    const QString launcher = launcherPath();
    m_instance = std::make_unique<ManagerInstance>(
        m_block, GetCurrentProcessId(),
        [](uint64_t hwnd, UINT msg, uint64_t& reply) {
            LRESULT result = 0;
            if (!SendMessageTimeout(reinterpret_cast<HWND>(uintptr_t(hwnd)), msg, 0, 0, SMTO_BLOCK, 2000,
                                    &result))
                return false;
            reply = uint64_t(result);
            return true;
        },
        [launcher](DWORD pid, DWORD ms) {
            return qtutil::waitProcessOrTerminate(pid, GetCurrentProcessId(), ms, launcher);
        });

    const MgrCommandLine line = parseMgrCommandLine(command);
    if (line.command == MgrCommand::Stop) {
        int state = 0;
        const int result = runStopCommand(*m_instance, state);
        moderonSettings().writeInt(QStringLiteral("mgrExistWhenUpdate"), state, kModeronCfg);
        return result;
    }
    if (line.command == MgrCommand::Cfg)
        return applyRegCfg(line.cfgFile) ? 38 : -1;
    m_mgrExistWhenUpdate = moderonSettings().readInt(QStringLiteral("mgrExistWhenUpdate"), 0, kModeronCfg);
    moderonSettings().writeInt(QStringLiteral("mgrExistWhenUpdate"), 0, kModeronCfg);

    m_language = moderonSettings().readString(QStringLiteral("Language"), kModeronCfg);
    if (m_language.isEmpty()) {
        m_language = QStringLiteral("zh_CN");
        moderonSettings().writeString(QStringLiteral("Language"), m_language, kModeronCfg);
    }
    qtutil::initCustomTexts(m_language);
    mainLogDebug("curLanguage: %s", m_language.toLocal8Bit().constData());
    loadTranslators();

    const QString skinKey = confera::CProductInfo::instance().skinKey();
    const QString privateResources = QStringLiteral("./Res/Prv/%1LiveMgr.rcc").arg(skinKey);
    if (QFile::exists(privateResources)) {
        mainLogWarn("load prv rcc!");
        if (!QResource::registerResource(privateResources))
            mainLogErr("load prv rcc Err!");
    }
    if (!QResource::registerResource(appDir + QStringLiteral("Res/NBLiveMgrClient.rcc")))
        mainLogErr("registerResource Err!");
    const QByteArray style = readStyleSheet();
    qtutil::initScreenScale(
        moderonSettings().readString(QStringLiteral("HighDpiScale"), kModeronCfg).toInt() != 0);
    ui_controls::titleBarHeight = int(40 * qtutil::getScreenScale());
    m_qapp->setStyleSheet(ui_controls::scaleStyleSheet(QString::fromUtf8(style)));
    // The launcher's picture, else the client's own logo.
    m_qapp->setWindowIcon(confera::CProductInfo::instance().icon());

    const bool multi = moderonSettings().readInt(QStringLiteral("MutiMeet"), 0, kModeronCfg) != 0;
    if (m_instance->checkOneInstance(multi) == 1) {
        mainLogInfo("Moderon is running!");
        return -1;
    }
    if (!GetMeetingMgr()->init(&confera::NBlogger_Impl::instance(), moderonSettings().fileName())) {
        mainLogErr("MeetingMgr init failed!");
        return -1;
    }
    initRemoteLog();
    GetMeetingMgr()->setClientInfo(m_version, skinKey, m_language, QStringLiteral("live"),
                                   QStringLiteral("pc"), launcherFileName());
    leaveOnTermSignals();
    return 0;
}

bool ModeronApp::initLog() {
    QDir::setCurrent(qtutil::getAppDirPath());
    m_qapp->setQuitOnLastWindowClosed(false);
    m_version = qtutil::getUpdateInfoVer();
    const QString folder = QStringLiteral("./log/");
    QDir().mkpath(folder);
    ScrivoOpenRecord record{};
    const QByteArray logPath = (folder + QStringLiteral("NBLiveMgr.log")).toLocal8Bit();
    const QByteArray errPath = (folder + QStringLiteral("NBLiveMgr.err")).toLocal8Bit();
    if (logPath.size() >= SCRIVO_PATH_SIZE || errPath.size() >= SCRIVO_PATH_SIZE)
        return false;
    memcpy(record.logPath, logPath.constData(), size_t(logPath.size()));
    memcpy(record.errPath, errPath.constData(), size_t(errPath.size()));
    qDebug("%s", logPath.constData());
    if (!ScrivoOpen(&record))
        return false;
    ScrivoSetOption(SCRIVO_OPT_MAX_FILE_SIZE, 5242880);
    ScrivoSetOption(SCRIVO_OPT_RECENT_SIZE, 20480);
    mainLogInfo("---------- Moderon running... (pid:%d)----------", int(GetCurrentProcessId()));
    mainLogInfo("CurVer: %s", m_version.toLocal8Bit().constData());
    return true;
}

void ModeronApp::initRemoteLog() {
    TracemereReport* report = getTracemere();
    report->init(&confera::NBlogger_Impl::instance(), &confera::NBlogReader_Impl::instance(),
                 &moderonSettings(),
                 QStringLiteral("%1_%2").arg(QStringLiteral("MeetingMgr"), QStringLiteral("win32")),
                 m_version, qtutil::getUsrId());
    report->setMeetID(111);
    char ip[16] = {};
    qtutil::getHostIp(ip);
    report->setIP(QString::fromLatin1(ip));
    report->setServers(kModeronReportServers);
    char location[SCRIVO_LOCATION_SIZE] = {};
    ScrivoLocation(location);
    report->setLogPath(QString::fromLocal8Bit(location));
}

void ModeronApp::loadTranslators() {
    if (m_language == QLatin1String("en_US"))
        return;
    const struct {
        QTranslator* translator;
        QString file;
    } files[] = {{&m_qtTranslator, QStringLiteral("./Res/qt_%1.qm").arg(m_language)},
                 {&m_appTranslator, QStringLiteral("./Res/NBLiveMgrClient_%1.qm").arg(m_language)}};
    for (const auto& f : files) {
        if (f.translator->load(f.file))
            m_qapp->installTranslator(f.translator);
        else
            mainLogErr("QTranslator load(%s) failed!", f.file.toLocal8Bit().constData());
    }
}

QByteArray ModeronApp::readStyleSheet() {
    QByteArray style;
    qtutil::readFileBytes(qtutil::getAppDirPath() + QStringLiteral("Res/NBLiveMgrClient.qss"), style);
    const QString privateStyle =
        QStringLiteral("./Res/Prv/%1LiveMgr.qss").arg(confera::CProductInfo::instance().skinKey());
    if (QFile::exists(privateStyle)) {
        QByteArray extra;
        if (qtutil::readFileBytes(privateStyle, extra))
            style += extra;
        mainLogWarn("load prv qss!");
    }
    return style;
}

void ModeronApp::leaveOnTermSignals() {
    if (pipe2(g_moderonTermPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        mainLogWarn("no pipe for the quit signals (errno:%d)", errno);
        return;
    }
    auto* notifier = new QSocketNotifier(g_moderonTermPipe[0], QSocketNotifier::Read, m_qapp);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
        char sig = 0;
        if (read(g_moderonTermPipe[0], &sig, 1) != 1)
            return;
        notifier->setEnabled(false);
        mainLogInfo("signal %d: quitting", int(sig));
        quitApp();
    });
    struct sigaction action = {};
    action.sa_handler = moderonTermSignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &action, nullptr);
}

int ModeronApp::exec() {
    Setting::loadConfig();
    wireWindows();
    Login& login = Login::instance();
    confera::CNamedEvent event;
    if (event.create("NBMAINIDEL", true, false))
        mainLogDebug("Moderon SetEvent(NBMAINIDEL)=%d", int(event.set()));
    login.show();
    const int code = m_qapp->exec();
    event.close();
    return code;
}

void ModeronApp::quitApp() {
    mainLogDebug("exit Moderon......");
    LoginMgr::instance().logout();
    CSystemTrayIcon::instance()->setVisible(false);
    getTracemere()->upload();
    qtutil::msSleep(100);
    QCoreApplication::quit();
}

void ModeronApp::setMainWndInfo() {
    if (!m_localWindow) {
        m_localWindow = RegisterWindowHandle(
            this, [this](HWND, UINT msg, WPARAM, LPARAM) { return handleWindowMessage(msg); });
        m_publishedWindow = m_localWindow ? PublishWindowHandle(m_localWindow) : nullptr;
        if (!m_publishedWindow)
            mainLogWarn("publish main window failed! (err:%d)", int(GetLastError()));
    }
    if (m_instance)
        m_instance->setMainWndInfo(GetCurrentProcessId(),
                                   uint64_t(reinterpret_cast<uintptr_t>(m_publishedWindow)));
}

void ModeronApp::clearMainWndInfo() {
    if (m_instance)
        m_instance->setMainWndInfo(GetCurrentProcessId(), 0);
}

LRESULT ModeronApp::handleWindowMessage(UINT msg) {
    if (msg == kMgrActivateMessage) {
        // Queued: the asking process has its answer before the window moves.
        QMetaObject::invokeMethod(
            this, [this] { emit s_activateMainDlg(); }, Qt::QueuedConnection);
        return LRESULT(kMgrReplyTaken);
    }
    if (msg == kMgrRunStateMessage)
        return LRESULT(kMgrReplyTaken);
    return 0;
}

void ModeronApp::unitApp(int code) {
    qtutil::CMiniDumpMakeCtrl::installFilter(nullptr);
    mainLogDebug("UnitApp...");
    GetMeetingMgr()->uninit();
    GetMeetingMgr()->uninit();
    if (m_instance)
        m_instance->clearInstanceInfo();
    mainLogDebug("exit %d", code);
    ScrivoFlush();
    ScrivoClose();
    fflush(nullptr);
    _exit(code);
}

}  // namespace moderon
