#include "Logic/SaveMessage.h"

#include "Data/DataMgr.h"
#include "Data/SessionStore.h"
#include "Logic/MessageTexts.h"

void TakeStoredUnreadCount(CServerMessage& msg) {
    const CMessageStruct* own = msg.message.get();
    if (!own || own->contentType != 64 || own->state != 0)
        return;
    if (ISessionStore* store = GetSessionStore())
        if (std::shared_ptr<CSessionStruct> session = store->GetSession(own->conversation.bare()))
            msg.status = session->unreadCount;
}

void SaveMessageAndSession(CDataMgr& store, const CServerMessage* msg, const std::string& ownBareJid) {
    if (!msg || !msg->message)
        return;
    msg->message->searchKey = MessageSearchKey(msg->message->contentType, msg->message->content);
    std::shared_ptr<CSessionStruct> session = msg->ToSession(ownBareJid);
    store.SaveMessageAndSession(msg->message.get(), session.get());
}
