// What the login window keeps in config.ini for an account: the accounts that signed in
// (section "Account", key "AllAccount"), the remembered password ("Password", enciphered), the
// auto-login option ("AutoLogin") and the avatar picture ("avatar"), each keyed by the account text.
#pragma once

#include <string>
#include <vector>

class IConfigMgr;

struct stRememberedLogin {
    std::string password;  // a secret: never logged
    bool autoLogin = false;
    std::string avatarPath;
};

// The accounts that signed in on this computer, most recent last.
std::vector<std::string> ReadSignedInAccounts(IConfigMgr& config);
stRememberedLogin ReadRememberedLogin(IConfigMgr& config, const std::string& account);
// At a sign-in: the account becomes the most recent one; the password is stored enciphered when
// remembered (an empty one leaves the entry as it is) and emptied otherwise; the option as 0 or 1.
void SaveSignIn(IConfigMgr& config, const std::string& account, const std::string& password, bool remember,
                bool autoLogin);
// The account list after a sign-in of account, in its stored form (",a,b").
std::string AccountsAfterSignIn(const std::string& stored, const std::string& account);
