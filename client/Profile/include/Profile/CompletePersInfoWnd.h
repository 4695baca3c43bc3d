// The complete-profile window ("完善资料") of a user whose profile is not complete: a legal name and,
// on its second page, gender, birthday, address, home town and school, sent as one improve-profile
// request; it closes once the service accepted it. The object deletes itself when its window ends.
// UI thread.
#pragma once

#include <string>
#include <vector>

#include "Services/ClientServices.h"
#include "dui/UIlib.h"

class IPersonalInfoServices;

class CCompletePersInfoWnd : public DuiLib::WindowImplBase {
public:
    CCompletePersInfoWnd(const ClientServices& services, IPersonalInfoServices& info);

    // Makes the window over parent (385 × 226); the caller centres and shows it.
    HWND CreateOver(HWND parent);

    void InitWindow() override;
    void OnFinalMessage(HWND hwnd) override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

private:
    DuiLib::CControlUI* Find(const char* name) { return m_PaintManager.FindControl(name); }
    std::string Text(const char* name);
    void FillCombo(const char* name, const std::vector<std::string>& items);
    void SelectFirst(const char* name);
    void Expand(bool expanded);
    void Submit();

    const ClientServices& m_services;
    IPersonalInfoServices& m_info;
};
