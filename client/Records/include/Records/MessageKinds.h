// What a message's body is, where a message stands and what kind of conversation it belongs to.
// The values are those stored and sent; only the store's and the codec's reading and writing turn
// them into numbers and back.
#pragma once

#include <cstdint>

// What a message's body is (CMessageStruct::contentType, CSessionStruct::contentType).
enum class ContentType : int32_t {
    Unknown = 0,  // not read yet
    Text = 1,     // text with faces, pictures and mentions
    Voice = 2,
    File = 3,  // a file through the file server
    Sms = 4,
    RichText = 5,
    Announcement = 6,
    Application = 15,  // an application and its answer (cards of contacts and rooms)
    Feedback = 16,
    FeedbackReply = 17,
    PeerFile = 64,        // a file offered from peer to peer
    ReliableNotice = 65,  // the notice centre's session
};

// Where a message stands (CMessageStruct::state, CSessionStruct::state).
enum class MessageState : int32_t {
    Unhandled = 0,  // received and not read; a file offer not answered
    Read = 1,       // received and read; a file received (an own one: sent)
    Sending = 2,    // own, not numbered by the server yet (loaded so: failed)
    Sent = 3,       // own, numbered by the server; an SMS delivered
    ReceiveCancelled = 4,
    PeerRefused = 5,
    SendCancelled = 6,
    ReceiveFailed = 7,
    PeerCancelledSend = 8,
    PeerCancelledReceive = 9,
    FileOpenFailed = 10,
    Hidden = 11,  // never shown in a chat page
    PeerWentOffline = 12,
    NotDownloaded = 13,  // a file of another from the history
    SmsQuotaUsedUp = 14,
    NetworkError = 15,
    Recalled = 16,  // the notice the service put in place of a withdrawn message
    Played = 32,    // a voice clip listened to
};

// The kind of a message's conversation (CMessageStruct::msgType, CSessionStruct::msgType), which is
// also the kind of its session and of its chat page.
enum class ConversationKind : int32_t {
    Unknown = 0,  // not known (yet)
    Chat = 1,     // a person, a service account, the assistant, school notices
    Error = 2,
    GroupChat = 4,
    Sms = 64,  // text messages to a person
};
