// The signed-in account as the windows work with it: signing in and the server lookup before it,
// who is signed in, the connection and the account's own presence. UI thread.
#pragma once

#include <string>

#include "win/WinDef.h"

class IAccountService {
public:
    virtual ~IAccountService() = default;
    // Signs in with the account and password; kind is the login kind of the login window.
    virtual void LoginWithAccount(const std::string& account, const std::string& password, int kind) = 0;
    // Signs in again with the remembered account; false when it cannot start.
    virtual bool Login() = 0;
    // Looks up the login server; false when the lookup cannot start.
    virtual bool ApplyLoginServer() = 0;
    // Another program on this computer is signed in with the account.
    virtual bool IsAccountLoggedIn(const std::string& account) = 0;

    // The full JID of the signed-in account ("" before the sign-in).
    virtual std::string OwnJid() = 0;
    // The login name of the signed-in account (the mobile number).
    virtual std::string LoginUserName() = 0;
    // The login name the next sign-in (Login) uses.
    virtual void SetLoginUser(const std::string& userName) = 0;
    // Signs out; UnregisterHandlers then lets go of the handlers of the connection.
    virtual void Logout() = 0;
    virtual void UnregisterHandlers() = 0;
    // The connection is signed in.
    virtual bool IsOnline() = 0;
    // Pings the server; a missing answer counts as a lost connection.
    virtual void PingServer() = 0;
    // Tells the contacts the account's presence: 3 do not disturb, 4 away, any other available.
    // Nothing while the account is not online.
    virtual void SetOwnPresence(int status) = 0;
    // Asks the upgrade service for a newer client because the user asked (on the signed-in
    // connection); the answer reaches the enabled windows as 0x9015.
    virtual void CheckForUpgrade() = 0;
    // Asks for the system configuration with the server's time; the answer arrives at requester as
    // MSG_SYSTEM_CONFIG_VALUES carrying the time text.
    virtual void QueryServerTime(HWND requester) = 0;
    // Signs the account in to the meeting core under its display name (the core keeps the token
    // of the connection's handshake for it).
    virtual void LoginMeetingCore(const std::string& /*name*/) {}

    // The signed-in account is a guest's (member type "4"), who binds a number before going on.
    virtual bool IsGuest() = 0;
    // Requests before the sign-in, each over a connection of its own; the answers reach the
    // registered windows. Whether the number has an account (purpose "regist": MSG_USER_NAME_RESULT)
    // or its account's name (purpose "reset-Password": MSG_VERIFY_USER_NAME, none when it has none).
    virtual void LookUpNumber(const std::string& mobile, const std::string& purpose) = 0;
    // An SMS code to the number (MSG_REGISTER_RESULT) and its confirmation (MSG_PASSWORD_RESULT).
    virtual void SendVerifyCode(const std::string& mobile) = 0;
    virtual void ConfirmVerifyCode(const std::string& mobile, const std::string& code) = 0;
    // A new account of the number (MSG_REGISTRATION_RESULT).
    virtual void CreateAccount(const std::string& mobile, const std::string& code,
                               const std::string& password) = 0;
    // A new password for the account after a confirmed code (MSG_MOBILE_BIND_RESULT).
    virtual void ResetPassword(const std::string& userName, const std::string& password) = 0;
};

// The account windows another window opens; the program's window factory makes them. UI thread.
class IAccountOpeners {
public:
    virtual ~IAccountOpeners() = default;
    // Registration and password reset before the sign-in, modal over parent; they return when the
    // window closes.
    virtual void ShowRegister(HWND parent) = 0;
    virtual void ShowPasswordReset(HWND parent) = 0;
    // The phone binding, modal over parent: 1 after a binding, anything else when there was none.
    virtual UINT ShowBindPhoneNumberWnd(HWND parent) = 0;
    // The account's own device signed in or out (resource and presence kind): the phone-state
    // popup over owner shows it when the settings ask for it.
    virtual void ShowOwnDevicePresence(HWND owner, const std::string& resource, int kind) = 0;
};
