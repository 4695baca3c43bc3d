#include "Wiring/ProjectionModule.h"

CProjectionModule::CProjectionModule() : m_module(kProjectionModule, kProjectionEntry) {}

void CProjectionModule::SetMainWnd(HWND mainWnd) {
    m_mainWnd = mainWnd;
    if (IScreenProjection* projection = m_module.Loaded())
        projection->SetMainWnd(mainWnd);
}

void CProjectionModule::SetBoxNetwork(const std::string& address, int searchPort, int transferPort) {
    m_boxAddress = address;
    m_searchPort = searchPort;
    m_transferPort = transferPort;
    if (IScreenProjection* projection = m_module.Loaded())
        projection->SetBoxNetwork(address, searchPort, transferPort);
}

bool CProjectionModule::ShowSearchWindow(HWND parent) {
    const bool first = !m_module.Loaded();
    IScreenProjection* projection = m_module.Get();
    if (!projection)
        return false;
    if (first) {
        projection->SetMainWnd(m_mainWnd);
        if (!m_boxAddress.empty())
            projection->SetBoxNetwork(m_boxAddress, m_searchPort, m_transferPort);
    }
    projection->ShowSearchWindow(parent);
    return true;
}

void CProjectionModule::CloseWindow() {
    if (IScreenProjection* projection = m_module.Loaded())
        projection->CloseWindow();
}
