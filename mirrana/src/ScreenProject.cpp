/*
 * Starts the SDK wrapper on demand and opens or closes the projection windows for the client. The
 * first request to show a window initialises the wrapper and then creates the windows object,
 * which is kept for later requests. A flag shared by the whole module pairs each Init with one
 * Uninit.
 */
#include "mirrana/ScreenProject.h"

#include "ProjectWnd/ProjectWindows.h"
#include "ProjectionServiceImpl.h"
#include "carvokit/CarvoSDK.h"
#include "carvolink/Carvolink.h"
#include "win/WinUser.h"

namespace {

bool g_wrapperInitialised = false;

}  // namespace

ScreenProject& ScreenProject::GetInstance() {
    static ScreenProject instance;
    return instance;
}

ScreenProject::ScreenProject() = default;

ScreenProject::~ScreenProject() { Uninitialize(); }

void ScreenProject::Initialize() {
    if (g_wrapperInitialised)
        return;
    CARVOLINK::GetCarvolinkInstance()->Init();
    g_wrapperInitialised = true;
}

void ScreenProject::Uninitialize() {
    if (!g_wrapperInitialised)
        return;
    CARVOLINK::GetCarvolinkInstance()->Uninit();
    g_wrapperInitialised = false;
}

void ScreenProject::ShowSearchWindow(HWND) {
    Initialize();
    if (!m_windows)
        m_windows = std::make_unique<CProjectWindows>(ReflectProjectionService());
    // Existing share options mean the flow is past the search, so they are brought up instead of
    // the search box.
    if (m_windows->ShareOptions())
        m_windows->ShowShareOptions();
    else
        m_windows->ShowSearchBox();
}

void ScreenProject::CloseWindow() {
    if (!m_windows)
        return;
    m_windows->CloseShareOptions();
    m_windows->CloseSearchBox();
}

void ScreenProject::SetBoxNetwork(const std::string& address, int searchPort, int transferPort) {
    // Starts from the current settings so that fields not set here keep their values.
    CARVOSDK::NetSettings net = CARVOSDK::GetNetSettings();
    net.broadcastAddress = net.bindAddress = address;
    // Ports must lie within 0 to 65535, as the cast drops higher bits: 65537 would become 1.
    net.discoveryPort = static_cast<unsigned short>(searchPort);
    net.localDiscoveryPort = 0;
    net.transferPort = static_cast<unsigned short>(transferPort);
    CARVOSDK::SetNetSettings(net);
}

int ScreenProject::NotifyMainWnd(UINT msg, WPARAM wParam, LPARAM lParam) {
    return PostMessage(m_mainWnd, msg, wParam, lParam);
}

IScreenProjection* MirranaProjection() { return &ScreenProject::GetInstance(); }
