// The service's log command ("log" in "log.solvar", extension 62): a "level" child sets the global
// log level and keeps it as the account's setting; an "upload" child (kind "run-log", "crash-log"
// or "all", optional "start" and "end" in seconds) zips and uploads the logs, and the IQ's result
// carries the archive's address ("url") or the failure code ("error").
//
// handleIq runs on the receive thread "Veltis_IM"; each upload runs on a thread of its own, which
// the destructor waits for.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gloox/gloox.h>
#include <gloox/iqhandler.h>

#include "Logic/LogUpload.h"

namespace gloox {
class ClientBase;
class JID;
class Tag;
}  // namespace gloox

class IFileServerAccount;
class IOwnAccount;

constexpr int kExtLog = gloox::ExtUser + 13;
static_assert(kExtLog == 62, "the log command is extension 62");

// The request of a received "upload" element; without "end" it ends at now + 1 (seconds).
stLogCollectRequest ReadLogUploadRequest(const gloox::Tag& upload, int64_t now);

class CLogMgr : public gloox::IqHandler {
public:
    // account: whose log level the service sets; server: where the archives go. Not owned.
    CLogMgr(gloox::ClientBase* client, IOwnAccount* account, IFileServerAccount* server);
    ~CLogMgr() override;
    CLogMgr(const CLogMgr&) = delete;
    CLogMgr& operator=(const CLogMgr&) = delete;

    // Waits for the running uploads (they answer through the XMPP client, which must still live).
    void WaitForUploads();

    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ&, int) override {}

private:
    void Answer(const gloox::JID& to, const std::string& id, const std::string& child,
                const std::string& text);

    gloox::ClientBase* m_client;
    IOwnAccount* m_account;
    IFileServerAccount* m_server;
    std::mutex m_mutex;
    std::vector<std::thread> m_uploads;
};
