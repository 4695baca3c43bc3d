/*
 * Works out the session list's decisions from the arguments alone and keeps nothing between calls,
 * so the functions can be called in any order. The list control passes in values read from its
 * rows and services, then carries out the result itself by moving rows, setting texts or choosing
 * a presence page.
 */
#include "SessionListLogic/SessionListRules.h"

#include <set>

#include "Common/ClientText.h"

unsigned ShownUnreadCount(int count) {
    // Negative counts are caught before the cast: -1 turned into unsigned would be huge and show
    // as 99.
    const unsigned tag = count < 0 ? 0u : static_cast<unsigned>(count);
    return tag >= 99u ? 99u : tag;
}

std::string WithoutLineFeeds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\n')
            out += c;
    return out;
}

std::string DraftPreviewMarkup(const std::string& draft, ContentType contentType) {
    std::string text = kDraftMarker;
    if (contentType == ContentType::Sms)
        text += kSmsMarker;
    // Only the draft is escaped, after its line feeds are gone; the markers are joined as they
    // are, or they would show as text.
    return text + EscapeMarkup(WithoutLineFeeds(draft));
}

stSessionOrder SplitSessionOrder(const SessionList& records) {
    stSessionOrder order;
    // Two separate sets: an id with both a pinned and an unpinned record lands in both vectors,
    // and the caller has to settle that.
    std::set<std::string> pinnedSeen, unpinnedSeen;
    for (const auto& r : records) {
        if (!r)
            continue;
        const std::string& id = r->conversation.bare();
        if (r->weight >= 1) {
            if (pinnedSeen.insert(id).second)
                order.pinned.push_back(id);
        } else if (unpinnedSeen.insert(id).second) {
            order.unpinned.push_back(id);
        }
    }
    return order;
}

int UnpinTargetIndex(const std::vector<int64_t>& times, int firstUnpinned, int64_t ownTime) {
    const int count = static_cast<int>(times.size());
    // The session still sits above this block, so taking it out shifts the others up by one, hence
    // i - 1. An equal time does not stop the search.
    for (int i = firstUnpinned; i < count; ++i)
        if (times[i] > 0 && times[i] < ownTime)
            return i - 1;
    return count - 1;
}

bool ShowsInSessionList(ContentType contentType, MessageState state) {
    return !(contentType == ContentType::PeerFile &&
             (state == MessageState::PeerRefused || state == MessageState::SendCancelled ||
              state == MessageState::PeerCancelledSend || state == MessageState::PeerCancelledReceive ||
              state == MessageState::PeerWentOffline));
}

bool WantsAlert(const CSessionStruct& session, bool isSelf, bool windowVisible, int pendingOffers) {
    if (session.state != MessageState::Sent && session.unreadCount > 0 && !isSelf)
        return true;
    if (isSelf && !windowVisible)
        return true;
    return pendingOffers > 0;
}

bool PhoneShowsIt(const std::map<std::string, int>& ownResources) {
    // A resource that is not in the map reads as -1, which matches none of the pages tested below.
    auto at = [&](const char* resource) {
        auto it = ownResources.find(resource);
        return it == ownResources.end() ? -1 : it->second;
    };
    for (const char* phone : {"android", "iOS"})
        if (at(phone) == 0 || at(phone) == 1)
            return true;
    return (at("android") == 4 || at("iOS") == 4) && at("pc_win") == 2;
}

bool ShowsPersonPresence(const std::string& sessionId, ConversationKind kind) {
    if (kind != ConversationKind::Chat && kind != ConversationKind::Sms)
        return false;
    for (const char* other : {"service.", "schnotice", "relnotice."})
        if (sessionId.find(other) != std::string::npos)
            return false;
    return sessionId != "sec.z";
}

stRoomSessionRow RoomSessionRowOf(const stMUCRoomInfo* room, const std::string& shownAvatar,
                                  const std::string& roomAvatarAttr) {
    stRoomSessionRow row;
    if (!room) {
        row.drop = true;
        return row;
    }
    row.name = room->subject;
    // When the meeting icon is showing, the avatar stays empty, which tells the caller to leave
    // the picture alone.
    if (shownAvatar != kMeetingIcon)
        row.avatar = roomAvatarAttr;
    row.presencePage = room->noticemode != 0 ? 0 : 5;
    return row;
}
