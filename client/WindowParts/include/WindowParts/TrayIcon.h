// The main window's icon in the system tray (a Qt tray icon): its clicks reach the owner as 0xA001
// (wParam the icon id, lParam the mouse message), and it blinks while sources ask for attention.
// Where the desktop has no tray the icon object still works but shows nothing. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "win/WinDef.h"

class QIcon;
class QSystemTrayIcon;

class CTrayIcon {
public:
    CTrayIcon();
    ~CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // Shows the icon (a picture file); its clicks go to owner.
    void Create(HWND owner, UINT id, const std::string& iconFile, const std::string& tip);
    void Remove();
    void SetIcon(const std::string& iconFile);
    // At most 127 characters are kept.
    void SetTip(const std::string& tip);
    std::string GetTip() const;

    // Whether the desktop has a tray to show the icon in (many Linux desktops have none).
    static bool DesktopHasTray();

    // A Qt activation reason (QSystemTrayIcon::ActivationReason) as the owner hears it.
    void OnActivated(int reason);

    void AddBlinkSource(const std::string& source);
    void RemoveBlinkSource(const std::string& source);
    bool IsBlinking() const { return !m_blinkSources.empty(); }
    // One step of the blinking (the owner's 500 ms timer): the icon and an empty picture in
    // turn; the icon again when nothing blinks.
    void Blink();
    // The cache key of the picture the tray shows (0 before Create).
    int64_t ShownIconKey() const;

private:
    // The picture of m_iconFile, read once for each file.
    const QIcon& Picture();

    std::unique_ptr<QSystemTrayIcon> m_icon;
    HWND m_owner = nullptr;
    UINT m_id = 0;
    std::string m_iconFile;
    std::set<std::string> m_blinkSources;
    bool m_blankShown = false;
    std::unique_ptr<QIcon> m_picture;
    std::string m_pictureFile;
};
