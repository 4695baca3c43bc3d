// The common windows as the client's window factory opens them: the menus and popups, the main
// window's hot keys (HotKeyUI) and their settings popup (CScnShotMenu), the picture viewer, the
// feedback window and the meeting's automatic-end question. The program's factory joins it. UI thread
// only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AuxWindows/HotKeyUI.h"
#include "AuxWindows/ImageViewerWnd.h"
#include "Services/DesktopWindows.h"
#include "Services/MenuWindows.h"
#include "dui/KeptWindow.h"

class CAutoEndDialog;
class CFeedbackWnd;
struct ClientServices;

inline constexpr char kScnShotMenuCaption[] = "ScnShotMenu";

// What the common windows are handed when they are made; without a part its windows do not send
// (the viewer's downloads, the feedback).
struct stCommonWindowsParts {
    const ClientServices* services = nullptr;  // the menus', the signed-in account among them
    CImageViewerWnd::Downloader downloadPicture;
    std::function<void(const std::string& text)> sendFeedback;
};

class CCommonWindows : public virtual IMenuOpeners, public virtual IDesktopOpeners {
public:
    explicit CCommonWindows(stCommonWindowsParts parts = {});
    ~CCommonWindows() override;

    void OpenMenu(ClientMenu menu, HWND owner, int x, int y) override;
    void OpenSessionMenu(HWND owner, int x, int y, bool pinned, bool service) override;
    void OpenMessageMenu(HWND owner, int x, int y, const stMessageMenuRequest& request) override;
    void OpenHistoryCalendar(HWND owner, const std::string& conversation, int year, int month, int day,
                             int category, const std::string& search) override;
    void OpenCallDetails(HWND owner, int x, int y, const std::string& name, const std::string& number,
                         const std::string& avatar, bool below) override;

    void StartHotKeys(HWND wnd, const std::string& userKey) override;
    void StopHotKeys(HWND wnd) override;
    void OpenHotKeySettings(HWND wnd, int x, int y) override;
    bool StartScreenshot(HWND owner, int delayMs, std::function<void(bool taken)> done) override;
    void CloseHotKeySettings() override;
    HotKeyUI* HotKeys() { return m_hotKeys.get(); }

    void ShowImage(const std::vector<std::string>& list, const std::string& current) override;
    void ShowFeedback(HWND parent) override;
    // Asks the main window (owner) for the room's page.
    void ShowMUCRoomInfo(HWND owner, const std::string& roomJid) override;
    int ConfirmAutoEnd(HWND owner, int seconds) override;
    // The open count-down question (tests), or null.
    CAutoEndDialog* AutoEndDialog() const;

    // The services the windows are made with (null: none).
    const ClientServices* Services() const { return m_parts.services; }
    // The open windows (tests): the viewer, the feedback window; null when closed.
    CImageViewerWnd* ImageViewer() const { return m_viewer.Get(); }
    HWND Feedback() const { return m_feedback.Handle(); }

private:
    stCommonWindowsParts m_parts;
    std::unique_ptr<HotKeyUI> m_hotKeys;
    DuiLib::CKeptWindow<CImageViewerWnd> m_viewer;
    DuiLib::CKeptWindow<CFeedbackWnd> m_feedback;
    std::unique_ptr<CAutoEndDialog> m_autoEnd;  // one at most; a later one starts from its own count
};
