// The session list's decisions that need no window: badge texts, preview markup, the order of
// loaded sessions, which records the list shows and when one alerts. Any thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Records/RoomRecords.h"
#include "Records/SessionStruct.h"
#include "Records/MessageKinds.h"

// The draft marker and the SMS marker of the preview label's markup.
inline constexpr char kDraftMarker[] = "{c #FF0000}[草稿]{/c}";
inline constexpr char kSmsMarker[] = "{c #50D2B4}[短信]{/c}";
inline constexpr char kLoadingName[] = "名称加载中...";

// The number a badge shows for an exact count: 0 for negative counts, at most 99.
unsigned ShownUnreadCount(int count);
// The text minus its line feeds.
std::string WithoutLineFeeds(const std::string& text);
// The markup of a draft preview: the draft marker, the SMS marker for content type 4, then the
// draft text escaped and without line feeds (only the markers are markup).
std::string DraftPreviewMarkup(const std::string& draft, ContentType contentType);

// The session ids of loaded records in list order: pinned ones (weight >= 1) first, then the
// others, each without repeats and in the order given.
struct stSessionOrder {
    std::vector<std::string> pinned;
    std::vector<std::string> unpinned;
};
stSessionOrder SplitSessionOrder(const SessionList& records);

// Where an unpinned session goes among the unpinned ones: the index before the first whose stored
// time is above 0 and older than its own, else the last index. times[i] is the stored time of the
// element at index i (the unpinned block starts at firstUnpinned; the session itself is still in
// the list at its own index).
int UnpinTargetIndex(const std::vector<int64_t>& times, int firstUnpinned, int64_t ownTime);

// Whether a stored message's session record reaches the list: not an offline file's (content type
// 64) in the states 5, 6, 8, 9 and 12.
bool ShowsInSessionList(ContentType contentType, MessageState state);

// Whether a session record asks for the tray's blinking and the sound, before the room's notice mode
// and the user's phone are looked at: unread messages of another conversation not read elsewhere
// (state 3), the own conversation while the window is hidden, else the sender's waiting file offers
// (pendingOffers; -1: none known).
bool WantsAlert(const CSessionStruct& session, bool isSelf, bool windowVisible, int pendingOffers);
// The user's phone shows the message itself: a phone resource in front (0 or 1), or one in the
// background (4) while the computer is away (2). ownResources: resource -> presence page.
bool PhoneShowsIt(const std::map<std::string, int>& ownResources);

// Whether a session's row shows the presence of its person: a chat or SMS conversation (kind 1 or
// 64) with a person, not the assistant, a service account, a school's notices or the notice centre.
bool ShowsPersonPresence(const std::string& sessionId, ConversationKind kind);

// A room session showing this picture keeps it.
inline constexpr char kMeetingIcon[] = "meetingicon.png";
// A room session row after a room list: dropped when the room is gone, else its name, avatar
// (empty: kept) and reminder page ("MsgItemPresTab": 0 on, 5 off).
struct stRoomSessionRow {
    bool drop = false;
    std::string name;
    std::string avatar;
    int presencePage = 0;
};
stRoomSessionRow RoomSessionRowOf(const stMUCRoomInfo* room, const std::string& shownAvatar,
                                  const std::string& roomAvatarAttr);
