/*
 * Runs the program from start to end through interfaces: handlers, command line, single-instance
 * check, data and client objects, login window, message loop, teardown. Each return gives exit
 * code 0; failures show only in the log.
 */
#include "main/Startup.h"

#include "LogFile/LogLine.h"

int RunStartup(const std::vector<std::string>& args, stStartupState& state, IStartupFactory& parts,
               ICmdLineHost& cmdHost, ILoginWindow& login, const std::string& appDataFolder) {
    parts.InstallRouterHandler();
    parts.InstallCrashHandler(kProductName);
    // Comes before the single-instance check, so --setautorun and --deleteautorun also work while
    // another instance runs.
    if (ParseCmd(args, state, cmdHost) == 1)
        return 0;
    SetWindowColumn(state.windowColumn);
    if (!parts.AcquireSingleInstance(state.superPc))
        return 0;
    parts.SetResourcePath();
    parts.RemoveDesktopShortcut();
    // the notifier exists before any thread that reports to windows starts
    parts.CreateNotifier();
    parts.CreateConfigMgr();
    if (!parts.CreateDataMgr()) {
        VT_LOG_ERROR("pDataMgr == nullptr");
        return 0;
    }
    if (!parts.CreateClient()) {
        VT_LOG_ERROR("pClient == nullptr");
        return 0;
    }
    parts.InitClient(state);
    stMeetingSettings meeting;
    meeting.terminalKind = 1;
    meeting.configFolder = appDataFolder;
    if (state.superPc)
        meeting.perProcessData = 1;
    parts.InitMeetingCore(meeting);
    // The login window opens after the client and the meeting core have been set up.
    if (!login.Open()) {
        VT_LOG_ERROR("the login window cannot be created");
        return 0;
    }
    parts.RunMessageLoop();

    // Teardown after the loop: the client goes before the data manager created ahead of it, and
    // the instance lock is released last.
    parts.TermToolkit();
    parts.UninitMeetingCore();
    parts.DeleteClient();
    parts.DeleteDataMgr();
    parts.ReleaseSingleInstance();
    return 0;
}
