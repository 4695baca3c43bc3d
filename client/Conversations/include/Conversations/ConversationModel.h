// The conversations of the main window: what the session list's rows and the chat pages show of
// each, and which one is shown. The chat slot and the session list read and change this one
// model; whoever shows a part of a conversation subscribes and is told what changed. UI thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Conversations/ChatPageModel.h"

// What of a conversation changed.
enum class ConversationChange {
    Unread,   // the row's unread count
    Mention,  // the row's mention label: shown or gone
    Shown,    // the conversation shown changed (the id is the new one, "" for none)
};

struct stConversation {
    // The session list's row; no rowKind: no row.
    std::optional<ConversationKind> rowKind;
    int unread = 0;               // the count the row's badge stands for (exact, never negative)
    int64_t previewSequence = 0;  // the sequence of the message the preview shows (0: none yet)
    std::string preview;          // the last message's preview, kept while a draft shows
    bool hasPreview = false;      // a preview was kept (SetPreview)
    std::string previewSender;    // a room's or the notice centre's: the sender it names (bare JID)
    std::string lastStanzaId;     // the message of the last session record
    std::string draft;            // the stored draft the row showed, put back once into the page
    int32_t time = 0;             // the last message's time
    int64_t mentionAsked = 0;     // the sequence of the newest mention reported
    int64_t mentionLabel = -1;    // the sequence the shown mention label names (-1: no label)
    // The chat page; no pageKind: no page.
    std::optional<ConversationKind> pageKind;  // the kind the page was opened with
    int64_t shownSequence = 0;                 // the highest sequence the page has shown (never lowered)
    bool historyAsked = false;                 // a range was asked and its answer has not come
    int reportedUnread = 0;                    // the unread count the last session record reported
    int64_t mentionTip = -1;                   // the mention the page's tip names (-1: no tip)
    int64_t mentionJump = -1;                  // where the tip's button jumps (-1: the newest)
};

class IConversationObserver {
public:
    virtual ~IConversationObserver() = default;
    virtual void OnConversationChanged(const std::string& id, ConversationChange change) = 0;
};

class CConversationModel {
public:
    // Observers are told of changes until they unsubscribe (in the order they subscribed).
    void Subscribe(IConversationObserver* observer);
    void Unsubscribe(IConversationObserver* observer);

    // The conversation of the id (a bare JID), or null when nothing is known of it.
    const stConversation* Find(const std::string& id) const;

    // The row: made with its kind, gone with the row (its preview, draft and stanza id stay).
    void SetRow(const std::string& id, ConversationKind kind);
    void DropRow(const std::string& id);
    void DropAllRows();
    std::optional<ConversationKind> RowKind(const std::string& id) const;

    // Unread counts (negative counts are 0); announced when they change.
    void SetUnread(const std::string& id, int count);
    int Unread(const std::string& id) const;
    int TotalUnread() const;

    // Whether a preview of the message of sequence shows: one not numbered (0 or less) always,
    // else only one newer than the shown preview's, which it then becomes.
    bool TakePreviewOf(const std::string& id, int64_t sequence);
    void SetPreview(const std::string& id, const std::string& text);
    void SetPreviewSender(const std::string& id, const std::string& sender);
    void SetLastStanzaId(const std::string& id, const std::string& stanzaId);
    void SetDraft(const std::string& id, const std::string& draft);
    void SetTime(const std::string& id, int32_t time);

    // The newest mention reported for the row.
    void SetMentionAsked(const std::string& id, int64_t sequence);
    // The label names the asked mention unless it shows an earlier one (compared as the service's
    // 32-bit numbers); true when it does now. Announced.
    bool ShowMentionLabel(const std::string& id);
    // The label goes when it names the mention of sequence (a recalled message). Announced.
    void HideMentionLabel(const std::string& id, int64_t sequence);

    // The page: opened with its kind, gone with the page (its history ask and reported count stay;
    // its shown messages go).
    void SetPage(const std::string& id, ConversationKind kind);
    void DropPage(const std::string& id);
    std::optional<ConversationKind> PageKind(const std::string& id) const;
    // The highest sequence shown in the page becomes sequence when that is larger (as a 32-bit
    // number, as the service numbers them).
    void RaiseShownSequence(const std::string& id, int32_t sequence);
    int64_t ShownSequence(const std::string& id) const;
    void SetHistoryAsked(const std::string& id, bool asked);
    bool HistoryAsked(const std::string& id) const;
    void SetReportedUnread(const std::string& id, int count);
    // The page's mention tip: the mention it names and where it jumps; -1 for none.
    void SetMentionTip(const std::string& id, int64_t sequence, int64_t jump);
    // The tip goes when it names the mention of sequence; true when it did.
    bool DropMentionTip(const std::string& id, int64_t sequence);

    // The messages the open pages show; the highest shown sequence (the newer edge) and the
    // history ask in flight are the conversation's, above.
    CChatPageModel& Pages() { return m_pages; }
    const CChatPageModel& Pages() const { return m_pages; }

    // The conversation shown in the chat pages ("" none). Announced when it changes.
    void SetShown(const std::string& id);
    const std::string& Shown() const { return m_shown; }

    // File offers waiting from a sender (bare JID); -1 when none is known.
    int PendingFileOffers(const std::string& sender) const;
    // An online file offer (its message id) from the sender arrived unwatched; each counts once.
    void AddFileOffer(const std::string& sender, const std::string& messageId);
    // The sender's offers were seen: none is known any more.
    void DropFileOffers(const std::string& sender);

    // The full JID a peer-to-peer send (its row's key) went to; "" when none is known.
    void SetPeerSendTarget(const std::string& key, const std::string& fullJid);
    std::string PeerSendTarget(const std::string& key) const;
    void DropPeerSendTarget(const std::string& key);
    // Files waiting for a person's presence (user name) before they go to his conversation (bare
    // JID); true for the first one (his presence is then asked). Taken once his presence arrives.
    struct PendingFileSends {
        std::string conversation;
        std::vector<std::string> paths;
    };
    bool AddPendingFileSend(const std::string& user, const std::string& conversation,
                            const std::string& path);
    PendingFileSends TakePendingFileSends(const std::string& user);

private:
    stConversation& At(const std::string& id) { return m_conversations[id]; }
    void Announce(const std::string& id, ConversationChange change);

    std::map<std::string, stConversation> m_conversations;
    std::map<std::string, std::set<std::string>> m_pendingFileOffers;  // sender bare JID -> message ids
    std::map<std::string, std::string> m_peerSendTargets;              // row key -> full JID
    std::map<std::string, PendingFileSends> m_pendingFileSends;        // by user name
    CChatPageModel m_pages;
    std::string m_shown;
    std::vector<IConversationObserver*> m_observers;
};
