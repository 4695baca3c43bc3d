// The client's start-up and shutdown in their fixed order, over the parts they create. The browser
// runtime is started by main before the application object exists; everything after that runs
// here, on the UI thread.
#pragma once

#include <string>
#include <vector>

#include "main/CmdLine.h"
#include "main/StartupState.h"

// The meeting core's settings record as start-up fills it.
struct stMeetingSettings {
    int terminalKind = 1;
    std::string language = "zh_CN";
    std::string configFolder;  // the application-data folder
    int perProcessData = 0;    // 1 with "-superpc"
};

// What start-up creates and tears down; the program's real parts, or a recording fake in tests.
class IStartupFactory {
public:
    virtual ~IStartupFactory() = default;
    virtual void InstallRouterHandler() = 0;
    virtual void InstallCrashHandler(const std::string& productName) = 0;
    // False when another instance runs (it has been brought to the front).
    virtual bool AcquireSingleInstance(bool superPc) = 0;
    virtual void SetResourcePath() = 0;
    virtual void RemoveDesktopShortcut() = 0;
    virtual void CreateNotifier() = 0;
    virtual void CreateConfigMgr() = 0;
    virtual bool CreateDataMgr() = 0;  // false: there is none
    virtual bool CreateClient() = 0;   // false: there is none
    virtual void InitClient(const stStartupState& state) = 0;
    virtual void InitMeetingCore(const stMeetingSettings& settings) = 0;
    virtual void RunMessageLoop() = 0;
    virtual void TermToolkit() = 0;
    virtual void UninitMeetingCore() = 0;
    virtual void DeleteClient() = 0;
    virtual void DeleteDataMgr() = 0;
    virtual void ReleaseSingleInstance() = 0;
};

// The login window, opened once the core runs; it hands over to the main window itself.
class ILoginWindow {
public:
    virtual ~ILoginWindow() = default;
    // Creates the window (caption "登录Veltis"), centres and shows it; false when it cannot.
    virtual bool Open() = 0;
};

// Runs start-up, the message loop and shutdown. Returns the exit code: 0 on every path.
int RunStartup(const std::vector<std::string>& args, stStartupState& state, IStartupFactory& parts,
               ICmdLineHost& cmdHost, ILoginWindow& login, const std::string& appDataFolder);

inline constexpr char kProductName[] = "Veltis";
inline constexpr char kLoginCaption[] = "登录Veltis";
