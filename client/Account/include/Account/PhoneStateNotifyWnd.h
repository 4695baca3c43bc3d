// The popup beside the task bar about the account's sign-in or sign-out on a phone: avatar, name
// and one line; it closes itself after 10 s unless the mouse rests on it. UI thread only.
#pragma once

#include <string>

#include "AccountLogic/PhoneStatePopup.h"
#include "Records/MemberRecords.h"
#include "Services/ClientServices.h"
#include "WindowParts/WindowWithShadow.h"

class CPhoneStateNotifyWnd : public CWindowWithShadow {
public:
    CPhoneStateNotifyWnd(std::string userName, std::string text, const ClientServices& services);

    // The open popup shows text anew for another full 10 s; otherwise, when the own member record
    // is cached, a new one opens beside the task bar over owner without taking the focus. The
    // popup (null when none was opened).
    static HWND ShowOrUpdate(HWND owner, const std::string& userName, const std::string& text,
                             const ClientServices& services);
    // A new popup placed and shown so; null when it cannot be made.
    static CPhoneStateNotifyWnd* Create(HWND owner, const std::string& userName, const std::string& text,
                                        const ClientServices& services);

    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

    static constexpr UINT_PTR kCloseTimer = 0x2015;
    // The closing timer runs (the mouse is not on the popup).
    bool Closing() const { return m_timing; }

protected:
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    void ShowMember(const stMemberSummary& member);
    void StartCloseTimer();
    void StopCloseTimer();

    std::string m_text;
    std::string m_userName;
    ClientServices m_services;
    bool m_timing = false;
};
