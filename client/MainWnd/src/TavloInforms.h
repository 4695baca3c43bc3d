// The service's school and class informs for the main window: each starts the live-class client's
// sync of that list (and the refresh of the school or class) with the main window as target; the
// stored lists are posted at once, as 0xA160-0xA162. Called on "Veltis_IM".
#pragma once

#include <string>

#include "Services/LiveClassService.h"
#include "win/WinDef.h"

class CTavloInforms : public ILiveClassInforms {
public:
    // liveClasses: not owned, outlives this.
    CTavloInforms(HWND mainWnd, ILiveClassService& liveClasses)
        : m_mainWnd(mainWnd), m_liveClasses(liveClasses) {}
    ~CTavloInforms() = default;

    void OnSchoolListUpdate() override;
    void OnClassListUpdate(const std::string& schoolId) override;
    void OnClassMemberUpdate(const std::string& classId) override;

private:
    HWND m_mainWnd;
    ILiveClassService& m_liveClasses;
};
