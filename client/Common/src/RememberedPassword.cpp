/*
 * Encrypts a remembered password into quoted Base64 text for the configuration, and turns such
 * stored text back into the password. Encoding and decoding need the same key text, which
 * GetPasswordKeyText supplies.
 */
#include "Common/RememberedPassword.h"

#include "Common/DesCipher.h"
#include "Common/IConfigMgr.h"
#include "LogFile/LogLine.h"
#include "utilix/Base64.h"

std::string GetPasswordKeyText(IConfigMgr* config) {
    std::string key = DEFAULT_PASSWORD_KEY;
    if (config)
        config->ReadString("PasswordKey", key, "Security");
    // A key that is configured but empty counts as not configured.
    return key.empty() ? std::string(DEFAULT_PASSWORD_KEY) : key;
}

std::string EncodeRememberedPassword(const std::string& password, const std::string& keyText) {
    std::string cipherText;
    // An empty result signals failure; ReplaceRememberedPassword tests for it and so keeps the old
    // entry.
    if (!CDesCipher().EncryptString(password, keyText, cipherText))
        return std::string();
    return "\"" + encode64(cipherText) + "\"";
}

std::string DecodeRememberedPassword(const std::string& stored, const std::string& keyText) {
    if (stored.empty())
        return std::string();
    std::string plain;
    CDesCipher().DecryptString(decode64(stored), keyText, plain);
    return plain;
}

bool ReplaceRememberedPassword(IConfigMgr& config, const std::string& account, const std::string& password) {
    std::string stored;
    config.ReadString(account, stored, "Password");
    // Only an account that already has a stored password is updated, so this call does not start
    // remembering one.
    if (stored.empty())
        return false;
    const std::string cipher = EncodeRememberedPassword(password, GetPasswordKeyText(&config));
    return !cipher.empty() && config.WriteString(account, cipher, "Password");
}

void LogUndecodablePassword(const std::string& stored) {
    // Only the length is logged, never the stored text.
    VT_LOG_ERROR("strBase64 = [" << stored.size() << " characters], strCypher = [not shown]");
}
