// The stored form of a remembered password: '"' + Base64 of the DES-enciphered text + '"'.
#pragma once

#include <string>

class IConfigMgr;

// The built-in key text; a different one can be set in config.ini ([Security] PasswordKey).
inline constexpr char DEFAULT_PASSWORD_KEY[] = "{7E3B5C1A-94D2-4F60-8A1E-2C9D0B6F4A37}";
std::string GetPasswordKeyText(IConfigMgr* config);

// The text to store for password; "" for an empty password (nothing to store).
std::string EncodeRememberedPassword(const std::string& password, const std::string& keyText);
// The password from a stored value (its quotes already dropped by the reader); "" when it does
// not decode. The result is a secret: never log it.
std::string DecodeRememberedPassword(const std::string& stored, const std::string& keyText);

// Replaces the remembered password of account (section "Password") with password in the stored
// form; an account without one gets none. True when it was replaced.
bool ReplaceRememberedPassword(IConfigMgr& config, const std::string& account, const std::string& password);

// The error line for a stored value that gives an empty password: says so without the stored
// text or anything deciphered (either would reveal the password under the built-in key).
void LogUndecodablePassword(const std::string& stored);
