// The start-up requests over the services the page holds; every answer goes to the main window.
// UI thread.
#pragma once

#include "OrgLogic/OrgPageLogic.h"
#include "Services/ClientServices.h"
#include "win/WinDef.h"

class CStartupRequests {
public:
    // services: outlive this; a service that is null asks nothing. window: the main window.
    CStartupRequests(const ClientServices& services, HWND window) : m_services(services), m_window(window) {}

    // Sends the step's requests; the stored rooms (when there is one), the first 100 stored
    // sessions and the stored live-class schools are posted to the window (0x9008, 0xA077, 0xA160);
    // the meeting records' turn goes to the window as a notice to its records page.
    void Run(StartupStep step);

private:
    ClientServices m_services;
    HWND m_window;
};
