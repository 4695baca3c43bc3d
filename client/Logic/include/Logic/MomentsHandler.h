// The moments service "workline.z": publishing, deleting, comments, likes, pages of moments and of
// moment messages (served from the store first), one moment in detail, and the unread counts the
// service answers or pushes. Each reply is stored and posted to the window that asked (the
// messages of Common/MsgPayloads.h under "Moments"). Made by the client core with its managers.
// Threads: the requests on the caller's thread (the UI thread), the detail query's cache read and
// send on "sendThread"; replies and pushes on "Veltis_IM", detail replies stored on the core's
// worker pool. Replies and pushes count only from "workline.z".
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gloox/iqhandler.h>

#include "Common/UploadTask.h"
#include "Records/MomentRecords.h"
#include "Records/MomentsMessage.h"
#include "win/WinDef.h"

namespace gloox {
class ClientBase;
}

class CMomentStanza;
class ICoreContext;

class CMomentsHandler : public gloox::IqHandler, public std::enable_shared_from_this<CMomentsHandler> {
public:
    enum Context : int {
        kPublish = 0,
        kDeleteMoment = 1,
        kComment = 2,
        kDeleteComment = 3,
        kQueryComments = 4,
        kLike = 5,
        kUnlike = 6,
        kQueryUnread = 7,
        kSetRead = 8,
        kMessagesOlder = 9,
        kMessagesRefresh = 10,
        kDetail = 11,
        kFeedOlder = 12,
        kFeedRefresh = 13,
        kPublisherOlder = 14,
        kPublisherRefresh = 15,
    };
    static constexpr int kMomentPageSize = 10;
    static constexpr int kMessagePageSize = 20;

    // A detail reply on its way to the worker pool: a copy of the reply's payload and its IQ id.
    struct stMomentIQ : CommonData {
        stMomentIQ(CMomentStanza* payload, std::string iqId, std::weak_ptr<CMomentsHandler> handler);
        ~stMomentIQ() override;
        stMomentIQ(const stMomentIQ&) = delete;
        stMomentIQ& operator=(const stMomentIQ&) = delete;

        CMomentStanza* payload;  // owned
        std::string iqId;
        std::weak_ptr<CMomentsHandler> handler;
    };

    // Registers itself and the payload's prototype with the client; the core removes them.
    CMomentsHandler(gloox::ClientBase* client, ICoreContext* core);
    ~CMomentsHandler() override;
    CMomentsHandler(const CMomentsHandler&) = delete;
    CMomentsHandler& operator=(const CMomentsHandler&) = delete;
    // Removes the handler from the client (and any reply still awaited). Called on "Veltis_IM" or
    // when no receive loop runs.
    void Unregister();

    void SendMomentIq(const stMomentPublish& publish, HWND hwnd);
    void DeleteMoment(const std::string& momentId, HWND hwnd);
    void SendComment(const stMomentComment& comment, HWND hwnd);
    // Nothing is sent when either id is empty.
    void DeleteComment(const std::string& momentId, const std::string& commentId, HWND hwnd);
    // Nothing is sent for an empty moment id.
    void SetLike(const std::string& momentId, bool like, HWND hwnd);
    void QueryComments(const std::string& momentId, const std::string& commentId, HWND hwnd);
    void SetMessagesRead(HWND hwnd);
    // hwnd may be null: the counts then go to every enabled window.
    void QueryUnreadMessages(HWND hwnd);
    // The feed (publisherJid empty) or one publisher's moments. momentId: the newest shown for a
    // refresh (empty when none is shown), the oldest shown for an older page.
    void QueryMoments(HWND hwnd, const std::string& momentId, bool refresh, const std::string& publisherJid);
    // msgId: the newest shown for a refresh (empty when none), the oldest shown for an older page.
    void QueryMomentMessages(HWND hwnd, const std::string& msgId, bool refresh);
    // Queued on "sendThread": the cached copy first unless serviceOnly, then the service's.
    void QueryMomentDetail(const std::string& momentId, HWND hwnd, bool serviceOnly);

    // gloox, on "Veltis_IM"
    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;

    // The worker-pool job of a detail reply.
    static void StoreMomentDetail(CommonData* data);

private:
    void Send(gloox::IQ& iq, HWND hwnd, int context);
    void SendQueryMoments(HWND hwnd, const std::string& momentId, int context,
                          const std::string& publisherJid);
    void LoadMoreMoments(HWND hwnd, const std::string& momentId, const std::string& publisherJid);
    void HandleQueryMoments(bool refresh, const gloox::IQ& iq);
    void SendQueryMessages(HWND hwnd, const std::string& msgId, int context);
    void LoadCachedMessages(HWND hwnd, const std::string& msgId);
    void HandleQueryMessages(bool refresh, const gloox::IQ& iq);
    void HandleQueryComments(const gloox::IQ& iq);
    void HandleDeleteMoment(const gloox::IQ& iq);
    void HandleDetail(const gloox::IQ& iq);
    void RunDetailQuery(HWND hwnd, bool serviceOnly, const std::string& momentId);
    void StoreDetail(stMomentIQ& record);
    // Posts a plain-value message to the window recorded for the IQ id, or without one to every
    // enabled window.
    void PostValues(const std::string& iqId, UINT msg, WPARAM wParam, LPARAM lParam);
    void RememberPublisher(const std::string& iqId, const std::string& publisherJid);
    std::string TakePublisher(const std::string& iqId);

    gloox::ClientBase* m_client;  // not owned
    ICoreContext* m_core;
    std::mutex m_publishersLock;  // the map below: written on the UI thread, erased on "Veltis_IM"
    std::map<std::string, std::string> m_publishers;  // IQ id -> publisher JID
};

// A cached page of moment messages (highest ids first) cut after the first message whose nextId
// is not the id of the message after it; the id the service is then asked below (empty when the
// chain is unbroken). A page of fewer than three messages is kept whole and asked below its first.
std::string FindMessageChainBreak(std::vector<std::shared_ptr<CMomentsMessage>>& page);
