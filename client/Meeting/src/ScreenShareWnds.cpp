#include "Meeting/ScreenShareWnds.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include "Meeting/VideoUI.h"
#include "dui/SelfDeletingWindow.h"
#include "kernova/IScreenShareManager.h"
#include "win/Time.h"

using namespace DuiLib;
using namespace meeting_wnd;

namespace {

// Nothing of its own: a frame around the screen, which input passes through. The window is only
// its ring (a shape, no translucency), so without a compositing manager nothing covers the screen.
class CScreenShareBKWnd final : public WindowImplBase {
public:
    CScreenShareBKWnd()
        : WindowImplBase("VeltisMeetingTransBgWnd", "skin\\VeltisMeetingScreenShareBgWnd.xml") {}
    void OnFinalMessage(HWND hWnd) override {
        WindowImplBase::OnFinalMessage(hWnd);
        delete this;
    }
};

// The width of the frame around the shared screen (its skin's border).
constexpr int kShareFrameWidth = 3;

QRect PrimaryScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
}

}  // namespace

CScreenShareCtrlWnd::CScreenShareCtrlWnd(IScreenShareManager* shares, Ask ask, HWND background)
    : WindowImplBase(kClassName, "skin\\VeltisMeetingScreenShareCtrlWnd.xml"),
      m_shares(shares),
      m_ask(std::move(ask)),
      m_background(background) {}

CScreenShareCtrlWnd* CScreenShareCtrlWnd::Make(IScreenShareManager* shares, Ask ask) {
    const QRect screen = PrimaryScreen();
    auto* background = new CScreenShareBKWnd();
    HWND bk = CreateSelfDeleting(background, nullptr, "VT_ScreenShareBKWnd", 0x96C80000, 0x88, 0, 0,
                                 screen.width(), screen.height());
    if (!bk)
        return nullptr;
    if (QWidget* widget = background->GetWidget()) {
        widget->setWindowFlag(Qt::WindowTransparentForInput, true);
        widget->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        const QRect all(0, 0, screen.width(), screen.height());
        widget->setMask(QRegion(all).subtracted(
            QRegion(all.adjusted(kShareFrameWidth, kShareFrameWidth, -kShareFrameWidth, -kShareFrameWidth))));
    }
    ::MoveWindow(bk, 0, 0, screen.width(), screen.height(), TRUE);
    background->ShowWindow(true, false);
    auto* bar = new CScreenShareCtrlWnd(shares, std::move(ask), bk);
    const stBox box = ShareBarBox(screen.width());
    HWND hwnd = CreateSelfDeleting(bar, nullptr, "VT_ScreenShareCtrlWnd", 0x96C80000, 0x88, box.left, box.top,
                                   kShareBarWidth, kShareBarHeight);
    if (!hwnd) {
        ::PostMessage(bk, WM_CLOSE, 0, 0);
        return nullptr;
    }
    ::MoveWindow(hwnd, box.left, box.top, kShareBarWidth, kShareBarHeight, TRUE);
    bar->ShowWindow(true, true);
    return bar;
}

void CScreenShareCtrlWnd::InitWindow() {
    m_time = static_cast<CLabelUI*>(m_PaintManager.FindControl("TimeLabel"));
    if (m_time)
        m_PaintManager.SetTimer(m_time, 0, 1000);
    m_startTick = ::GetTickCount64();
}

void CScreenShareCtrlWnd::Notify(TNotifyUI& msg) {
    if (msg.sType == DUI_MSGTYPE_TIMER && msg.pSender == m_time && m_time) {
        m_time->SetText(ShareElapsedText(m_startTick, ::GetTickCount64()));
        return;
    }
    WindowImplBase::Notify(msg);
}

void CScreenShareCtrlWnd::OnClick(TNotifyUI& msg) {
    if (msg.pSender && msg.pSender->GetName() == "stopBtn") {
        if (m_asking || !m_ask)
            return;
        // over the frame, so centred on the screen: the bar on top would cover its caption
        const HWND owner = m_background && ::IsWindow(m_background) ? m_background : m_hWnd;
        const HWND self = m_hWnd;
        m_asking = true;
        const bool stop = m_ask(owner, "正在屏幕共享，确认关闭？") != 0;
        if (!::IsWindow(self))
            return;  // closed meanwhile (the meeting window closed it)
        m_asking = false;
        if (stop)
            Close(1);
        return;
    }
    WindowImplBase::OnClick(msg);
}

void CScreenShareCtrlWnd::OnFinalMessage(HWND hWnd) {
    if (m_background)
        ::PostMessage(m_background, WM_CLOSE, 0, 0);
    // the bar closed by the meeting window after the share ended stops nothing again
    if (m_shares && m_shares->isStarted())
        m_shares->stop();
    if (m_time)
        m_PaintManager.KillTimer(m_time);
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}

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
