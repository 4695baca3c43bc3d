// The meeting core Kernova as the client core and the meeting service reach it: libkernova.so loaded
// on first use (win/Module.h; the sign-in at the latest), started then over the connection with the
// settings start-up gave, and stopped once. Until it is loaded the stanzas, the logouts and the
// listeners are held (Logic/MeetingCoreOnFirstUse.h). Started, loaded and stopped on the UI thread;
// HandleXml from the connection's thread.
#pragma once

#include <atomic>
#include <memory>

#include "Logic/MeetingCoreOnFirstUse.h"
#include "kernova/CVTSetting.h"
#include "kernova/KernovaModule.h"
#include "main/Startup.h"
#include "win/Module.h"

class IClient;

class CKernovaMeetingCore : public CMeetingCoreOnFirstUse {
public:
    CKernovaMeetingCore();
    ~CKernovaMeetingCore();

    // The connection's host interface (null: none) and the settings the core starts with when it is
    // loaded; once. The core may be loaded from now.
    void Initialize(IClient* connection, const stMeetingSettings& settings);
    // Stops the core once it was loaded and started: no listener is called afterwards. Nothing is
    // loaded afterwards.
    void Uninitialize();
    bool Started() const { return m_started.load(); }

protected:
    IMeetingCore* LoadCore() override;

private:
    class CLoaded;

    std::atomic<bool> m_started{false};
    CModuleFacade<const stKernovaModule> m_module;
    IClient* m_connection = nullptr;
    CVTSetting m_setting;
    std::unique_ptr<CLoaded> m_loaded;  // made on the load, kept until this goes
};
