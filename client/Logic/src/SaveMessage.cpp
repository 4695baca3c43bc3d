/*
 * Prepares a received message for storage and saves it together with the session row worked out
 * from it. SaveMessageAndSession fills in the search key and session before it calls the store.
 */
#include "Logic/SaveMessage.h"

#include "Codec/MessageReading.h"
#include "Data/DataMgr.h"
#include "Data/SessionStore.h"
#include "Logic/MessageTexts.h"

// Applies only to an unhandled PeerFile message: its status is replaced by the unread count of the
// stored session. Without a store or a session the status stays as it came.
void TakeStoredUnreadCount(CServerMessage& msg) {
    const CMessageStruct* own = msg.message.get();
    if (!own || own->contentType != ContentType::PeerFile || own->state != MessageState::Unhandled)
        return;
    if (ISessionStore* store = GetSessionStore())
        if (std::shared_ptr<CSessionStruct> session = store->GetSession(own->conversation.bare()))
            msg.status = session->unreadCount;
}

void WorkOutSession(CServerMessage& msg, const std::string& ownBareJid) {
    msg.session = SessionOfMessage(msg, ownBareJid);
}

void SaveMessageAndSession(CDataMgr& store, CServerMessage* msg, const std::string& ownBareJid) {
    if (!msg || !msg->message)
        return;
    msg->message->searchKey = MessageSearchKey(msg->message->contentType, msg->message->content);
    std::shared_ptr<CSessionStruct> session = SessionOfMessage(*msg, ownBareJid);
    // the store may name the conversation of a session without one: the windows get it as worked out
    msg->session = session ? std::make_shared<const CSessionStruct>(*session) : nullptr;
    store.SaveMessageAndSession(msg->message.get(), session.get());
}
