// The settings of config.ini: a section per setting, one key per account inside it. Nothing is
// cached; every operation reads or writes the file at once. Callable from any thread.
#pragma once

#include <cstdint>
#include <string>

class IOwnAccount;

class IConfigMgr {
public:
    virtual ~IConfigMgr() = default;

    // The signed-in account the settings below are kept for (null: none); set by start-up, not owned.
    virtual void SetOwnAccount(IOwnAccount* account) = 0;

    // Typed settings of the signed-in user (the user part of the JID; "" before the sign-in).
    virtual void SetAutoSwitchState(bool on) = 0;
    virtual bool GetAutoSwitchState() = 0;
    virtual void SetSoundTip(bool on) = 0;
    virtual bool GetSoundTip() = 0;
    virtual void SetPhoneLoginTip(bool on) = 0;
    virtual bool GetPhoneLoginTip() = 0;
    virtual void SetPhoneLogoutTip(bool on) = 0;
    virtual bool GetPhoneLogoutTip() = 0;
    virtual void SetTimeForLeaveState(int index) = 0;  // 0, 1, 2: 300, 600, 900 seconds
    virtual int GetTimeForLeaveState() = 0;
    virtual void SetSaveFileDir(const std::string& folder) = 0;  // only an existing folder
    virtual std::string GetSaveFileDir() = 0;                    // default: the FileRecv folder
    virtual void SetNotYetSendFeekBack(bool on) = 0;
    virtual bool GetNotYetSendFeekBack() = 0;
    virtual void SetNotYetCall(bool on) = 0;
    virtual bool GetNotYetCall() = 0;
    virtual void SetNotYetMeeing() = 0;
    virtual bool GetNotYetMeeing() = 0;

    // Generic access: key, value, section. Missing values read as 0 (or the given text).
    virtual bool ReadDouble(const std::string& key, double& value, const std::string& section) = 0;
    virtual bool ReadUInt(const std::string& key, uint32_t& value, const std::string& section) = 0;
    virtual bool ReadInt(const std::string& key, int32_t& value, const std::string& section) = 0;
    virtual bool ReadChar(const std::string& key, char& value, const std::string& section) = 0;
    virtual bool ReadString(const std::string& key, std::string& value, const std::string& section) = 0;
    virtual bool WriteDouble(const std::string& key, double value, const std::string& section) = 0;
    virtual bool WriteUInt(const std::string& key, uint32_t value, const std::string& section) = 0;
    virtual bool WriteInt(const std::string& key, int32_t value, const std::string& section) = 0;
    virtual bool WriteChar(const std::string& key, char value, const std::string& section) = 0;
    virtual bool WriteString(const std::string& key, const std::string& value,
                             const std::string& section) = 0;

    // Carries the account's settings from the current login name to newKey ("" without an account).
    virtual void MoveAccountSettings(const std::string& newKey) = 0;
};
