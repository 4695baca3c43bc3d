// The meeting core's root object and its platform thread. The XMPP engine, the timer manager and the
// managers live on that thread; host calls reach it by blocking calls (qtutil::callBlocking), work
// from other threads by postTask. The thread runs the host's application object's event loop
// machinery (QThread::exec); an application object is made only when the host has none.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include <QThread>

#include "kernova/IUniversalPlatform.h"

enum LoginState { LoggedOut = 0, LoggingIn = 1, LoggedIn = 2, LoggingOut = 3 };

class UniversalPlatform : public QThread, public IUniversalPlatform {
    Q_OBJECT
public:
    using ZFunction = std::function<void()>;

    static UniversalPlatform& instance();

    InitialError initialize(IClient* client, const CVTSetting& setting) override;
    void uninitialize() override;
    void handleXml(const std::string& xml) override;
    void login(const std::string& account, const std::string& displayName, const std::string& token) override;
    void logout() override;
    void updateConnectStatus(bool connected) override;

    // Runs fn on the platform thread: at once when called there, else queued. An exception fn
    // throws is logged and goes no further.
    void postTask(const ZFunction& fn);
    // Runs fn on the platform thread while the caller waits; false when the thread is not running.
    bool executeTask(const ZFunction& fn);
    bool onPlatformThread() const { return QThread::currentThread() == this; }

    // The meeting SDK's network state changed / its connection dropped: passed on to the host while
    // one is bound (the login converter calls them on the platform thread).
    void slot_netState(int state);
    void slot_systemDropped();

    // Starts the meeting SDK when it is not started yet (platform or task thread).
    bool initializeSDK();

    IClient* client() const { return m_client.load(); }
    CVTSetting setting() const;
    std::string account() const;
    std::string displayName() const;
    std::string token() const;
    std::string userDir() const;
    std::string userCacheDir() const;
    std::string configFile() const;
    bool sdkInitialized() const { return m_sdkInitialized.load(); }
    int loginState() const { return m_loginState.load(); }
    bool hostConnected() const { return m_hostConnected.load(); }

signals:
    // The host's connection went up or down (platform thread); the meeting daemon listens.
    void connectStatusChanged(bool connected);
    // Logout is ending whatever meeting work runs (host thread, before the database closes): the
    // meeting manager stops its start, enter and exit work and waits for it here.
    void clearingRunningTasks();

protected:
    void run() override;

private:
    UniversalPlatform();
    ~UniversalPlatform() override;

    void slot_initialize(IClient* client, const CVTSetting& setting, InitialError& result);
    void slot_uninitialize();
    void slot_login(const std::string& account, const std::string& displayName, const std::string& token,
                    bool& ok);
    void slot_logout();
    void slot_updateConnectStatus(bool connected);
    bool checkSetting(CVTSetting& setting);
    void uninitializeSDK();
    void clearRunningTask();

    std::atomic<IClient*> m_client{nullptr};
    mutable std::mutex m_mutex;  // the texts below
    CVTSetting m_setting;
    std::string m_userDir;
    std::string m_configFile;
    std::string m_userCacheDir;
    std::string m_account;
    std::string m_displayName;
    std::string m_token;
    std::atomic<bool> m_sdkInitialized{false};
    std::atomic<int> m_loginState{LoggedOut};
    std::atomic<bool> m_hostConnected{false};
};
