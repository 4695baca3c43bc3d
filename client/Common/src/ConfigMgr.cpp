#include "Common/ConfigMgr.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Common/AppFolders.h"
#include "Common/IClientCore.h"
#include "win/Profile.h"

namespace {

std::atomic<IConfigMgr*> g_config{nullptr};

// atoi-like: leading blanks, a sign, decimal digits; anything else ends the number.
long long ParseLeadingInteger(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

// A value read back whole only when quoted: outer blanks, or outer quotes of its own.
bool NeedsQuotes(const std::string& v) {
    if (v.empty())
        return false;
    auto special = [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; };
    return special(v.front()) || special(v.back());
}

}  // namespace

IConfigMgr* GetConfigMgr() { return g_config.load(); }
void SetConfigMgr(IConfigMgr* config) { g_config.store(config); }

CConfigMgr* CConfigMgr::GetInstance() {
    static CConfigMgr* instance = new CConfigMgr();  // lives to process exit
    return instance;
}

CConfigMgr::CConfigMgr(std::string path) : m_path(std::move(path)) {}

std::string CConfigMgr::Path() const { return m_path.empty() ? GetConfigIniPath() : m_path; }

std::string CConfigMgr::Read(const std::string& section, const std::string& key, const std::string& def) {
    std::string path = Path();
    if (path.empty())
        return def;  // never a config.ini in the current folder
    return GetPrivateProfileString(section, key, def, path);
}

bool CConfigMgr::Write(const std::string& section, const std::string& key, const std::string& value) {
    std::string path = Path();
    if (path.empty())
        return false;
    return WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), path.c_str()) != FALSE;
}

void CConfigMgr::SetOwnAccount(IOwnAccount* account) { m_account.store(account); }

std::string CConfigMgr::UserKey() { return GetClientUserPart(m_account.load()); }

bool CConfigMgr::GetUserBool(const char* section) {
    std::lock_guard lock(m_mutex);
    std::string v = Read(section, UserKey(), "");
    return v.empty() || v == "1";
}

void CConfigMgr::SetUserBool(const char* section, bool on) { WriteInt(UserKey(), on ? 1 : 0, section); }

void CConfigMgr::SetAutoSwitchState(bool on) { SetUserBool("AutoSwitchState", on); }
bool CConfigMgr::GetAutoSwitchState() { return GetUserBool("AutoSwitchState"); }
void CConfigMgr::SetSoundTip(bool on) { SetUserBool("SoundTip", on); }
bool CConfigMgr::GetSoundTip() { return GetUserBool("SoundTip"); }
void CConfigMgr::SetPhoneLoginTip(bool on) { SetUserBool("PhoneLoginTip", on); }
bool CConfigMgr::GetPhoneLoginTip() { return GetUserBool("PhoneLoginTip"); }
void CConfigMgr::SetPhoneLogoutTip(bool on) { SetUserBool("PhoneLogoutTip", on); }
bool CConfigMgr::GetPhoneLogoutTip() { return GetUserBool("PhoneLogoutTip"); }
void CConfigMgr::SetNotYetSendFeekBack(bool on) { SetUserBool("NotYetSendFeekBack", on); }
bool CConfigMgr::GetNotYetSendFeekBack() { return GetUserBool("NotYetSendFeekBack"); }
void CConfigMgr::SetNotYetCall(bool on) { SetUserBool("NotYetCall", on); }
bool CConfigMgr::GetNotYetCall() { return GetUserBool("NotYetCall"); }
void CConfigMgr::SetNotYetMeeing() { WriteInt(UserKey(), 0, "NotYetMeeing"); }
bool CConfigMgr::GetNotYetMeeing() { return GetUserBool("NotYetMeeing"); }

void CConfigMgr::SetTimeForLeaveState(int index) {
    static const uint32_t kSeconds[] = {300, 600, 900};
    WriteUInt(UserKey(), index >= 0 && index < 3 ? kSeconds[index] : 0, "TimeForLeaveState");
}

int CConfigMgr::GetTimeForLeaveState() {
    uint32_t seconds = 0;
    ReadUInt(UserKey(), seconds, "TimeForLeaveState");
    switch (seconds) {
    case 600: return 1;
    case 900: return 2;
    default: return 0;
    }
}

void CConfigMgr::SetSaveFileDir(const std::string& folder) {
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec))
        return;
    WriteString(UserKey(), "\"" + folder + "\"", "SaveFileDir");
}

std::string CConfigMgr::GetSaveFileDir() {
    std::string folder;
    ReadString(UserKey(), folder, "SaveFileDir");
    return folder.empty() ? GetFileRecvDir() : folder;
}

bool CConfigMgr::ReadDouble(const std::string& key, double& value, const std::string& section) {
    std::lock_guard lock(m_mutex);
    value = std::strtod(Read(section, key, "").c_str(), nullptr);
    return true;
}

bool CConfigMgr::ReadUInt(const std::string& key, uint32_t& value, const std::string& section) {
    std::lock_guard lock(m_mutex);
    value = static_cast<uint32_t>(ParseLeadingInteger(Read(section, key, "")));
    return true;
}

bool CConfigMgr::ReadInt(const std::string& key, int32_t& value, const std::string& section) {
    std::lock_guard lock(m_mutex);
    value = static_cast<int32_t>(ParseLeadingInteger(Read(section, key, "")));
    return true;
}

bool CConfigMgr::ReadChar(const std::string& key, char& value, const std::string& section) {
    std::lock_guard lock(m_mutex);
    std::string v = Read(section, key, "");
    value = v.empty() ? '\0' : v[0];
    return true;
}

bool CConfigMgr::ReadString(const std::string& key, std::string& value, const std::string& section) {
    std::lock_guard lock(m_mutex);
    value = Read(section, key, value);
    return true;
}

bool CConfigMgr::WriteDouble(const std::string& key, double value, const std::string& section) {
    char text[64];
    snprintf(text, sizeof text, "%lf", value);
    std::lock_guard lock(m_mutex);
    return Write(section, key, text);
}

bool CConfigMgr::WriteUInt(const std::string& key, uint32_t value, const std::string& section) {
    std::lock_guard lock(m_mutex);
    return Write(section, key, std::to_string(value));
}

bool CConfigMgr::WriteInt(const std::string& key, int32_t value, const std::string& section) {
    std::lock_guard lock(m_mutex);
    return Write(section, key, std::to_string(value));
}

bool CConfigMgr::WriteChar(const std::string& key, char value, const std::string& section) {
    std::lock_guard lock(m_mutex);
    return Write(section, key, std::string(1, value));
}

bool CConfigMgr::WriteString(const std::string& key, const std::string& value, const std::string& section) {
    std::lock_guard lock(m_mutex);
    return Write(section, key, value);
}

void CConfigMgr::MoveAccountSettings(const std::string& newKey) {
    std::lock_guard lock(m_mutex);
    IOwnAccount* account = m_account.load();
    std::string oldKey = account ? account->GetLoginUserName() : std::string();
    for (const char* section : {"avatar", "SaveFileDir", "Password", "Account"}) {
        std::string value = Read(section, oldKey, "");
        Write(section, oldKey, "");
        Write(section, newKey, NeedsQuotes(value) ? "\"" + value + "\"" : value);
    }
    for (const char* section :
         {"AutoSwitchState", "SoundTip", "PhoneLoginTip", "PhoneLogoutTip", "AutoLogin"}) {
        int32_t value = 0;
        ReadInt(oldKey, value, section);
        WriteInt(oldKey, 0, section);
        WriteInt(newKey, value, section);
    }
}
