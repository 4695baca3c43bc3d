// The document module's host: what the client gives the module at every login. Declared here and
// implemented by the client. Called from several threads: the engines' workers (token, file
// server, transactions, etags, organisations, receive folder), the UI thread (display names,
// departments, forwarding) and the connection thread (the database, at initialisation); the host
// makes each call safe on any of them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "folvane/FileDetail.h"
#include "win/WinDef.h"

namespace sql {
class Database;
}

using IdNameList = std::vector<std::pair<std::string, std::string>>;
// Forward targets: target kind -> target id.
using ForwardTargets = std::multimap<int, std::string>;

// Slots in this order.
class INmClient {
public:
    virtual std::string GetLoginName() = 0;  // the user part of the signed-in JID
    virtual std::string GetAuthString() = 0;
    virtual std::string GetUserNameOfJid(const std::string& jid) = 0;
    virtual std::string GetUserId() = 0;                             // the user part of the signed-in JID
    virtual std::string GetDisplayName(const std::string& jid) = 0;  // UTF-8
    // "http://" + host + ":" + port of the file server; empty host and port 0 while none is known.
    virtual std::string GetFileServerUrl() = 0;
    virtual std::string GetFileRecvDir() = 0;  // UTF-8; empty when it cannot be created
    // The root departments reach hwnd as message 0x9026, whose payload GetOrgRights takes.
    virtual void RequestDeptRoot(HWND hwnd) = 0;
    // Appends (organisation id, name) per organisation of the user.
    virtual void GetOrgList(IdNameList& out) = 0;
    // Called while the window handles a 0x9026 (wParam, lParam as it came): takes the department
    // list the message carried, appends (id, name) per entry; nothing for any other message.
    virtual void GetOrgRights(IdNameList& out, WPARAM wParam, LPARAM lParam) = 0;
    virtual sql::Database* GetDatabase() = 0;
    virtual void TransactionBegin() = 0;
    virtual void TransactionCommit() = 0;
    virtual void SetETag(const std::string& key, const std::string& value) = 0;
    virtual void GetETag(const std::string& key, std::string& value) = 0;
    // Modal contact selector for forwarding; fills targets; 6 when the user confirmed.
    virtual int SelectForwardTargets(HWND owner, std::shared_ptr<ForwardTargets> targets) = 0;
    // Hands forwarded files and their targets to the main window (0xA094); whether it posted.
    virtual bool PostListToMainWnd(std::shared_ptr<FileList> files,
                                   std::shared_ptr<ForwardTargets> targets) = 0;
    // Hands shared files to the main window (0xA10C); whether it posted.
    virtual bool PostListToMainWnd2(std::shared_ptr<FileList> files) = 0;

protected:
    ~INmClient() = default;
};
