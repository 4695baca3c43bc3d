// The desktop's common windows of the program's window factory (client/AuxWindows): the main
// window's hot keys (HotKeyUI) and their settings popup (CScnShotMenu), the screenshot, the picture
// viewer, the feedback window and the meeting's automatic-end question. UI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AuxWindows/HotKeyUI.h"
#include "AuxWindows/ImageViewerWnd.h"
#include "Services/DesktopWindows.h"
#include "dui/KeptWindow.h"

class CAutoEndDialog;
class CFeedbackWnd;

inline constexpr char kScnShotMenuCaption[] = "ScnShotMenu";

// What the desktop's windows send through; without a part its windows do not send (the viewer's
// downloads, the feedback).
struct stDesktopParts {
    CImageViewerWnd::Downloader downloadPicture;
    std::function<void(const std::string& text)> sendFeedback;
};

class CDesktopOpeners : public virtual IDesktopOpeners {
public:
    explicit CDesktopOpeners(stDesktopParts parts = {});
    ~CDesktopOpeners() override;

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

    // The open windows (tests): the viewer, the feedback window; null when closed.
    CImageViewerWnd* ImageViewer() const { return m_viewer.Get(); }
    HWND Feedback() const { return m_feedback.Handle(); }

private:
    stDesktopParts m_parts;
    std::unique_ptr<HotKeyUI> m_hotKeys;
    DuiLib::CKeptWindow<CImageViewerWnd> m_viewer;
    DuiLib::CKeptWindow<CFeedbackWnd> m_feedback;
    std::unique_ptr<CAutoEndDialog> m_autoEnd;  // one at most; a later one starts from its own count
};
