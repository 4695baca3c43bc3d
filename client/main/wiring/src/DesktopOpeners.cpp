#include "Wiring/DesktopOpeners.h"

#include <set>

#include "AuxWindows/ScnShotMenu.h"
#include "AuxWindows/SmallDialogs.h"
#include "Common/MsgPayloads.h"
#include "Common/ProcessValues.h"
#include "dui/WindowApi.h"
#include "screenshot/ScrnCapWnd.h"
#include "win/WinUser.h"

CDesktopOpeners::CDesktopOpeners(stDesktopParts parts) : m_parts(std::move(parts)) {}

CDesktopOpeners::~CDesktopOpeners() = default;

void CDesktopOpeners::StartHotKeys(HWND wnd, const std::string& userKey) {
    m_hotKeys = std::make_unique<HotKeyUI>(wnd, userKey);
}

void CDesktopOpeners::StopHotKeys(HWND wnd) {
    if (!m_hotKeys || m_hotKeys->Window() != wnd)
        return;
    CloseHotKeySettings();  // they point at the keys
    m_hotKeys->Unregister(GetProcessValues().screenShotHotKeyId);
    m_hotKeys->Unregister(GetProcessValues().readMsgHotKeyId);
    m_hotKeys.reset();
}

void CDesktopOpeners::OpenHotKeySettings(HWND wnd, int x, int y) {
    if (!m_hotKeys || m_hotKeys->Window() != wnd)
        return;
    auto* menu = new CScnShotMenu(wnd, m_hotKeys.get());
    if (HWND popup = menu->ShowAt(x, y))
        SetWindowText(popup, kScnShotMenuCaption);
}

void CDesktopOpeners::CloseHotKeySettings() {
    // a popup that does not go at once is passed over, not found again
    std::set<HWND> asked;
    while (HWND popup = FindWindow("VeltisSCNSHOTMENU", kScnShotMenuCaption)) {
        if (!asked.insert(popup).second)
            break;
        SendMessage(popup, WM_CLOSE, 0, 0);
    }
}

bool CDesktopOpeners::StartScreenshot(HWND, int delayMs, std::function<void(bool taken)> done) {
    return CScrnCapWnd::Start(std::move(done), delayMs);
}

void CDesktopOpeners::ShowImage(const std::vector<std::string>& list, const std::string& current) {
    if (CImageViewerWnd* open = ImageViewer()) {
        open->ShowList(list, current);
        open->CenterWindow();
        return;
    }
    auto* viewer = new CImageViewerWnd(m_parts.downloadPicture);
    viewer->ShowList(list, current);
    m_viewer.Keep(viewer, viewer->CreateViewer());
    if (!m_viewer.Get())
        return;
    viewer->CenterWindow();
}

void CDesktopOpeners::ShowMUCRoomInfo(HWND owner, const std::string& roomJid) {
    if (owner && !roomJid.empty())
        PostPayloadMessage<MSG_SHOW_ROOM_PAGE>(owner, std::make_unique<std::string>(roomJid));
}

CAutoEndDialog* CDesktopOpeners::AutoEndDialog() const {
    return m_autoEnd && IsWindow(m_autoEnd->GetHWND()) ? m_autoEnd.get() : nullptr;
}

int CDesktopOpeners::ConfirmAutoEnd(HWND owner, int seconds) {
    const unsigned total = static_cast<unsigned>(seconds < 0 ? 0 : seconds) * 1000u;
    if (CAutoEndDialog* open = AutoEndDialog()) {
        open->SetRemaining(total);
        return 0;
    }
    m_autoEnd = std::make_unique<CAutoEndDialog>("%us后自动结束会议？", total, 1000, 1, "提示");
    if (!m_autoEnd->Create(owner, "Veltis", 0x96C80000, 0))
        return 1;
    m_autoEnd->CenterWindow();
    return static_cast<int>(m_autoEnd->ShowModal());
}

void CDesktopOpeners::ShowFeedback(HWND parent) {
    if (HWND open = Feedback()) {
        BringWindowToTop(open);
        return;
    }
    auto* wnd = new CFeedbackWnd(m_parts.sendFeedback);
    m_feedback.Keep(wnd, wnd->CreateOver(parent));
    if (!m_feedback.Get())
        return;
    wnd->CenterWindow();
    wnd->ShowModal();
}
