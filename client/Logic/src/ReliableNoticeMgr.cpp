/*
 * Sends reliable notices, asks the service for their read states and history, and keeps the local
 * store and the windows in step with what comes back. IQ replies enter through handleIqID, which
 * tells them apart by the context given to send, while messages enter through
 * HandleIncomingNotice, which goes by the package type. Handlers for results, pushes, acks and
 * states write to the store before they post to the windows. The load methods read the store and,
 * where it falls short, start a history request whose answer arrives later as a window message.
 * m_historySince holds back a second history request while one is open.
 */
#include "Logic/ReliableNoticeMgr.h"

#include <gloox/clientbase.h>
#include <gloox/dataform.h>
#include <gloox/iq.h>
#include <gloox/message.h>

#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/CoreContext.h"
#include "Logic/ServiceActivity.h"
#include "Logic/HistoryMessage.h"
#include "Logic/QueryHistory.h"
#include "Logic/ReliableNoticePkg.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "utilix/TimeUtil.h"
#include "win/Time.h"

namespace {

const char kDomain[] = "z";

// Keeps the leading run of sequences that fall by one from the first.
void KeepConsecutive(ReliableNoticeList& list) {
    // For the sequences 9, 8, 6 the differences from the front are 1 and 3; the second should be
    // 2, so the list is cut to 9, 8. Lists of one or none stay as they are.
    for (size_t i = 1; i < list.size(); ++i) {
        if (list.front()->sequence - list[i]->sequence != static_cast<int64_t>(i)) {
            list.resize(i);
            return;
        }
    }
}

}  // namespace

CDataMgr& CReliableNoticeMgr::Store() { return m_core->Store(); }

CReliableNoticeMgr::CReliableNoticeMgr(gloox::ClientBase* client, ICoreContext* core)
    : m_client(client), m_core(core) {
    if (m_client)
        RegisterStanzaExtension(*m_client, new CReliableNoticePkg(std::string(), std::string()));
}

bool CReliableNoticeMgr::SendNotice(const std::map<std::string, int>& receivers, const std::string& subject,
                                    const std::string& details) {
    if (!m_client)
        return false;
    // Goes out as a message with no reply handler, so true means only that it was handed to the
    // client. A later result or ack comes in through HandleIncomingNotice.
    gloox::Message msg(gloox::Message::Headline, gloox::JID(kJid));
    msg.setID(m_client->getID());
    msg.addExtension(new CReliableNoticePkg(receivers, subject, details));
    m_client->send(msg);
    return true;
}

bool CReliableNoticeMgr::QueryNotice(const std::string& noticeId) {
    if (!m_client)
        return false;
    gloox::IQ iq(gloox::IQ::Get, gloox::JID(kJid), m_client->getID());
    // Sends the etag kept from the last fully stored reply for this notice. HandleQueryNoticeState
    // writes it under the same key parts, so the two must change together.
    iq.addExtension(new CReliableNoticePkg(noticeId, Store().KeyValues().GetETagByParts(56, 0, 0, noticeId)));
    m_client->send(iq, this, kState);
    return true;
}

bool CReliableNoticeMgr::QueryHistoryNotices(int64_t sequence, int32_t count, bool sender) {
    const uint64_t now = GetTickCount64() | 1;  // never 0, which means none
    // Claims the single history slot. A failed exchange reloads since, so the timeout is tested
    // again and of two callers racing for the same value one wins. With a timeout of 5000 and
    // since at 1001, a call at 3001 returns false and one at 7001 takes the slot over.
    uint64_t since = m_historySince.load();
    while (true) {
        if (since != 0 && now - since < m_historyTimeoutMs.load())
            return false;
        if (m_historySince.compare_exchange_weak(since, now))
            break;
    }
    if (since != 0)
        VT_LOG_WARN("the history request before got no reply");
    if (!m_client) {
        // Nothing was sent, so no reply would free the slot; keeping it would block requests until
        // the timeout.
        m_historySince = 0;
        return false;
    }
    auto h = std::make_shared<CHistoryMessage>(kJid);
    h->SetRole(sender ? "sender" : "receiver");
    h->AddSection(sequence, count);  // nothing for a sequence of 0 or less; at most 20
    gloox::IQ iq(gloox::IQ::Get, gloox::JID(std::string("history.") + kDomain), m_client->getID());
    iq.addExtension(new CQueryHistory({h}, "-1"));
    m_client->send(iq, this, kHistory);
    return true;
}

std::unique_ptr<ReliableNoticeList> CReliableNoticeMgr::LoadNotices() {
    std::unique_ptr<ReliableNoticeList> list(Store().Notices().GetSentReliableNotices());
    // Does not wait for the service: the caller gets the empty list now, and what the service
    // returns is posted as MSG_RELNOTICE_HISTORY.
    if (!list || list->empty())
        QueryHistoryNotices(0, 20, true);
    return list ? std::move(list) : std::make_unique<ReliableNoticeList>();
}

std::unique_ptr<ReliableNoticeList> CReliableNoticeMgr::LoadConsecutiveReliableNotices() {
    std::unique_ptr<ReliableNoticeList> list(Store().Notices().GetReceivedReliableNotices());
    if (!list)
        return std::make_unique<ReliableNoticeList>();
    // Cuts the list at the first gap, so the caller never sees notices from both sides of a
    // missing one.
    KeepConsecutive(*list);
    return list;
}

std::unique_ptr<ReliableNoticeList> CReliableNoticeMgr::GetRecieverHistoryNotices(const std::string& orgId,
                                                                                  int64_t sequence,
                                                                                  int32_t count) {
    VT_LOG_DEBUG("szOrgID = " << orgId << ",nSequence = " << sequence << ",nCount = " << count);
    std::unique_ptr<ReliableNoticeList> page(Store().Notices().GetReceiverHistoryNotices(sequence));
    // A stored page is usable only if it starts directly below the given sequence: for 50 the
    // front must be 49. Otherwise the service is asked and null is returned, even when the request
    // is held back because another is open. orgId is only logged.
    if (!page || page->empty() || page->front()->sequence != sequence - 1) {
        QueryHistoryNotices(sequence, count, false);
        return nullptr;
    }
    KeepConsecutive(*page);
    return page;
}

std::pair<std::unique_ptr<stReliableNotice>, std::unique_ptr<std::map<std::string, int>>>
CReliableNoticeMgr::GetNoticeDetail(const std::string& noticeId) {
    // Takes ownership of both raw pointers from the store; the two lookups are independent.
    return {std::unique_ptr<stReliableNotice>(Store().Notices().GetReliableNotice(noticeId)),
            std::unique_ptr<std::map<std::string, int>>(Store().Notices().GetNoticeReceiverStates(noticeId))};
}

void CReliableNoticeMgr::MarkRead(const std::string& conversation) {
    Store().Sessions().ClearSessionUnread(conversation);
    Store().Notices().SetReliableNoticeState();
}

bool CReliableNoticeMgr::handleIq(const gloox::IQ&) {
    PostServiceActivity(m_core);
    return true;
}

// The context is the one passed to send: kState from QueryNotice, kHistory from
// QueryHistoryNotices.
void CReliableNoticeMgr::handleIqID(const gloox::IQ& iq, int context) {
    PostServiceActivity(m_core);
    if (context == kState) {
        if (const auto* pkg = iq.findExtension<CReliableNoticePkg>(kExtReliableNotice))
            if (pkg->type() == CReliableNoticePkg::kQuery)
                HandleQueryNoticeState(pkg->noticeId(), pkg->orgid(), pkg->receivers(), pkg->etag());
    } else if (context == kHistory) {
        if (const auto* history = iq.findExtension<CQueryHistory>(kExtQueryHistory))
            HandleHistoryNotices(history->GetNotices());
        // Frees the slot for a reply without a history extension too, such as an error, so the
        // next request need not wait for the timeout.
        m_historySince = 0;
    }
}

void CReliableNoticeMgr::HandleIncomingNotice(const gloox::Message& msg) {
    const auto* pkg = msg.findExtension<CReliableNoticePkg>(kExtReliableNotice);
    if (!pkg)
        return;
    switch (pkg->type()) {
    case CReliableNoticePkg::kResult:
        if (pkg->notices())
            HandleNoticeResult(*pkg->notices());
        break;
    case CReliableNoticePkg::kPush:
        if (pkg->notices())
            HandleNoticePush(msg, *pkg->notices());
        break;
    case CReliableNoticePkg::kAck: HandleNoticeAck(pkg->noticeId(), pkg->orgid(), pkg->from()); break;
    default: break;
    }
}

void CReliableNoticeMgr::HandleNoticeResult(const ReliableNoticeList& notices) {
    if (notices.empty())
        return;
    // Must be read before the loop below stores the new notices, or they could count as the latest
    // and hide the gap.
    const int64_t latest = Store().Notices().GetLatestNoticeSequence(true);
    for (const auto& n : notices)
        Store().Notices().AddReliableNotice(n.get());
    // own notices the client missed between the latest stored and this one (at most 20, from 0)
    const int64_t first = notices.front()->sequence;
    // With 10 stored and 15 arriving, 15 > 11 holds and the request starts at 15 with a count of
    // 5. If 11 arrives there is no gap, and for 100 the difference of 90 is capped at 20.
    if (first > latest + 1)
        QueryHistoryNotices(first, static_cast<int32_t>(std::min<int64_t>(first - latest, 20)), true);
    if (auto n = m_core->Notify())
        n->PostCopiesToEnabledWnds<MSG_RELNOTICE_SENT>(notices);
}

void CReliableNoticeMgr::HandleNoticePush(const gloox::Message& msg, const ReliableNoticeList& notices) {
    if (notices.empty())
        return;
    const auto* form = msg.findExtension<gloox::DataForm>(gloox::ExtDataForm);
    // Returns false when the form or the field is missing, and the notice then keeps the value it
    // was parsed with. A field that is present but empty returns true and gives 0 in each of the
    // three uses below.
    auto formValue = [&](const char* name, std::string* value) {
        const gloox::DataFormField* f = form ? form->field(name) : nullptr;
        if (!f)
            return false;
        *value = f->value();
        return true;
    };
    // The list is const but holds shared pointers, so these changes reach the stored notice, the
    // session row and the posted list alike.
    for (const auto& n : notices) {
        std::string value;
        if (formValue("date", &value))
            n->datetime = value.empty() ? 0 : static_cast<int32_t>(GetTimeStampByStr(value.c_str()));
        if (formValue("sequence", &value))
            n->sequence = std::strtoll(value.c_str(), nullptr, 10);
        if (formValue("status", &value))
            n->status = std::atoi(value.c_str());
        Store().Notices().AddReliableNotice(n.get());
    }
    // The conversation has one session row, filled from the last notice of the push. The back is
    // valid because an empty list returned at the top.
    const stReliableNotice& last = *notices.back();
    CSessionStruct row;
    row.conversation = CJid(std::string("relnotice.") + kDomain);
    row.lastSequence = last.sequence;
    row.stanzaId = last.id;
    row.sender = CJid(last.from + "@" + kDomain);
    row.recipient = CJid(msg.to().full());
    row.time = last.datetime;
    row.contentType = ContentType::ReliableNotice;
    row.content = last.details;
    row.title = last.subject;
    // The status, which the form may have replaced above, serves as the unread count of the row.
    row.unreadCount = last.status;
    row.state = MessageState::Unhandled;
    row.msgType = ConversationKind::Chat;
    Store().Sessions().AddOrUpdateSession(&row);
    if (auto n = m_core->Notify())
        n->PostToMainWnd<MSG_RELNOTICE_RECEIVED>(std::make_unique<ReliableNoticeList>(notices));
}

void CReliableNoticeMgr::HandleNoticeAck(const std::string& noticeId, const std::string& orgId,
                                         const std::string& reader) {
    Store().Notices().UpdateNoticeReceiverState(noticeId, orgId, reader);
    if (auto n = m_core->Notify())
        n->PostToMainWnd<MSG_RELNOTICE_READ>(std::make_unique<stNoticeAck>(stNoticeAck{noticeId, reader}));
}

// The service's lists over the stored receivers; the etag goes in after the receivers, in their
// batch, so that a reply cut short is asked for again.
void CReliableNoticeMgr::HandleQueryNoticeState(const std::string& noticeId, const std::string& orgId,
                                                std::map<std::string, int> states, const std::string& etag) {
    std::unique_ptr<std::map<std::string, int>> stored(Store().Notices().GetNoticeReceiverStates(noticeId));
    // Must be taken before the merge below, since afterwards stored receivers alone would make the
    // map look changed.
    const bool changed = !states.empty();
    if (stored)
        states.insert(stored->begin(), stored->end());  // the service's states win
    if (states.empty())
        return;
    {
        CDataMgr::CTransaction batch(Store());
        // When the reply named no receivers, the stored states are not written again; they are
        // still posted to the window below.
        if (changed) {
            for (const auto& [jid, state] : states) {
                if (state == stReliableNotice::kRead)
                    Store().Notices().UpdateNoticeReceiverState(noticeId, orgId, jid);
                else
                    Store().Notices().AddNoticeReceiver(noticeId, orgId, jid, state);
            }
        }
        // After a failed write the old etag stays, and the next QueryNotice sends that one.
        if (!etag.empty() && batch.AllWritten())
            Store().KeyValues().SetETagByParts(56, 0, 0, noticeId, etag);
        batch.Commit();
    }
    VT_LOG_INFO("szNoticeID = " << noticeId << ", szOrgID = " << orgId);
    if (auto n = m_core->Notify())
        n->PostToMainWnd<MSG_RELNOTICE_RECEIVER_STATES>(
            std::make_unique<stNoticeReceivers>(stNoticeReceivers{noticeId, std::move(states)}));
}

void CReliableNoticeMgr::HandleHistoryNotices(const std::shared_ptr<ReliableNoticeList>& notices) {
    if (!notices || notices->empty())
        return;
    // the history reader has stored them
    if (auto n = m_core->Notify())
        n->PostToMainWnd<MSG_RELNOTICE_HISTORY>(std::make_unique<ReliableNoticeList>(*notices));
}
