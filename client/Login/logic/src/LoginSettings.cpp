#include "LoginLogic/LoginSettings.h"

#include "Common/IConfigMgr.h"
#include "Common/RememberedPassword.h"
#include "utilix/StringUtil.h"

namespace {

constexpr char kAccountSection[] = "Account";
constexpr char kAllAccountKey[] = "AllAccount";

std::vector<std::string> SplitAccounts(const std::string& stored) {
    std::vector<std::string> pieces;
    SplitStrA(stored, pieces, ',');
    std::vector<std::string> accounts;
    for (std::string& p : pieces)
        if (!p.empty())
            accounts.push_back(std::move(p));
    return accounts;
}

std::string ReadText(IConfigMgr& config, const std::string& section, const std::string& key) {
    std::string value;
    config.ReadString(key, value, section);
    return value;
}

}  // namespace

std::vector<std::string> ReadSignedInAccounts(IConfigMgr& config) {
    return SplitAccounts(ReadText(config, kAccountSection, kAllAccountKey));
}

stRememberedLogin ReadRememberedLogin(IConfigMgr& config, const std::string& account) {
    stRememberedLogin login;
    const std::string stored = ReadText(config, "Password", account);
    login.password = DecodeRememberedPassword(stored, GetPasswordKeyText(&config));
    if (!stored.empty() && login.password.empty())
        LogUndecodablePassword(stored);
    int32_t autoLogin = 0;
    config.ReadInt(account, autoLogin, "AutoLogin");
    login.autoLogin = autoLogin == 1;
    login.avatarPath = ReadText(config, "avatar", account);
    return login;
}

std::string AccountsAfterSignIn(const std::string& stored, const std::string& account) {
    std::vector<std::string> accounts = SplitAccounts(stored);
    if (!accounts.empty() && accounts.back() == account)
        return stored;
    std::string result;
    for (const std::string& a : accounts)
        if (a != account)
            result += "," + a;
    return result + "," + account;
}

void SaveSignIn(IConfigMgr& config, const std::string& account, const std::string& password, bool remember,
                bool autoLogin) {
    const std::string stored = ReadText(config, kAccountSection, kAllAccountKey);
    const std::string accounts = AccountsAfterSignIn(stored, account);
    if (accounts != stored)
        config.WriteString(kAllAccountKey, accounts, kAccountSection);
    if (!remember) {
        config.WriteString(account, std::string(), "Password");
    } else if (std::string cipher = EncodeRememberedPassword(password, GetPasswordKeyText(&config));
               !cipher.empty()) {
        config.WriteString(account, cipher, "Password");
    }
    config.WriteInt(account, autoLogin ? 1 : 0, "AutoLogin");
}
