// The upgrade window: shows an offered client, downloads its installer into the private temporary
// folder with progress, checks it against the offer's MD5 text, removes the local data files when
// the offer asks and the user agrees, hands the installer to the system (xdg-open) and ends the
// client. A mandatory offer closes the client's other windows and downloads at once; an optional
// one asks first, modally over the window that asked.
//
// UI thread; the download runs on "Upgrade_DownloadThread" and reaches the window only by 0x9017
// (progress) and 0x9018 (ended).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Records/UpgradeInfo.h"
#include "dui/UIlib.h"

class CTaskQueueThread;

inline constexpr char kUpgradeWndClass[] = "VeltisUPGRADEWND";
inline constexpr char kUpgradeWndCaption[] = "Veltis升级";
// WM_CLOSE wParam of the windows an upgrade closes: the main window and the window that asked.
inline constexpr WPARAM kCloseMainForUpgrade = 3;
inline constexpr WPARAM kCloseParentForUpgrade = 256;

// What the window does outside itself; each empty member takes the program's own.
class CNotifyUI;

struct stUpgradeWndHooks {
    std::function<int(const std::string& text, HWND parent, const std::string& caption, uint32_t flags)>
        messageBox;                                        // NimbrelMessageBox
    std::function<bool(const std::string& path)> install;  // ShellOpen (xdg-open)
    std::function<void()> quit;                            // PostQuitMessage(0)
    std::function<void(HWND spare)> closeOthers;           // BroadcastToOwnWindows
    std::string tempDir;                                   // GetPrivateTempFolder()
    std::string appDataDir;                                // GetAppDataDir()
    CNotifyUI* notify = nullptr;  // where the main window's close goes; null: nowhere
};

class CUpgradeWnd : public DuiLib::WindowImplBase {
public:
    // Opens the window for an offer. Mandatory: no parent, the other windows close, the download
    // starts; optional with modal: runs modally over parent and returns after it closed (null);
    // otherwise the open window. The window owns the record and deletes itself when it ends.
    static HWND Show(std::shared_ptr<const stUpgradeInfo> record, HWND parent, stUpgradeWndHooks hooks = {},
                     bool modal = true);

    CUpgradeWnd(std::shared_ptr<const stUpgradeInfo> record, HWND parent, stUpgradeWndHooks hooks);
    ~CUpgradeWnd() override;

    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

    const std::string& TargetPath() const { return m_targetPath; }

protected:
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    void StartDownload();
    void ShowDownloadPage();
    void OnDownloadEnded();
    void SetText(const char* name, const std::string& text);

    std::shared_ptr<const stUpgradeInfo> m_record;
    DuiLib::CTabLayoutUI* m_tab = nullptr;
    DuiLib::CProgressUI* m_progress = nullptr;
    DuiLib::CControlUI* m_percent = nullptr;
    std::string m_targetPath;
    HWND m_parent = nullptr;
    std::shared_ptr<CTaskQueueThread> m_downloadThread;
    stUpgradeWndHooks m_hooks;
    // the cancel mark of a transfer stays until its next progress report: set only while it runs
    bool m_downloading = false;
};
