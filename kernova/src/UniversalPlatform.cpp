/*
 * Owns the platform thread and brings the meeting core up and down on it. Host calls such as login
 * check the state on the caller's thread, then run their slot_ counterpart through executeTask, so
 * the caller waits and the work takes its turn with timers and posted tasks. The order is
 * initialize, login, logout, uninitialize; apart from initialize, these calls only log a line when
 * the thread is not running. Texts are shared under m_mutex, while the client pointer and the
 * state flags are atomics.
 */
#include "UniversalPlatform.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include <QCoreApplication>
#include <QMetaObject>

#include "ConvertLoger.h"
#include "kernova_data/KernovaLog.h"
#include "XmppEngine.h"
#include "bridgeon/Bridgeon.h"
#include "CommandManager.h"
#include "kernova_data/DataManager.h"
#include "HandlerTransparentIQ.h"
#include "Plenova/MediaCallbacks.h"
#include "MeetingManager.h"
#include "MeetingRecordManager.h"
#include "MemberManager.h"
#include "Plenova/ConvertInviteCallback.h"
#include "Plenova/ConvertLoginCallback.h"
#include "Plenova/ConvertMemberCallback.h"
#include "Tasks/TaskLoginMeeting.h"
#include "Tasks/TaskMeetingDaemon.h"
#include "VideoCallManager.h"
#include "Tasks/ZTaskManager.h"
#include "Tasks/ZTimerManager.h"
#include "Web/WebHelpers.h"
#include "qtutil/BlockingCall.h"

#ifndef KERNOVA_VERSION
#define KERNOVA_VERSION "1.0.0.0"
#endif

namespace fs = std::filesystem;

namespace {

// The core's log lines go to the bound host; set as the library loads.
void writeToClient(int level, const std::string& line) {
    // Lines logged while no host is bound are dropped here.
    if (IClient* client = UniversalPlatform::instance().client())
        client->log(level, line);
}
// The comma expression calls the setter for its effect; the variable only gives that call a place
// in static initialization.
[[maybe_unused]] const bool g_logWriterSet = (kernova::setLogWriter(&writeToClient), true);

// Qt's event loop does not support exceptions passing through it, so they must end here.
void runGuarded(const UniversalPlatform::ZFunction& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        KLOG(2, "uncaught exception " << e.what());
    } catch (...) {
        KLOG(2, "uncaught unknown exception");
    }
}

// Creates the folder with its missing parents (new ones private to the user).
bool makeFolder(const std::string& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec))
        return true;
    // create_directories also returns false when the folder already exists, for instance because
    // another process made it since the check above; that counts as success.
    if (!fs::create_directories(dir, ec) && !fs::is_directory(dir, ec))
        return false;
    // A folder found by the first check has returned already and keeps its permissions.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    return fs::is_directory(dir, ec);
}

std::string programFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string tempFolder() {
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    std::string text = ec ? std::string("/tmp") : tmp.string();
    // Callers append "/" and a name, so "/tmp/" becomes "/tmp"; the size check keeps a lone "/"
    // from becoming empty.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

}  // namespace

UniversalPlatform& UniversalPlatform::instance() {
    static UniversalPlatform platform;
    return platform;
}

// A QThread object belongs to the thread that created it. Moving it into itself makes calls queued
// to it run in the event loop of run(), which executeTask and postTask depend on.
UniversalPlatform::UniversalPlatform() {
    qRegisterMetaType<std::string>("std::string");
    moveToThread(this);
}

UniversalPlatform::~UniversalPlatform() {
    // Destroying a QThread that is still running aborts the process, so the loop is ended and
    // waited for first.
    if (isRunning()) {
        quit();
        wait();
    }
}

void UniversalPlatform::run() {
    // The host's application object serves this thread too; a host without one gets one here.
    QCoreApplication* own = nullptr;
    if (!QCoreApplication::instance()) {
        // QCoreApplication keeps a reference to argc, which must therefore outlive it; a static
        // does.
        static int argc = 0;
        own = new QCoreApplication(argc, nullptr);
    }
    exec();
    delete own;
}

void UniversalPlatform::postTask(const ZFunction& fn) {
    if (!fn)
        return;
    if (onPlatformThread()) {
        runGuarded(fn);
        return;
    }
    // fn is copied into the queued call because the caller may have returned, and its function
    // object may be gone, before the call runs.
    QMetaObject::invokeMethod(
        this, [fn] { runGuarded(fn); }, Qt::QueuedConnection);
}

bool UniversalPlatform::executeTask(const ZFunction& fn) {
    // A reference to fn is enough here, as the caller stays blocked until it has run.
    return qtutil::callBlocking(this, [&fn] { runGuarded(fn); });
}

CVTSetting UniversalPlatform::setting() const {
    // The text getters return copies made under the lock, so a login on the platform thread cannot
    // change a string while another thread reads it.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_setting;
}
std::string UniversalPlatform::account() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_account;
}
std::string UniversalPlatform::displayName() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_displayName;
}
std::string UniversalPlatform::token() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_token;
}
std::string UniversalPlatform::userDir() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_userDir;
}
std::string UniversalPlatform::userCacheDir() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_userCacheDir;
}
std::string UniversalPlatform::configFile() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_configFile;
}

InitialError UniversalPlatform::initialize(IClient* client, const CVTSetting& setting) {
    if (!isRunning())
        start(QThread::InheritPriority);
    // Stays 35 when the slot never runs or when an exception ends it early, since runGuarded
    // swallows the exception.
    InitialError result = 35;
    executeTask([&] { slot_initialize(client, setting, result); });
    return result;
}

void UniversalPlatform::slot_initialize(IClient* client, const CVTSetting& setting, InitialError& result) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_setting = setting;
    }
    // Bound before the banner is logged, because the log writer needs a client to deliver it to.
    m_client = client;
    KLOG(1, "\n**************************************************\n"
                << "Kernova Version:" << KERNOVA_VERSION << "\n"
                << "Build Date:" << __DATE__ << "-" << __TIME__
                << "\n**************************************************");
    // Works on a copy, since checkSetting fills in empty folders and the caller's setting is
    // const.
    CVTSetting checked = setting;
    if (!checkSetting(checked)) {
        KLOG(2, "setting is invalid");
        result = 2;
        return;
    }
    {
        // Stored before initializeSDK, which reads both values back through setting() and
        // configFile().
        std::lock_guard<std::mutex> lock(m_mutex);
        m_setting = checked;
        m_configFile = checked.dataDir + "/" + "Kernova.ini";
    }
    if (!checked.webHost.empty())
        getDefaultWebHost() = checked.webHost;
    if (!checked.sdkWebHost.empty())
        getSdkWebHost() = checked.sdkWebHost;
    KLOG(0, "config file is " << configFile());
    if (!initializeSDK()) {
        result = 35;
        return;
    }
    // The first instance() call constructs a singleton, so these calls create the managers on the
    // platform thread, unless something used them before. They come after the SDK has started, and
    // result becomes 0 only once all of them exist.
    ZTimerManager::instance();
    CommandManager::instance();
    kernova::media::createMediaManagers();
    HandlerTransparentIQ::instance();
    MeetingManager::instance();
    MemberManager::instance();
    MeetingRecordManager::instance();
    VideoCallManager::instance();
    TaskLoginMeeting::instance();
    TaskMeetingDaemon::instance();
    ConvertInviteCallback::instance();
    result = 0;
}

// The user data folder is required and its failure ends initialization; a cache folder that cannot
// be made is only logged.
bool UniversalPlatform::checkSetting(CVTSetting& setting) {
    if (setting.userDataDir.empty())
        setting.userDataDir = programFolder();
    KLOG(0, "userdata directory is " << setting.userDataDir);
    if (!makeFolder(setting.userDataDir)) {
        KLOG(3, "create path " << setting.userDataDir << " error");
        return false;
    }
    if (setting.cacheDir.empty())
        setting.cacheDir = tempFolder() + "/Veltis/cache";
    KLOG(0, "cache directory is " << setting.cacheDir);
    if (!makeFolder(setting.cacheDir))
        KLOG(2, "create path " << setting.cacheDir << " error");
    return true;
}

bool UniversalPlatform::initializeSDK() {
    // Makes repeated calls harmless: initialize may run again, and other code may call this too.
    if (m_sdkInitialized) {
        KLOG(2, "Plenova is initial already");
        return true;
    }
    KLOG(0, "begin to initialize Plenova");
    const CVTSetting s = setting();
    Bridgeon::SDKInitDat data;
    // Both forms end in "/". With a per-process folder, process 4711 under "/tmp" gets
    // "/tmp/4711/".
    std::string sdkDir =
        s.perProcessSdkDir ? tempFolder() + "/" + std::to_string(::getpid()) + "/" : s.dataDir + "/";
    data.dataDir = ZString(sdkDir.c_str());
    data.f8 = ZString(configFile().c_str());
    data.language = ZString(s.language.c_str());
    // A type outside 1 to 4 leaves both fields as SDKInitDat set them.
    switch (s.terminalType) {
    case 1:
        data.terminalType = "net";
        data.deviceType = "pc";
        break;
    case 2:
    case 3:
        data.terminalType = "net";
        data.deviceType = "phone";
        break;
    case 4:
        data.terminalType = "net_tv";
        data.deviceType = "pad";
        break;
    default: break;
    }
    // On failure m_sdkInitialized stays false, so a later call tries again from the start.
    int error = getPlenovaInterface().initialize(data, &ConvertLoger::instance());
    if (error != 0) {
        KLOG(3, "initialize meeting sdk error(" << error << ")");
        return false;
    }
    getLoginInterface().setCallback(&ConvertLoginCallback::instance());
    getMemberInterface().setCallback(&ConvertMemberCallback::instance());
    m_sdkInitialized = true;
    kernova::media::registerMediaCallbacks();
    KLOG(0, "Plenova initialize completely");
    return true;
}

void UniversalPlatform::uninitializeSDK() {
    if (!m_sdkInitialized) {
        KLOG(2, "Plenova is not initial");
        return;
    }
    KLOG(0, "begin to uninitialize Plenova");
    getPlenovaInterface().uninit();
    m_sdkInitialized = false;
    KLOG(0, "Plenova uninitialize completely");
}

void UniversalPlatform::login(const std::string& account, const std::string& displayName,
                              const std::string& token) {
    if (!isRunning()) {
        KLOG(2, "initialize is invalid");
        return;
    }
    if (m_loginState == LoggedIn) {
        KLOG(2, "login areadly");
        return;
    }
    m_loginState = LoggingIn;
    // Stays false when the slot cannot run or throws, which returns the state to LoggedOut below.
    bool ok = false;
    executeTask([&] { slot_login(account, displayName, token, ok); });
    m_loginState = ok ? LoggedIn : LoggedOut;
}

void UniversalPlatform::slot_login(const std::string& account, const std::string& displayName,
                                   const std::string& token, bool& ok) {
    // The token is never written to the log: stars show only that there is one.
    KLOG(1, account << " --- " << displayName << " --- " << (token.empty() ? "" : "******"));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_account = account;
        m_displayName = displayName;
        m_token = token;
    }
    gloox::JID jid(account);
    XmppEngine::instance().setJid(jid);
    if (!jid || jid.username().empty() || jid.resource().empty())
        KLOG(2, "invalid accout " << account);
    const CVTSetting s = setting();
    // For the account "ann@host/pc" the user folder is dataDir + "/ann", so all resources of an
    // account share it.
    std::string dir = s.dataDir + "/" + jid.username();
    std::string cache = s.cacheDir + "/" + jid.username();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_userDir = dir;
        m_userCacheDir = cache;
    }
    // The database opened below lives in this folder, so failing to make it fails the login; the
    // cache folder is optional.
    if (!makeFolder(dir)) {
        KLOG(3, "create path " << dir << " error");
        ok = false;
        return;
    }
    if (!makeFolder(cache))
        KLOG(2, "create path " << cache << " error");
    DataManager::instance().initialize(dir);
    // Set without emitting connectStatusChanged; an updateConnectStatus(true) that follows is then
    // no change and emits nothing.
    m_hostConnected = true;
    ok = true;
}

void UniversalPlatform::logout() {
    if (!isRunning()) {
        KLOG(2, "initialize is invalid");
        return;
    }
    if (m_loginState != LoggedIn) {
        KLOG(2, "login is invalid");
        return;
    }
    KLOG(1, "begin to logout");
    m_loginState = LoggingOut;
    // Runs on the caller's thread, which leaves the platform thread free to fire the capped
    // timers, and before slot_logout closes the database that ending tasks may still use.
    clearRunningTask();
    executeTask([this] { slot_logout(); });
    m_loginState = LoggedOut;
    KLOG(1, "logout completely");
}

void UniversalPlatform::clearRunningTask() {
    // Every waiting one-shot timer fires within about a second, so tasks waiting for long replies end.
    ZTimerManager::instance().resetMaxInterval(1000);
    emit clearingRunningTasks();
    // Lifted only after the signal's direct slots have returned. A cap left in place would give
    // one-shot timers of the next login 1000 ms instead of their own interval.
    ZTimerManager::instance().resetMaxInterval(-1);
}

void UniversalPlatform::slot_logout() {
    m_hostConnected = false;
    DataManager::instance().close();
}

void UniversalPlatform::updateConnectStatus(bool connected) {
    if (!isRunning()) {
        KLOG(2, "initialize is invalid");
        return;
    }
    executeTask([this, connected] { slot_updateConnectStatus(connected); });
}

void UniversalPlatform::slot_updateConnectStatus(bool connected) {
    // Repeated reports of the same state stop here, so listeners hear only real changes.
    if (connected == m_hostConnected)
        return;
    KLOG(2, "connect status change " << (connected ? 1 : 0));
    // Updated before the signal, so a slot that asks hostConnected() sees the new state.
    m_hostConnected = connected;
    emit connectStatusChanged(connected);
}

void UniversalPlatform::slot_netState(int state) {
    // The pointer is read once, so the test and the call use the same value even if uninitialize
    // clears it in between.
    if (IClient* host = client())
        host->netState(state);
}

void UniversalPlatform::slot_systemDropped() {
    if (IClient* host = client())
        host->systemDropped();
}

void UniversalPlatform::handleXml(const std::string& xml) { XmppEngine::instance().handleXml(xml); }

void UniversalPlatform::uninitialize() {
    if (!isRunning()) {
        KLOG(2, "initialize is invalid");
        return;
    }
    // Logout needs the platform thread and its event loop, so it comes before anything is shut
    // down.
    if (m_loginState == LoggedIn)
        logout();
    KLOG(1, "begin to uninitialize");
    executeTask([this] { slot_uninitialize(); });
    // Nothing is left waiting: queued requests and those waiting for replies report "cancelled".
    ZTaskManager::instance().stop();
    executeTask([] {
        ZTaskManager::instance().abortPending(22);
        XmppEngine::instance().abortWaiting(22);
    });
    // The loop ends only after the aborts above, since executeTask does nothing once the thread
    // has stopped.
    quit();
    wait();
    KLOG(1, "uninitialize completely");
    // Cleared last, so that the cancellation reports and the closing log lines can still reach the
    // host.
    m_client = nullptr;
}

void UniversalPlatform::slot_uninitialize() { uninitializeSDK(); }
