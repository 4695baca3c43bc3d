// The client's part of reliable notices ("relnotice.z"): sends notices, takes in the service's
// confirmations, notice pushes and read acknowledgements (handed over by the message manager), asks
// for a notice's read state and for notice history, and keeps notices, receivers and the session
// row "relnotice.z" in the store. Results reach the windows as 0x9030-0x9034.
//
// Messages and replies are handled on "Veltis_IM"; the senders, loaders and MarkRead run on the UI
// thread. The outstanding-history flag is atomic and lapses after the history time-out, so a reply
// lost with its connection does not block later history requests.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <gloox/iqhandler.h>

#include "Records/ReliableNotice.h"

namespace gloox {
class ClientBase;
class Message;
}  // namespace gloox

class CDataMgr;
class ICoreContext;

class CReliableNoticeMgr : public gloox::IqHandler {
public:
    static constexpr char kJid[] = "relnotice.z";
    enum Context { kState = 1, kHistory = 2 };
    static constexpr uint64_t kHistoryTimeoutMs = 30000;

    // Registers the package's prototype (a null client: none, for tests of the handlers). core:
    // its store and notifier.
    CReliableNoticeMgr(gloox::ClientBase* client, ICoreContext* core);
    ~CReliableNoticeMgr() override = default;

    bool SendNotice(const std::map<std::string, int>& receivers, const std::string& subject,
                    const std::string& details);
    bool QueryNotice(const std::string& noticeId);
    // False, sending nothing, while an earlier request waits for its reply (within the time-out).
    bool QueryHistoryNotices(int64_t sequence, int32_t count, bool sender);
    std::unique_ptr<ReliableNoticeList> LoadNotices();
    std::unique_ptr<ReliableNoticeList> LoadConsecutiveReliableNotices();
    // The stored received page below sequence, or null after asking the history service.
    std::unique_ptr<ReliableNoticeList> GetRecieverHistoryNotices(const std::string& orgId, int64_t sequence,
                                                                  int32_t count);
    std::pair<std::unique_ptr<stReliableNotice>, std::unique_ptr<std::map<std::string, int>>> GetNoticeDetail(
        const std::string& noticeId);
    void MarkRead(const std::string& conversation);
    void HandleIncomingNotice(const gloox::Message& msg);

    void SetHistoryTimeout(uint64_t ms) { m_historyTimeoutMs = ms; }

    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;

private:
    void HandleNoticeResult(const ReliableNoticeList& notices);
    void HandleNoticePush(const gloox::Message& msg, const ReliableNoticeList& notices);
    void HandleNoticeAck(const std::string& noticeId, const std::string& orgId, const std::string& reader);
    void HandleQueryNoticeState(const std::string& noticeId, const std::string& orgId,
                                std::map<std::string, int> states, const std::string& etag);
    void HandleHistoryNotices(const std::shared_ptr<ReliableNoticeList>& notices);

    CDataMgr& Store();

    gloox::ClientBase* m_client;
    ICoreContext* m_core;
    std::atomic<uint64_t> m_historySince{0};  // tick of the outstanding history request, 0: none
    std::atomic<uint64_t> m_historyTimeoutMs{kHistoryTimeoutMs};
};
