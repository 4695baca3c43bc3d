// What the open chat pages show: per conversation (its bare JID) the messages in their order, each
// with its stanza id, sequence, time, state, content type and send state, and the page's SMS note.
// The chat pages' logic changes it; the page that paints it subscribes and is told, by message
// id, what was inserted, updated or removed. UI thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Records/MessageKinds.h"

// The send-state mark of an own message.
enum class SendState {
    None,     // no mark: delivered, or not the user's own
    Waiting,  // just sent; the mark shows sending if no echo comes soon
    Sending,  // still no echo
    Failed,   // no echo in time, or loaded unsent from the store
};

// The page of the send-state mark that shows the state (0 none, 1 sending, 2 failed).
int SendMarkPage(SendState state);

enum class MessageChange { Inserted, Updated, Removed };

struct stShownMessage {
    std::string id;        // the stanza id
    int64_t sequence = 0;  // the service's number, 0 before it gave one
    int64_t time = 0;      // the message's time
    MessageState state = MessageState::Unhandled;
    ContentType kind = ContentType::Text;
    SendState send = SendState::None;
    bool own = false;  // the user sent it
};

// Where a message goes among those shown.
enum class ShowAt {
    Bottom,  // below the newest
    Top,     // above the oldest
};

// The note under an SMS page's input.
enum class SmsNoteShown {
    None,
    NoAnswer,     // the SMS got no answer in time
    QuotaUsedUp,  // the free SMS of the day are used up
};

class IChatPageObserver {
public:
    virtual ~IChatPageObserver() = default;
    virtual void OnShownMessageChanged(const std::string& conversation, const std::string& messageId,
                                       MessageChange change) = 0;
};

class CChatPageModel {
public:
    // Observers are told of changes until they unsubscribe (in the order they subscribed).
    void Subscribe(IChatPageObserver* observer);
    void Unsubscribe(IChatPageObserver* observer);

    // Shows a message at the bottom or the top; one whose id is shown already is updated where it
    // stands (a recalled message built anew). Its index among those shown.
    size_t Show(const std::string& conversation, const stShownMessage& message, ShowAt at);
    // Shows a message before the one shown at index (after the last one when index is past it).
    size_t ShowBefore(const std::string& conversation, const stShownMessage& message, size_t index);
    void Remove(const std::string& conversation, const std::string& messageId);
    // Every message of the page goes (the page is emptied or closed).
    void Clear(const std::string& conversation);

    const std::vector<stShownMessage>& Messages(const std::string& conversation) const;
    const stShownMessage* Find(const std::string& conversation, const std::string& messageId) const;
    // The message of the id on any page, with the page's conversation; null when none shows it.
    const stShownMessage* FindAnywhere(const std::string& messageId, std::string* conversation) const;
    // The message whose sequence is sequence (compared as the service's 32-bit numbers), or null.
    const stShownMessage* FindSequence(const std::string& conversation, int32_t sequence) const;

    // The older edge: the sequence of the first shown message the service numbered (as a 32-bit
    // number, above 0), 0 when none. Above 1 the service has older ones.
    int32_t OldestSequence(const std::string& conversation) const;
    // The service numbered the message (the low 32 bits of its sequence are not 0).
    bool Delivered(const std::string& conversation, const std::string& messageId) const;
    // A delivered message neither sending nor failed: the service may withdraw it.
    bool Recallable(const std::string& conversation, const std::string& messageId) const;

    // The own message's echo came: numbered, with the service's time, no mark. The state it had.
    SendState MarkSent(const std::string& conversation, const std::string& messageId, int64_t sequence,
                       int64_t time);
    void SetSendState(const std::string& conversation, const std::string& messageId, SendState state);
    // The send wait of a message ended without its echo: waiting becomes sending, sending failed.
    // The state it has now (None for a message not shown).
    SendState AdvanceSend(const std::string& conversation, const std::string& messageId);
    SendState SendStateOf(const std::string& conversation, const std::string& messageId) const;

    // The SMS page's note: a text was sent (the note hides until its answer); no answer came or the
    // quota is used up (the note shows; the text sent is what the input gets back); it was
    // delivered (the note hides, unless it tells of the quota, even hidden; true when it hid).
    // SmsNote: what the note shows, None while hidden.
    void SmsSent(const std::string& conversation, const std::string& text);
    std::string SmsNoAnswer(const std::string& conversation);
    std::string SmsQuotaUsedUp(const std::string& conversation);
    bool SmsDelivered(const std::string& conversation);
    SmsNoteShown SmsNote(const std::string& conversation) const;

    // The page went: its messages and its note are forgotten (told as removed).
    void DropPage(const std::string& conversation);

private:
    struct stPage {
        std::vector<stShownMessage> messages;
        SmsNoteShown note = SmsNoteShown::None;  // what the note tells, shown or not
        bool noteShown = false;
        std::string smsText;
    };
    stShownMessage* At(const std::string& conversation, const std::string& messageId);
    size_t Place(const std::string& conversation, const stShownMessage& message, size_t index);
    void Announce(const std::string& conversation, const std::string& messageId, MessageChange change);

    std::map<std::string, stPage> m_pages;
    std::vector<IChatPageObserver*> m_observers;
};
