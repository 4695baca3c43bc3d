// The client core's send path: every composed message is stored (state 2) and shown before it is
// sent; messages with pictures go out from "SendMsg_UploadImageThread" once their pictures are on
// the file server; stored messages left in state 2 are sent again after a reconnection. Owned by
// the core, whose operations of the same names forward here. Any thread unless one says otherwise.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Lock.h"
#include "Logic/CoreLockRanks.h"
#include "Records/MessageStruct.h"

class CNimbrelPCClient;
class CTaskQueueThread;
struct stMsgToSend;

class CCoreSender {
public:
    explicit CCoreSender(CNimbrelPCClient& core) : m_core(core) {}
    CCoreSender(const CCoreSender&) = delete;
    CCoreSender& operator=(const CCoreSender&) = delete;

    void SendMessage(const std::string& body, const std::string& to, ConversationKind type,
                     const std::string& id, ContentType contentType, bool hasAt);
    void SendChatMessage(stMsgToSend& msg, const std::string& to);
    void SendFileMessage(const std::string& url, const std::string& fileName, int64_t size,
                         const std::string& to, ConversationKind type);
    void SendFileMessageOfPath(const std::string& url, const std::string& path, const std::string& to,
                               ConversationKind type);
    void SendSmsMessage(const std::string& text, const std::string& to, ConversationKind type);
    void SendRichTextMessage(const std::string& body, const std::string& to, ConversationKind type);
    int ResendMessage(const std::string& id);
    int ResendPendingMessage(const std::string& id);
    void ReSendMsgAsync();
    void AddPendingSend(const std::string& id);
    void ForgetPendingSend(const std::string& id);
    std::vector<std::string> GetPendingSends();
    std::vector<std::string> GetResendList();
    // On the receive thread, at every connection: the user's messages stored while being sent and
    // never numbered by the server.
    void FillResendList();
    // The account signed out: its resend list, the messages the store refused, the sends shown as
    // under way and its picture messages not yet sent go (stored, they stay unsent).
    void ForgetAccount();
    // The core's end: the picture worker, for the core to stop and join (its tasks use the core).
    std::shared_ptr<CTaskQueueThread> TakeImageWorker();

private:
    void PostShowMessage(std::unique_ptr<CMessageStruct> record);
    // A message of the user's the store refused: kept for the send-again and shown as failed.
    void ShowUnstored(std::unique_ptr<CMessageStruct> record);
    void QueueImageMessage(const stMsgToSend& msg, const std::string& conversation);
    void UploadImagesAndSend();
    bool UploadImagesOf(stMsgToSend& msg, const std::string& conversation, uint64_t account);

    CNimbrelPCClient& m_core;

    struct PendingImage {
        std::shared_ptr<stMsgToSend> msg;
        uint64_t account = 0;  // the core's number of the account that queued it
        bool operator==(const PendingImage& o) const { return msg == o.msg && account == o.account; }
    };

    CLock m_pendingImageLock{kRankCorePendingImages, "core.pendingImages"};
    std::map<std::string, std::list<PendingImage>> m_pendingImages;
    std::shared_ptr<CTaskQueueThread> m_imageThread;

    CLock m_resendLock{kRankCoreResends, "core.resends"};
    std::vector<std::string> m_resendList;
    // Messages the store refused (a full disk), by id: shown as failed, never sent, kept for the
    // user's send-again. Guarded by m_resendLock.
    std::map<std::string, CMessageStruct> m_unstored;

    CLock m_pendingSendLock{kRankCorePendingSends, "core.pendingSends"};
    std::vector<std::string> m_pendingSends;
};
