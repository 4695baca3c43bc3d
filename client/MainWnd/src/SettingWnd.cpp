/*
 * Shows the client's settings in one window and writes them back to the configuration.
 * ShowSettingWnd creates the window or raises the one already kept, InitWindow fills the controls
 * from IConfigMgr, and OnClick acts on the buttons. Edits live in the controls alone until btnOk
 * runs Save. The upgrade check goes its own way: a click asks the account service, and the answer
 * comes back later as a window message.
 */
#include "MainWnd/SettingWnd.h"

#include "WindowParts/VTGuiFrame.h"
#include "Common/ConfigMgr.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "MainWndLogic/MainWndCommands.h"
#include "Records/UpgradeInfo.h"
#include "Services/AccountService.h"
#include "utilix_ui/FileDialog.h"
#include "dui/SelfDeletingWindow.h"

using namespace DuiLib;

namespace {

// Ties a checkbox's control name to the getter and setter of its setting, so that InitWindow and
// Save walk the same table and a further on/off setting needs one more row.
struct Check {
    const char* name;
    bool (IConfigMgr::*get)();
    void (IConfigMgr::*set)(bool);
};
constexpr Check kChecks[] = {
    {"SoundTip", &IConfigMgr::GetSoundTip, &IConfigMgr::SetSoundTip},
    {"PhoneLoginTip", &IConfigMgr::GetPhoneLoginTip, &IConfigMgr::SetPhoneLoginTip},
    {"PhoneLogoutTip", &IConfigMgr::GetPhoneLogoutTip, &IConfigMgr::SetPhoneLogoutTip},
    {"AutoSwitchState", &IConfigMgr::GetAutoSwitchState, &IConfigMgr::SetAutoSwitchState},
};

}  // namespace

CSettingWnd::CSettingWnd(const ClientServices& services)
    : WindowImplBase("VeltisSETTINGWND", "skin\\SettingWnd.xml"),
      m_account(services.account),
      m_notify(services.notify) {}

CSettingWnd::~CSettingWnd() = default;

// Part of the key under which AutoLogin is stored, which gives each login name its own value. It
// is empty without an account service, and Save then writes no AutoLogin.
std::string CSettingWnd::LoginKey() const { return m_account ? m_account->LoginUserName() : std::string(); }

HWND CSettingWnd::ShowSettingWnd(CKeptWindow<CSettingWnd>& kept, HWND owner, const ClientServices& services,
                                 const stCallSettings& callSettings) {
    // An open window takes the new call settings and is raised; its controls are not filled again,
    // so edits not yet saved stay.
    if (CSettingWnd* open = kept.Get()) {
        open->m_callSettings = callSettings;
        ShowAndBringToFront(open->GetHWND());
        return open->GetHWND();
    }
    auto* wnd = new CSettingWnd(services);
    wnd->m_callSettings = callSettings;
    HWND h = CreateSelfDeleting(wnd, owner, "设置", UI_WNDSTYLE_DIALOG, WS_EX_APPWINDOW);
    kept.Keep(wnd, h);
    if (!h)
        return nullptr;
    wnd->CenterWindow();
    wnd->ShowWindow(true);
    return wnd->GetHWND();
}

void CSettingWnd::InitWindow() {
    // the upgrade check's answer reaches the enabled windows
    if (CNotifyUI* notify = m_notify)
        notify->AddWnd(m_hWnd);
    IConfigMgr* config = GetConfigMgr();
    if (!config)
        return;
    for (const Check& c : kChecks)
        if (auto* box = static_cast<CCheckBoxUI*>(m_PaintManager.FindControl(c.name)))
            box->SetCheck((config->*c.get)(), false);
    // Starts at 0, so a read that leaves it untouched shows the box unticked; a stored 1 alone
    // ticks it.
    int32_t autoLogin = 0;
    config->ReadInt(LoginKey(), autoLogin, "AutoLogin");
    if (auto* box = static_cast<CCheckBoxUI*>(m_PaintManager.FindControl("AutoLogin")))
        box->SetCheck(autoLogin == 1, false);
    if (auto* combo = static_cast<CComboUI*>(m_PaintManager.FindControl("timeCombo")))
        combo->SelectItem(config->GetTimeForLeaveState());
    ShowSaveDir(config->GetSaveFileDir());
}

void CSettingWnd::ShowSaveDir(const std::string& folder) {
    // a long path loses its middle to "…"; the whole of it shows as the tooltip
    if (CControlUI* dir = m_PaintManager.FindControl("saveDir")) {
        // The text must be the full path, since Save reads the folder back from this control with
        // GetText.
        dir->SetText(folder);
        dir->SetToolTip(folder);
    }
}

void CSettingWnd::Save() {
    IConfigMgr* config = GetConfigMgr();
    if (!config)
        return;
    // A control missing from the skin is skipped, and its stored setting stays as it was.
    for (const Check& c : kChecks)
        if (auto* box = static_cast<CCheckBoxUI*>(m_PaintManager.FindControl(c.name)))
            (config->*c.set)(box->GetCheck());
    if (auto* box = static_cast<CCheckBoxUI*>(m_PaintManager.FindControl("AutoLogin"));
        box && !LoginKey().empty())
        config->WriteInt(LoginKey(), box->GetCheck() ? 1 : 0, "AutoLogin");
    // A negative index means nothing is selected; the stored value is kept then.
    if (auto* combo = static_cast<CComboUI*>(m_PaintManager.FindControl("timeCombo"));
        combo && combo->GetCurSel() >= 0)
        config->SetTimeForLeaveState(combo->GetCurSel());
    if (CControlUI* dir = m_PaintManager.FindControl("saveDir"))
        config->SetSaveFileDir(dir->GetText());
}

void CSettingWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "btnOk") {
        Save();
        Close();
        return;
    }
    if (name == "btnCheckUpgrade") {
        if (!m_account)
            return;
        // Set before the request goes out, so that an answer arriving while CheckForUpgrade still
        // runs is accepted.
        m_upgradeAsked = true;
        if (CControlUI* tip = m_PaintManager.FindControl("upgradeTip"))
            tip->SetText(UpgradeCheckTip(true, false, std::string()));
        m_account->CheckForUpgrade();
        return;
    }
    // The chosen folder is merely shown here; it reaches the configuration when btnOk saves.
    if (name == "dirBrowser") {
        CControlUI* dir = m_PaintManager.FindControl("saveDir");
        std::string folder;  // stays empty when the user cancels
        // the chooser starts in the folder the window shows
        if (BrowseForFolderUtil(folder, m_hWnd, "文件保存位置", dir ? dir->GetText() : std::string()) &&
            !folder.empty() && dir)
            ShowSaveDir(folder);
        return;
    }
    WindowImplBase::OnClick(msg);
}

LRESULT CSettingWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM, BOOL& bHandled) {
    if (uMsg != MSG_UPGRADE_RESULT) {
        bHandled = FALSE;
        return 0;
    }
    bHandled = TRUE;
    // Taken before the flag is tested: the unique_ptr then owns the payload and frees it on the
    // early return too.
    std::unique_ptr<stUpgradeInfo> record = TakeMessagePayload<MSG_UPGRADE_RESULT>(wParam);
    // Reads and clears the flag in one step, so a click accounts for one answer; a result arriving
    // with no check pending here leaves the tip alone.
    if (!std::exchange(m_upgradeAsked, false))
        return 0;
    if (CControlUI* tip = m_PaintManager.FindControl("upgradeTip"))
        tip->SetText(
            UpgradeCheckTip(false, record != nullptr, record ? record->targetVersion : std::string()));
    return 0;
}

// Undoes InitWindow's AddWnd, lets the base class finish, then frees the object; nothing may touch
// a member after the delete.
void CSettingWnd::OnFinalMessage(HWND hWnd) {
    if (CNotifyUI* notify = m_notify)
        notify->RemoveWnd(hWnd);
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}
