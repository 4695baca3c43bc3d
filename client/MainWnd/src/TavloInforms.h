// The service's school and class informs for the main window: each starts the live-class client's
// sync of that list (and the refresh of the school or class) with the main window as target; the
// stored lists are posted at once, as 0xA160-0xA162. Called on "Veltis_IM".
#pragma once

#include <string>

#include "Logic/InformManager.h"
#include "win/WinDef.h"

class CTavloInforms : public CInformManager::InformHandler {
public:
    explicit CTavloInforms(HWND mainWnd) : m_mainWnd(mainWnd) {}
    ~CTavloInforms() = default;

    void OnSchoolListUpdate() override;
    void OnClassListUpdate(const std::string& schoolId) override;
    void OnClassMemberUpdate(const std::string& classId) override;

private:
    HWND m_mainWnd;
};
