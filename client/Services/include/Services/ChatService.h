// Chat messages as the chat pages send, show and page through them. UI thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Records/MessageStruct.h"
#include "Records/SelectorRecords.h"
#include "Services/PresenceStatus.h"

struct stMsgToSend;

// The user's answer to an application card: kind 1 an organisation membership, 2 a friend
// request, 3 a group invitation (with its room, invited, room manager and inviting JIDs), 4 a school
// request, 5 a class request.
struct stApplicationAnswer {
    int kind = 0;
    bool accept = false;
    std::string thread;
    std::string roomJid, invitedJid, manager, inviterJid;
};

class IChatService {
public:
    virtual ~IChatService() = default;
    // Sends a message composed in the input box to a person or a room (bare JID).
    virtual void SendChatMessage(stMsgToSend& msg, const std::string& to) = 0;
    // Sends an SMS text; type is the chat page's SMS kind.
    virtual void SendSmsMessage(const std::string& text, const std::string& to, ConversationKind type) = 0;
    // Stops a file message being received (declined) or sent (cancelled).
    virtual void DeclineFileMessage(const std::string& messageId) = 0;
    virtual void CancelFileMessage(const std::string& messageId) = 0;
    // Fetches the file of a received file message from the file server into target (a file of
    // that name there already: "(n)" before the extension); its end reaches the main window (0x9018).
    virtual void DownloadOfflineFile(const std::string& messageId, const std::string& target) = 0;
    // Sends a local file to a person or a room (bare JID) through the file server; kind is the
    // chat page's. The file message arrives like any sent message once it is uploaded.
    virtual void SendOfflineFile(const std::string& path, const std::string& to, ConversationKind kind) = 0;
    // Whether files can go peer to peer now: the service named its stream proxy.
    virtual bool CanSendPeerFiles() = 0;
    // Offers a local file peer to peer to the person (bare JID) at the resource PickOnlineResource
    // chooses of the presence: the transfer id, or "__filesending" (the path is being sent),
    // "__fileOccupied" (another program holds it), "" (nothing offered); *to gets the full JID.
    virtual std::string SendPeerFile(const std::string& path, const std::string& bareJid,
                                     const PresenceMap& presence, std::string* to) = 0;
    // Stops a peer-to-peer send at the full JID it went to; switchToOffline: it goes offline instead.
    virtual void CancelPeerFile(const std::string& fullJid, const std::string& transferId,
                                bool switchToOffline) = 0;
    // Stops the offline send of a local file (its upload, or its wait for one).
    virtual void CancelOfflineFile(const std::string& path) = 0;
    // Sends a file that is on a server already (a cloud document's link) as a file message.
    virtual void SendFileLink(const std::string& url, const std::string& fileName, int64_t size,
                              const std::string& to, ConversationKind kind) = 0;
    // The messages whose sending a page waits on: sent again by ResendPending.
    virtual void AddPendingSend(const std::string& messageId) = 0;
    virtual void ForgetPendingSend(const std::string& messageId) = 0;
    virtual void ResendPending() = 0;
    // Sends a failed own message again; false when the store has no failed message of that id.
    virtual bool ResendMessage(const std::string& messageId) = 0;
    // Removes the signed-in account's message of the conversation from the store; false when none.
    virtual bool DeleteMessage(const std::string& conversation, const std::string& messageId) = 0;
    // Stores the voice message as listened to (state 32); false when the store has no such message.
    virtual bool MarkVoicePlayed(const std::string& messageId) = 0;
    // Asks the service to recall a sent message (sender and receiver as full or bare JIDs).
    virtual void RecallMessage(const std::string& messageId, const std::string& senderJid,
                               const std::string& receiverJid) = 0;
    // A page of the conversation's stored messages (oldest first); *sequence is the page's lowest
    // sequence; query: ask the service's history when the store has too few.
    virtual MessageList LoadMessagePage(const std::string& jid, int offset, int count, int* sequence,
                                        bool query) = 0;
    // The stored messages just older than the sequence, newest first (at most count, a run without
    // gaps); what the store lacks of the run is asked of the service's history (posted as 0x901C,
    // scene 0) and *asked says so.
    virtual MessageList LoadOlderMessages(const std::string& jid, int64_t topSequence, int count,
                                          bool* asked) = 0;
    // Asks the service's history for count messages of the conversation up to the sequence; the
    // list is posted to the main window as 0x901C with the scene as its lParam.
    virtual void QueryHistory(const std::string& jid, int64_t sequence, int32_t count, int scene) = 0;
    // The stored message of the conversation with the sequence; null when none.
    virtual std::unique_ptr<CMessageStruct> FindStoredMessage(const std::string& jid, int64_t sequence) = 0;
    // Sent by the signed-in account (any of its resources).
    virtual bool IsFromSelf(const CMessageStruct& msg) = 0;
    // The one-line preview of the message's body.
    virtual std::string MessagePreviewText(const CMessageStruct& msg) = 0;
    // The state of a file message as the chat window words it; "" for states without a text.
    virtual std::string FileStatusText(const CMessageStruct& msg) = 0;
    // The history calendar's days: records of the conversation per day of the month (day number ->
    // count) from the first day up to the next month's first day ("%d-%d-%d"), with the history
    // page's record filter and search text.
    // The page as a rich-text message (content type 5) to a person or room of that contact kind.
    virtual void SendPageMessage(const std::string& to, int kind, const stShareInfo& page) = 0;
    // A rich-text body (its XML, as a card holds it) sent on unchanged, like a page.
    virtual void SendRichTextBody(const std::string& to, int kind, const std::string& bodyXml) = 0;
    virtual std::map<int, int> MessageCountsByDay(const std::string& conversation, const std::string& from,
                                                  const std::string& to, int filter,
                                                  const std::string& search) = 0;
    // A page of the history panel: page 0 holds the newest pageSize stored messages of the
    // conversation of that category (-1 all) holding the keyword ("" any); the page's messages
    // oldest first, *pageCount the number of pages.
    virtual MessageList SearchMessages(const std::string& conversation, int page, int pageSize,
                                       int* pageCount, int category, const std::string& keyword) = 0;
    // The page (as SearchMessages counts them) holding the first message from the date's start
    // ("%d-%d-%d"); negative without one.
    virtual int GetHistoryPageOfDate(const std::string& conversation, const std::string& date, int pageSize,
                                     int category) = 0;
    // Sends the answer to an application; a kind not named there sends nothing.
    virtual void AnswerApplication(const stApplicationAnswer& answer) = 0;
};
