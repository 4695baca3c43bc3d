// The meeting core Kernova as the client core and the meeting service reach it: its start-up and
// shutdown, the stanzas and the logout the connection hands it, the sign-in and its managers.
// Started and stopped on the UI thread; HandleXml from the connection's thread.
#pragma once

#include <atomic>
#include <string>

#include "Logic/KernovaManagers.h"
#include "Logic/MeetingHost.h"
#include "main/Startup.h"

class IClient;

class CKernovaMeetingCore : public IMeetingCore {
public:
    // Starts the core over the connection's host interface (null: none) with the settings start-up
    // filled; once.
    void Initialize(IClient* connection, const stMeetingSettings& settings);
    // Stops the core once it started: no listener is called afterwards.
    void Uninitialize();
    bool Started() const { return m_started.load(); }

    void HandleXml(const std::string& xml) override;
    void Logout() override;
    void Login(const std::string& account, const std::string& name, const std::string& token) override;
    IMeetingCoreManagers* Managers() override { return &m_managers; }

private:
    std::atomic<bool> m_started{false};
    CKernovaManagers m_managers;
};
