#include "Meeting/ScreenShareWnds.h"

#include "Meeting/VideoUI.h"
#include "kernova/IScreenShareManager.h"

using namespace DuiLib;
using namespace meeting_wnd;

CScreenShareDisplayHandler::CScreenShareDisplayHandler(CPaintManagerUI& manager, IMeetingService* meetings,
                                                       NameOf nameOf)
    : m_manager(manager), m_meetings(meetings), m_nameOf(std::move(nameOf)) {}

CTabLayoutUI* CScreenShareDisplayHandler::Tabs() const {
    return static_cast<CTabLayoutUI*>(m_manager.FindControl("MainTabLayout"));
}

void CScreenShareDisplayHandler::InitPage() {
    m_display = static_cast<CVideoUI*>(m_manager.FindControl("ScreenShare_DisplayUI"));
    m_name.Reset();
}

void CScreenShareDisplayHandler::ShowSharePage() {
    if (CTabLayoutUI* tabs = Tabs())
        tabs->SelectItem(kSharePage);
}

void CScreenShareDisplayHandler::OnShareStopped() {
    if (m_display)
        m_display->ClearFrame();
    if (CTabLayoutUI* tabs = Tabs())
        tabs->SelectItem(kMeetingPage);
    m_name.Reset();
}

void CScreenShareDisplayHandler::OnShareFrame(const std::string& sharerId, const stShareArea&) {
    if (m_name.TakeWrite())
        if (CControlUI* label = m_manager.FindControl("LabelText4"))
            label->SetText(m_nameOf ? m_nameOf(sharerId) : sharerId);
    IScreenShareManager* shares = m_meetings ? m_meetings->ScreenShareManager() : nullptr;
    if (!shares || !m_display)
        return;
    ZImage image;
    shares->getDecodeImg(image);
    m_display->SetVideoFrame(reinterpret_cast<const uint8_t*>(image.getData()),
                             static_cast<int>(image.getDataSize()), image.getWidth(), image.getHeight());
}
