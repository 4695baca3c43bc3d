#include "MainWndLogic/MainWndCommands.h"

#include "Common/MsgDefine.h"
#include "Records/UserStatus.h"
#include "win/WinUser.h"

namespace {

constexpr WPARAM kSignOut = 0x2015;
constexpr WPARAM kMainMenuDocuments = 0;
constexpr WPARAM kMainMenuMoments = 1;
constexpr WPARAM kMainMenuSettings = 2;
constexpr WPARAM kMainMenuProjection = 3;
constexpr WPARAM kPlusMenuCreateGroup = 0;
constexpr WPARAM kPlusMenuAddContact = 1;
constexpr WPARAM kPlusMenuCreateOrg = 2;
constexpr WPARAM kPlusMenuJoinOrg = 3;
constexpr WPARAM kPlusMenuMeeting = 4;
constexpr WPARAM kPlusMenuCreateSchool = 6;

}  // namespace

MainWndCommand CommandOf(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case MSG_TRAY_CALLBACK:
        if (lParam == WM_LBUTTONUP || lParam == WM_LBUTTONDBLCLK)
            return MainWndCommand::ShowInFront;
        if (lParam == WM_RBUTTONUP)
            return MainWndCommand::OpenTrayMenu;
        return MainWndCommand::None;
    case MSG_MENU_SHOW_MAINWND: return MainWndCommand::ShowInFront;
    case MSG_MAINWND_REQUEST: return wParam == kSignOut ? MainWndCommand::SignOut : MainWndCommand::None;
    case WM_CLOSE: return MainWndCommand::Exit;
    case MSG_USER_STATUS_CHANGE:
        return IsOwnStatus(lParam) ? MainWndCommand::SetStatus : MainWndCommand::None;
    case MSG_TRAY_MENU_TO_ALL: return MainWndCommand::SoundTipToggled;
    case MSG_MENU_MAIN:
        switch (wParam) {
        case kMainMenuDocuments: return MainWndCommand::OpenDocuments;
        case kMainMenuMoments: return MainWndCommand::OpenMoments;
        case kMainMenuSettings: return MainWndCommand::OpenSettings;
        case kMainMenuProjection: return MainWndCommand::OpenProjection;
        default: return MainWndCommand::None;
        }
    case MSG_MENU_PLUS:
        switch (wParam) {
        case kPlusMenuCreateGroup: return MainWndCommand::CreateGroup;
        case kPlusMenuAddContact: return MainWndCommand::AddContact;
        case kPlusMenuCreateOrg:
        case kPlusMenuJoinOrg: return MainWndCommand::ManageOrgs;
        case kPlusMenuMeeting: return MainWndCommand::StartMeeting;
        case kPlusMenuCreateSchool: return MainWndCommand::CreateSchool;
        default: return MainWndCommand::None;
        }
    case MSG_SETTINGS_REQUEST: return MainWndCommand::OpenSettings;
    default: return MainWndCommand::None;
    }
}

bool IsOwnStatus(LPARAM status) {
    return status == UserStatus::Online || status == UserStatus::Busy || status == UserStatus::Away;
}

bool HidesForScreenshot(int32_t hideMainWnd, bool onScreen) { return hideMainWnd != 0 && onScreen; }

LeaveGate LeaveGateOf(bool transfersHold, bool enabled) {
    if (transfersHold)
        return LeaveGate::Stay;
    if (!enabled)
        return LeaveGate::BringToFront;
    return LeaveGate::Go;
}

std::string LeaveQuestion(int runningTransfers, bool signOut) {
    if (runningTransfers <= 0)
        return std::string();
    return signOut ? "有文件正在传输，注销将中断传输，确定要注销吗？"
                   : "有文件正在传输，退出将中断传输，确定要退出吗？";
}

std::string DocumentTasksQuestion(bool running) { return running ? "有任务未处理，确定要强制退出吗？" : ""; }

std::string UpgradeCheckTip(bool asking, bool found, const std::string& targetVersion) {
    if (asking)
        return "正在检查更新…";
    if (!found)
        return "当前已是最新版本";
    return "发现新版本 " + targetVersion;
}

std::vector<MainWndStep> SignOutSteps() {
    using S = MainWndStep;
    return {S::FlushPresenceCache, S::SaveDrafts, S::CloseInvitations, S::CloseOtherWindows, S::Logout,
            S::RemoveTray,         S::Unregister, S::Destroy,          S::ClearOrgCache,     S::HandBack};
}

std::vector<MainWndStep> ExitSteps() {
    using S = MainWndStep;
    return {S::SaveDrafts,
            S::UnregisterHandlers,
            S::CloseModuleWindows,
            S::CloseOtherWindows,
            S::RemoveTray,
            S::Unregister,
            S::Destroy,
            S::PostQuit};
}
