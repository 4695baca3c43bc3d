// What the client foundation asks of the client core (CNimbrelPCClient and its organisation
// cache), as narrow interfaces the core hands to whoever needs one. A null one stands for "no core"
// (tests without a core): the callers then give empty answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/WinUser.h"

// A request to fetch an avatar picture; belongs to the core once handed over.
struct stAvatarRequest {
    std::string ownerKey;  // profile id in decimal, "sec.z", or a room JID
    std::string avatarUrl;
    std::string extra;  // empty; the local file once the picture is stored
    unsigned msg = 0;   // posted when the picture is stored (0xA013 members, 0xA046 rooms)
};

// Who is signed in. Any thread.
class IOwnAccount {
public:
    // Full JID of the signed-in account ("" before the sign-in).
    virtual std::string GetClientJid() = 0;
    // Login name of the signed-in account (the mobile number in this service).
    virtual std::string GetLoginUserName() = 0;
    // Password of the current login.
    virtual std::string GetLoginPassword() = 0;

protected:
    ~IOwnAccount() = default;
};

// The avatar pictures kept on disk and the presences avatars show. Any thread.
class IAvatarFiles {
public:
    // Local file of a cached avatar picture, "" when there is none.
    virtual std::string GetUserAvatarPath(const std::string& avatarUrl) = 0;
    // Queues an avatar download.
    virtual void DownloadAvatar(const stAvatarRequest& request) = 0;
    // The cached presence of a member (profile id in decimal): false when none is cached;
    // *available tells whether one of its resources is available.
    virtual bool GetPresence(const std::string& profileId, bool* available) = 0;

protected:
    ~IAvatarFiles() = default;
};

// What an upload to the file server is signed with. Any thread.
class IFileServerAccount {
public:
    // Full JID of the signed-in account ("" before the sign-in).
    virtual std::string GetClientJid() = 0;
    // The file server of the last load-server lookup; false while none is known.
    virtual bool GetFileServer(std::string* host, uint16_t* port) = 0;
    // Session text of the XMPP connection.
    virtual std::string GetSessionString() = 0;
    // The user's organisation ids in the cache's order.
    virtual std::vector<int64_t> CollectDeptIds() = 0;
    // The window an upload's progress goes to (the main window; null: none).
    virtual HWND UploadProgressWindow() = 0;

protected:
    ~IFileServerAccount() = default;
};

class IClientCore : public IOwnAccount, public IAvatarFiles, public IFileServerAccount {
public:
    virtual ~IClientCore() = default;
    std::string GetClientJid() override = 0;
};

// The user part of a JID ("" for a JID without one).
std::string JidUserPart(const std::string& jid);
// The user part of the account's JID ("" without an account and before the sign-in).
std::string GetClientUserPart(IOwnAccount* account);
