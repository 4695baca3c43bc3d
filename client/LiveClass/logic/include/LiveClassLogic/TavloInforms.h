// What the live-class page hears of the service while the main window is open, passed on to the
// window by posted messages.
#pragma once

#include <string>

#include "Services/LiveClassService.h"
#include "win/WinDef.h"

// The school and class informs: each starts the live-class client's sync of that list (and the
// refresh of the school or class) with the main window as target; the stored lists are posted at
// once, as 0xA160-0xA162. Called on "Veltis_IM".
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

// From now on every live-class notice with a message goes to mainWnd as a received message
// (0x9004, a copy) for the chat page; nothing once mainWnd has ended.
void ShowTavloNoticesIn(ILiveClassService& liveClasses, HWND mainWnd);
