// config.ini through the profile functions. Every operation holds one lock, so a read-and-write
// sequence (MoveAccountSettings) is never interleaved with another thread's access of this
// process; each write replaces the file atomically.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "Common/IConfigMgr.h"

class CConfigMgr : public IConfigMgr {
public:
    // The process-wide instance.
    static CConfigMgr* GetInstance();

    // A manager over another file (tests); "" means the client's config.ini.
    explicit CConfigMgr(std::string path = std::string());

    void SetOwnAccount(IOwnAccount* account) override;

    void SetAutoSwitchState(bool on) override;
    bool GetAutoSwitchState() override;
    void SetSoundTip(bool on) override;
    bool GetSoundTip() override;
    void SetPhoneLoginTip(bool on) override;
    bool GetPhoneLoginTip() override;
    void SetPhoneLogoutTip(bool on) override;
    bool GetPhoneLogoutTip() override;
    void SetTimeForLeaveState(int index) override;
    int GetTimeForLeaveState() override;
    void SetSaveFileDir(const std::string& folder) override;
    std::string GetSaveFileDir() override;
    void SetNotYetSendFeekBack(bool on) override;
    bool GetNotYetSendFeekBack() override;
    void SetNotYetCall(bool on) override;
    bool GetNotYetCall() override;
    void SetNotYetMeeing() override;
    bool GetNotYetMeeing() override;

    bool ReadDouble(const std::string& key, double& value, const std::string& section) override;
    bool ReadUInt(const std::string& key, uint32_t& value, const std::string& section) override;
    bool ReadInt(const std::string& key, int32_t& value, const std::string& section) override;
    bool ReadChar(const std::string& key, char& value, const std::string& section) override;
    bool ReadString(const std::string& key, std::string& value, const std::string& section) override;
    bool WriteDouble(const std::string& key, double value, const std::string& section) override;
    bool WriteUInt(const std::string& key, uint32_t value, const std::string& section) override;
    bool WriteInt(const std::string& key, int32_t value, const std::string& section) override;
    bool WriteChar(const std::string& key, char value, const std::string& section) override;
    bool WriteString(const std::string& key, const std::string& value, const std::string& section) override;

    void MoveAccountSettings(const std::string& newKey) override;

private:
    std::string Path() const;
    std::string Read(const std::string& section, const std::string& key, const std::string& def);
    bool Write(const std::string& section, const std::string& key, const std::string& value);
    bool GetUserBool(const char* section);
    void SetUserBool(const char* section, bool on);
    std::string UserKey();

    std::string m_path;
    std::recursive_mutex m_mutex;
    std::atomic<IOwnAccount*> m_account{nullptr};
};

// The process-wide configuration pointer that start-up fills.
IConfigMgr* GetConfigMgr();
void SetConfigMgr(IConfigMgr* config);
