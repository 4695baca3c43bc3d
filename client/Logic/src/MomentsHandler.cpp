#include "Logic/MomentsHandler.h"

#include <gloox/clientbase.h>
#include <gloox/iq.h>

#include "Common/Constants.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/CoreContext.h"
#include "Logic/IqErrorCode.h"
#include "Logic/MomentStanza.h"
#include "Logic/xmpp/ExtensionRouter.h"

namespace {

constexpr char kDeletedCode[] = "0000409";

template <class T>
const T* Payload(const gloox::IQ& iq) {
    return dynamic_cast<const T*>(iq.findExtension(kExtMoments));
}

bool FromService(const gloox::IQ& iq) { return iq.from().bare() == SERVICE_WORKLINE; }

std::string ErrorCode(const gloox::IQ& iq) {
    const auto* error = iq.findExtension<CIqErrorCode>(kExtIqErrorCode);
    return error ? error->code() : std::string();
}

}  // namespace

// --- the detail reply's record

CMomentsHandler::stMomentIQ::stMomentIQ(CMomentStanza* p, std::string id, std::weak_ptr<CMomentsHandler> h)
    : payload(p), iqId(std::move(id)), handler(std::move(h)) {}

CMomentsHandler::stMomentIQ::~stMomentIQ() { delete payload; }

// --- life

CMomentsHandler::CMomentsHandler(gloox::ClientBase* client, ICoreContext* core)
    : m_client(client), m_core(core) {
    m_client->registerIqHandler(this, kExtMoments);
    RegisterStanzaExtension(*m_client, new CMomentStanza());
    RegisterStanzaExtension(*m_client, new CIqErrorCode());
}

CMomentsHandler::~CMomentsHandler() = default;

void CMomentsHandler::Unregister() {
    m_client->removeIqHandler(this, kExtMoments);
    m_client->removeIDHandler(this);
}

// --- sending

void CMomentsHandler::Send(gloox::IQ& iq, HWND hwnd, int context) {
    if (m_core)
        m_core->AddIqRequestor(iq.id(), hwnd);
    m_client->send(iq, this, context);
}

void CMomentsHandler::SendMomentIq(const stMomentPublish& publish, HWND hwnd) {
    gloox::IQ iq(gloox::IQ::Set, gloox::JID(SERVICE_WORKLINE), m_client->getID());
    iq.addExtension(new CMomentPublishExt(&publish));
    Send(iq, hwnd, kPublish);
}

void CMomentsHandler::DeleteMoment(const std::string& momentId, HWND hwnd) {
    gloox::IQ iq(gloox::IQ::Set, gloox::JID(SERVICE_WORKLINE), m_client->getID());
    auto* payload = new CMomentCommon("delwmsg", "moment");
    payload->SetItem("momentid", momentId);
    iq.addExtension(payload);
    Send(iq, hwnd, kDeleteMoment);
}

void CMomentsHandler::SendComment(const stMomentComment& comment, HWND hwnd) {
    gloox::IQ iq(gloox::IQ::Set, gloox::JID(SERVICE_WORKLINE), m_client->getID());
    auto* payload = new CMomentCommentExt();
    payload->AddComment(comment);
    iq.addExtension(payload);
    Send(iq, hwnd, kComment);
}

void CMomentsHandler::DeleteComment(const std::string& momentId, const std::string& commentId, HWND hwnd) {
    if (momentId.empty() || commentId.empty())
        return;
    gloox::IQ iq(gloox::IQ::Set, gloox::JID(SERVICE_WORKLINE), m_client->getID());
    auto* payload = new CMomentCommon("delcomment", "comment");
    payload->SetItem("momentid", momentId);
    payload->SetItem("commentid", commentId);
    iq.addExtension(payload);
    Send(iq, hwnd, kDeleteComment);
}

void CMomentsHandler::SetLike(const std::string& momentId, bool like, HWND hwnd) {
    if (momentId.empty())
        return;
    gloox::IQ iq(gloox::IQ::Set, gloox::JID(SERVICE_WORKLINE), m_client->getID());
    auto* payload = new CMomentCommon(like ? "publike" : "dellike", "like");
    payload->SetItem("likejid", m_core ? gloox::JID(m_core->GetClientJid()).bare() : std::string());
    payload->SetItem("momentid", momentId);
    iq.addExtension(payload);
    Send(iq, hwnd, like ? kLike : kUnlike);
}

void CMomentsHandler::QueryComments(const std::string& momentId, const std::string& commentId, HWND hwnd) {
    if (momentId.empty())
        return;
    gloox::IQ iq(gloox::IQ::Get, gloox::JID(SERVICE_WORKLINE), m_client->getID());
    auto* payload = new CMomentCommon("qrycomment", "comment");
    payload->SetItem("momentid", momentId);
    payload->SetItem("commentid", commentId);
    iq.addExtension(payload);
    Send(iq, hwnd, kQueryComments);
}

void CMomentsHandler::SetMessagesRead(HWND hwnd) {
    gloox::IQ iq(gloox::IQ::Set, gloox::JID(SERVICE_WORKLINE), m_client->getID());
    iq.addExtension(new CMomentsSetMessageReadExt());
    Send(iq, hwnd, kSetRead);
}

void CMomentsHandler::QueryUnreadMessages(HWND hwnd) {
    gloox::IQ iq(gloox::IQ::Set, gloox::JID(SERVICE_WORKLINE), m_client->getID());
    iq.addExtension(new CMomentsQueryUnreadMessageExt());
    Send(iq, hwnd, kQueryUnread);
}

// --- pages of moments

void CMomentsHandler::QueryMoments(HWND hwnd, const std::string& momentId, bool refresh,
                                   const std::string& publisherJid) {
    if (!refresh) {
        LoadMoreMoments(hwnd, momentId, publisherJid);
        return;
    }
    if (momentId.empty() && m_core) {
        auto page = m_core->Store().Moments().GetMoments("", publisherJid, kMomentPageSize);
        if (page && !page->empty())
            PostPayloadMessage<MSG_MOMENTS_PAGE>(hwnd, std::move(page), MomentPageKind::Newer);
    }
    SendQueryMoments(hwnd, momentId, publisherJid.empty() ? kFeedRefresh : kPublisherRefresh, publisherJid);
}

void CMomentsHandler::LoadMoreMoments(HWND hwnd, const std::string& momentId,
                                      const std::string& publisherJid) {
    if (momentId.empty())
        return;
    if (m_core) {
        auto page = m_core->Store().Moments().GetMoments(momentId, publisherJid, kMomentPageSize);
        if (page && page->size() == static_cast<size_t>(kMomentPageSize)) {
            PostPayloadMessage<MSG_MOMENTS_PAGE>(hwnd, std::move(page), MomentPageKind::Older);
            return;
        }
    }
    SendQueryMoments(hwnd, momentId, publisherJid.empty() ? kFeedOlder : kPublisherOlder, publisherJid);
}

void CMomentsHandler::SendQueryMoments(HWND hwnd, const std::string& momentId, int context,
                                       const std::string& publisherJid) {
    const bool refresh = context == kFeedRefresh || context == kPublisherRefresh;
    const std::string etag = refresh && m_core
                                 ? m_core->Store().KeyValues().GetETag(MomentsListETagKey(publisherJid))
                                 : std::string();
    const std::string ownJid = m_core ? gloox::JID(m_core->GetClientJid()).bare() : std::string();
    gloox::IQ iq(gloox::IQ::Get, gloox::JID(SERVICE_WORKLINE), m_client->getID());
    RememberPublisher(iq.id(), publisherJid);
    iq.addExtension(new CMomentsQueryMomentsExt(publisherJid, momentId, refresh, ownJid, etag));
    Send(iq, hwnd, context);
}

void CMomentsHandler::HandleQueryMoments(bool refresh, const gloox::IQ& iq) {
    const std::string publisherJid = TakePublisher(iq.id());
    const auto* payload = Payload<CMomentsQueryMomentsExt>(iq);
    std::shared_ptr<MomentList> list = payload ? payload->GetMoments() : nullptr;
    if (!list || !m_core) {
        if (m_core)
            m_core->TakeIqRequestor(iq.id());
        return;
    }
    int kind = refresh ? MomentPageKind::Newer : MomentPageKind::Older;
    CDataMgr& store = m_core->Store();
    {
        CDataMgr::CTransaction batch(store);
        if (payload->IsNewList()) {
            store.Moments().DeleteMomentsByCondition(publisherJid);
            kind = MomentPageKind::Fresh;
        }
        for (const stMoment& m : *list) {
            if (m.opt == 2)
                store.Moments().DeleteMoment(m.momentId);
            else
                store.Moments().AddOrUpdateMoment(&m);
        }
        if (!payload->GetETag().empty() && batch.AllWritten())
            store.KeyValues().SetETag(MomentsListETagKey(publisherJid), payload->GetETag());
        batch.Commit();
    }
    HWND hwnd = m_core->TakeIqRequestor(iq.id());
    auto page = std::make_unique<MomentList>(std::move(*list));
    if (!hwnd || !PostPayloadMessage<MSG_MOMENTS_PAGE>(hwnd, std::move(page), kind))
        VT_LOG_DEBUG("calledWnd = " << hwnd << " invalid");
}

// --- moment messages

std::string FindMessageChainBreak(std::vector<std::shared_ptr<CMomentsMessage>>& page) {
    if (page.empty())
        return {};
    if (page.size() < 3)
        return std::to_string(page.front()->messageId);
    for (size_t i = 0; i + 1 < page.size(); ++i) {
        if (page[i]->nextId != page[i + 1]->messageId) {
            page.resize(i + 1);
            return std::to_string(page[i]->messageId);
        }
    }
    return {};
}

void CMomentsHandler::QueryMomentMessages(HWND hwnd, const std::string& msgId, bool refresh) {
    if (msgId.empty() || !refresh)
        LoadCachedMessages(hwnd, msgId);
    if (refresh)
        SendQueryMessages(hwnd, msgId, kMessagesRefresh);
}

void CMomentsHandler::LoadCachedMessages(HWND hwnd, const std::string& msgId) {
    std::string next = msgId;
    auto page = m_core ? m_core->Store().Moments().GetMomentMessages(msgId, kMessagePageSize) : nullptr;
    if (page && !page->empty()) {
        next = FindMessageChainBreak(*page);
        PostPayloadMessage<MSG_MOMENT_MESSAGES_PAGE>(hwnd, std::move(page), 0);
    }
    if (!next.empty())
        SendQueryMessages(hwnd, next, kMessagesOlder);
}

void CMomentsHandler::SendQueryMessages(HWND hwnd, const std::string& msgId, int context) {
    const bool refresh = context == kMessagesRefresh;
    const std::string etag =
        refresh && m_core ? m_core->Store().KeyValues().GetETag(kMomentMessagesETagKey) : std::string();
    gloox::IQ iq(gloox::IQ::Get, gloox::JID(SERVICE_WORKLINE), m_client->getID());
    iq.addExtension(new CMomentsQueryMessageExt(msgId, refresh, etag));
    Send(iq, hwnd, context);
}

void CMomentsHandler::HandleQueryMessages(bool refresh, const gloox::IQ& iq) {
    const auto* payload = Payload<CMomentsQueryMessageExt>(iq);
    std::shared_ptr<MomentsMessageList> list = payload ? payload->GetMessages() : nullptr;
    if (!list || !m_core) {
        if (m_core)
            m_core->TakeIqRequestor(iq.id());
        return;
    }
    CDataMgr& store = m_core->Store();
    {
        CDataMgr::CTransaction batch(store);
        for (const auto& m : *list)
            store.Moments().AddOrUpdateMomentMessage(m.get());
        if (!payload->GetETag().empty() && batch.AllWritten())
            store.KeyValues().SetETag(kMomentMessagesETagKey, payload->GetETag());
        batch.Commit();
    }
    HWND hwnd = m_core->TakeIqRequestor(iq.id());
    auto page = std::make_unique<MomentsMessageList>(std::move(*list));
    if (!hwnd || !PostPayloadMessage<MSG_MOMENT_MESSAGES_PAGE>(hwnd, std::move(page), refresh ? 1 : 0))
        VT_LOG_DEBUG("calledWnd = " << hwnd << " invalid");
}

// --- one moment

void CMomentsHandler::QueryMomentDetail(const std::string& momentId, HWND hwnd, bool serviceOnly) {
    if (!m_core)
        return;
    std::weak_ptr<CMomentsHandler> self = weak_from_this();
    auto task = [self, hwnd, serviceOnly, momentId](void*) {
        if (auto handler = self.lock())
            handler->RunDetailQuery(hwnd, serviceOnly, momentId);
    };
    if (m_core->PostTask(std::move(task), nullptr) < 0)
        VT_LOG_WARN("no request thread for the moment's detail");
}

void CMomentsHandler::RunDetailQuery(HWND hwnd, bool serviceOnly, const std::string& momentId) {
    CDataMgr& store = m_core->Store();
    if (!serviceOnly) {
        if (auto cached = store.Moments().GetMoment(momentId))
            PostPayloadMessage<MSG_MOMENT_DETAIL>(hwnd, std::move(cached));
    }
    const std::string etag = store.KeyValues().GetETagByParts(kExtMoments, kDetail, 0, momentId);
    gloox::IQ iq(gloox::IQ::Get, gloox::JID(SERVICE_WORKLINE), m_client->getID());
    iq.addExtension(new CMomentsQueryDetailExt(momentId, etag));
    Send(iq, hwnd, kDetail);
}

void CMomentsHandler::HandleDetail(const gloox::IQ& iq) {
    const auto* payload = Payload<CMomentsQueryDetailExt>(iq);
    if (!payload || !payload->GetMoment()) {
        m_core->TakeIqRequestor(iq.id());
        return;
    }
    auto* record = new stMomentIQ(static_cast<CMomentStanza*>(payload->clone()), iq.id(), weak_from_this());
    m_core->AddUploadTask(std::make_unique<stUploadTask>(&CMomentsHandler::StoreMomentDetail, record, "", 1));
}

void CMomentsHandler::StoreMomentDetail(CommonData* data) {
    auto* record = dynamic_cast<stMomentIQ*>(data);
    if (!record)
        return;
    if (auto handler = record->handler.lock())
        handler->StoreDetail(*record);
}

void CMomentsHandler::StoreDetail(stMomentIQ& record) {
    auto* detail = dynamic_cast<CMomentsQueryDetailExt*>(record.payload);
    std::shared_ptr<stMoment> moment = detail ? detail->GetMoment() : nullptr;
    if (!moment) {
        m_core->TakeIqRequestor(record.iqId);
        return;
    }
    CDataMgr& store = m_core->Store();
    {
        CDataMgr::CTransaction batch(store);
        store.Moments().AddOrUpdateMoment(moment.get());
        if (moment->likes && !moment->likes->likes.empty())
            store.Moments().SetMomentLike(moment->likes.get());
        store.Moments().DeleteMomentComments(moment->momentId);
        if (moment->comments)
            for (const stMomentComment& c : *moment->comments)
                store.Moments().AddOrUpdateMomentComment(&c);
        if (batch.AllWritten())
            store.KeyValues().SetETagByParts(kExtMoments, kDetail, 0, moment->momentId, moment->etag);
        batch.Commit();
    }
    HWND hwnd = m_core->TakeIqRequestor(record.iqId);
    if (!hwnd || !PostPayloadMessage<MSG_MOMENT_DETAIL>(hwnd, std::make_unique<stMoment>(*moment)))
        VT_LOG_DEBUG("calledWnd = " << hwnd << " invalid");
}

// --- replies and pushes

namespace {

// A text result to the window recorded for the IQ; freed when there is none or the post fails.
template <UINT Msg>
void PostText(ICoreContext& core, const std::string& iqId, std::string text, bool ok) {
    HWND hwnd = core.TakeIqRequestor(iqId);
    if (!hwnd || !PostPayloadMessage<Msg>(hwnd, std::make_unique<std::string>(std::move(text)), ok ? 1 : 0))
        VT_LOG_DEBUG("calledWnd = " << hwnd << " invalid");
}

}  // namespace

void CMomentsHandler::HandleQueryComments(const gloox::IQ& iq) {
    const auto* payload = Payload<CMomentCommentExt>(iq);
    HWND hwnd = m_core->TakeIqRequestor(iq.id());
    if (!payload)
        return;
    auto list = std::make_unique<MomentCommentList>(payload->GetComments());
    if (!hwnd || !PostPayloadMessage<MSG_MOMENT_COMMENTS>(hwnd, std::move(list)))
        VT_LOG_DEBUG("calledWnd = " << hwnd << " invalid");
}

void CMomentsHandler::HandleDeleteMoment(const gloox::IQ& iq) {
    const auto* payload = Payload<CMomentCommon>(iq);
    const std::string momentId = payload ? payload->GetItem("momentid") : std::string();
    if (momentId.empty()) {
        m_core->TakeIqRequestor(iq.id());
        return;
    }
    const bool ok = iq.subtype() == gloox::IQ::Result;
    // a moment the service no longer has is gone; other errors leave it
    if (ok || ErrorCode(iq) == kDeletedCode)
        m_core->Store().Moments().DeleteMoment(momentId);
    PostText<MSG_MOMENT_DELETED>(*m_core, iq.id(), momentId, ok);
}

void CMomentsHandler::handleIqID(const gloox::IQ& iq, int context) {
    if (!m_core)
        return;
    if (!FromService(iq)) {
        VT_LOG_WARN("moments reply from " << iq.from().full() << " ignored");
        m_core->TakeIqRequestor(iq.id());
        TakePublisher(iq.id());
        return;
    }
    const bool ok = iq.subtype() == gloox::IQ::Result;
    const std::string code = ok ? std::string() : ErrorCode(iq);
    switch (context) {
    case kPublish: PostValues(iq.id(), MSG_MOMENT_PUBLISH_RESULT, ok ? 1 : 0, 0); break;
    case kDeleteMoment: HandleDeleteMoment(iq); break;
    case kComment: PostText<MSG_MOMENT_COMMENT_RESULT>(*m_core, iq.id(), code, ok); break;
    case kDeleteComment: PostText<MSG_MOMENT_COMMENT_DELETED>(*m_core, iq.id(), code, ok); break;
    case kQueryComments: HandleQueryComments(iq); break;
    case kLike:
    case kUnlike: PostText<MSG_MOMENT_LIKE_RESULT>(*m_core, iq.id(), code, ok); break;
    case kQueryUnread:
        if (const auto* unread = Payload<CMomentsQueryUnreadMessageExt>(iq))
            PostValues(iq.id(), MSG_MOMENTS_UNREAD_COUNTS, unread->GetUnsend(), unread->GetRecNewMsg());
        else
            m_core->TakeIqRequestor(iq.id());
        break;
    case kMessagesOlder:
    case kMessagesRefresh: HandleQueryMessages(context == kMessagesRefresh, iq); break;
    case kDetail: HandleDetail(iq); break;
    case kFeedOlder:
    case kFeedRefresh:
    case kPublisherOlder:
    case kPublisherRefresh:
        HandleQueryMoments(context == kFeedRefresh || context == kPublisherRefresh, iq);
        break;
    default: m_core->TakeIqRequestor(iq.id()); break;
    }
}

bool CMomentsHandler::handleIq(const gloox::IQ& iq) {
    const auto* payload = dynamic_cast<const CMomentStanza*>(iq.findExtension(kExtMoments));
    if (!payload)
        return false;
    if (!FromService(iq)) {
        VT_LOG_WARN("moments push from " << iq.from().full() << " ignored");
        return false;
    }
    if (const auto* unread = dynamic_cast<const CMomentsQueryUnreadMessageExt*>(payload))
        PostValues(iq.id(), MSG_MOMENTS_UNREAD_COUNTS, unread->GetUnsend(), unread->GetRecNewMsg());
    return true;
}

void CMomentsHandler::PostValues(const std::string& iqId, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!m_core)
        return;
    if (HWND hwnd = m_core->TakeIqRequestor(iqId))
        PostMessage(hwnd, msg, wParam, lParam);
    else if (auto notify = m_core->Notify())
        notify->PostToEnabledWnds(msg, wParam, lParam);
}

void CMomentsHandler::RememberPublisher(const std::string& iqId, const std::string& publisherJid) {
    std::lock_guard lock(m_publishersLock);
    m_publishers[iqId] = publisherJid;
}

std::string CMomentsHandler::TakePublisher(const std::string& iqId) {
    std::lock_guard lock(m_publishersLock);
    auto it = m_publishers.find(iqId);
    if (it == m_publishers.end())
        return {};
    std::string jid = std::move(it->second);
    m_publishers.erase(it);
    return jid;
}
