/*
 * Derives from a session id and a conversation kind which skin a chat page loads and which of its
 * parts are shown, hidden or left alone. ChatPageSetupOf first sets what both layouts share, then
 * returns early for pages that are not a person's. ShowsReliableNoticeButton is a separate
 * decision, taken from the organisation of a room.
 */
#include "ChatUILogic/ChatPageSetup.h"

#include <algorithm>

#include "Records/MessageKinds.h"

namespace {

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string ServerOf(const std::string& jid) {
    const size_t at = jid.find('@');
    return at == std::string::npos ? jid : jid.substr(at + 1);
}

}  // namespace

stChatPageSetup ChatPageSetupOf(const std::string& sessionId, ConversationKind kind) {
    stChatPageSetup setup;
    setup.person = kind == ConversationKind::Chat || kind == ConversationKind::Sms;
    setup.skin = setup.person ? "skin\\personchatLayout.xml" : "skin\\groupchatLayout.xml";
    // Set before the early return, so a group page with such an id gets the helper header as well.
    setup.helperHeader = Has(sessionId, "sec.") || Has(sessionId, "schnotice");
    setup.askProfile = kind == ConversationKind::Sms;
    setup.room = kind == ConversationKind::GroupChat;
    // feedback has three values: false here, true for "sec.z", and unset for other persons, which
    // leaves the control as it is.
    if (!setup.person) {
        setup.feedback = false;
        return setup;
    }
    setup.hideReliableNotice = true;
    if (sessionId == "sec.z")
        setup.feedback = true;
    setup.hideSendFile = sessionId == "sec.z" || Has(sessionId, "service.") || Has(sessionId, "sec.") ||
                         Has(sessionId, "schnotice");
    setup.smsInput = kind == ConversationKind::Sms;
    setup.hideInputTabs = ServerOf(sessionId) == "schnotice.z";
    return setup;
}

bool ShowsReliableNoticeButton(const std::optional<std::string>& roomOrgId,
                               const std::vector<std::string>& noticeOrgIds) {
    // An empty organisation id is refused even if the list holds an empty entry.
    return roomOrgId && !roomOrgId->empty() &&
           std::find(noticeOrgIds.begin(), noticeOrgIds.end(), *roomOrgId) != noticeOrgIds.end();
}
