// The numbers a message and a session record carry for what their body is, where a message stands
// and what kind of conversation it belongs to. The values are those stored and sent, so the
// enums are unscoped over int32_t and compare with the records' fields as they are.
#pragma once

#include <cstdint>

// What a message's body is (CMessageStruct::contentType, CSessionStruct::contentType).
enum ContentType : int32_t {
    kContentText = 1,  // text with faces, pictures and mentions
    kContentVoice = 2,
    kContentFile = 3,  // a file through the file server
    kContentSms = 4,
    kContentRichText = 5,
    kContentAnnouncement = 6,
    kContentApplication = 15,  // an application and its answer (cards of contacts and rooms)
    kContentFeedback = 16,
    kContentFeedbackReply = 17,
    kContentPeerFile = 64,        // a file offered from peer to peer
    kContentReliableNotice = 65,  // the notice centre's session
};

// Where a message stands (CMessageStruct::state, CSessionStruct::state).
enum MessageState : int32_t {
    kStateUnhandled = 0,  // received and not read; a file offer not answered
    kStateRead = 1,       // received and read; a file received (an own one: sent)
    kStateSending = 2,    // own, not numbered by the server yet (loaded so: failed)
    kStateSent = 3,       // own, numbered by the server; an SMS delivered
    kStateReceiveCancelled = 4,
    kStatePeerRefused = 5,
    kStateSendCancelled = 6,
    kStateReceiveFailed = 7,
    kStatePeerCancelledSend = 8,
    kStatePeerCancelledReceive = 9,
    kStateFileOpenFailed = 10,
    kStateHidden = 11,  // never shown in a chat page
    kStatePeerWentOffline = 12,
    kStateNotDownloaded = 13,  // a file of another from the history
    kStateSmsQuotaUsedUp = 14,
    kStateNetworkError = 15,
    kStateRecalled = 16,  // the notice the service put in place of a withdrawn message
    kStatePlayed = 32,    // a voice clip listened to
};

// The kind of a message's conversation (CMessageStruct::msgType, CSessionStruct::msgType), which is
// also the kind of its session and of its chat page.
enum ConversationKind : int32_t {
    kKindChat = 1,  // a person, a service account, the assistant, school notices
    kKindError = 2,
    kKindGroupChat = 4,
    kKindSms = 64,  // text messages to a person
};
