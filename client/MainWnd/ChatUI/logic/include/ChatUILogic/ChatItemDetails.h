// What the chat pages' message elements need beyond what they paint, per message id: the content
// forwarding sends, a voice clip's file and length, where a file message's file is on this
// computer, a card's target and source picture, an application's answer fields. The elements name
// only their message id; the clicks look the rest up here. UI thread only.
#pragma once

#include <map>
#include <string>

// What a card's details button opens.
enum class CardTarget {
    None,
    Link,  // its web address
    Room,  // the room it invites to (its details window)
};

struct stChatItemDetail {
    std::string forwarded;  // what forwarding the message sends ("": it is not forwarded)
    std::string voicePath;  // the voice clip on this computer ("" until it is downloaded)
    int voiceSeconds = 0;
    std::string filePath;   // the file of a file message on this computer ("open")
    std::string sourceUrl;  // the address of a card's source picture still being downloaded
    CardTarget card = CardTarget::None;
    std::string cardTarget;  // the card's web address or room JID
    // an application's: the thread and kind its answer names, the room, applicant, manager and
    // inviter of a room application
    std::string applyThread;
    int applyKind = 0;
    std::string applyRoom, applyJid, applyManager, applyInviter;
};

class CChatItemDetails {
public:
    // The message's entry, made empty when it has none.
    stChatItemDetail& Of(const std::string& messageId) { return m_items[messageId]; }
    // The message's entry, or null.
    const stChatItemDetail* Find(const std::string& messageId) const;
    // The message no longer shows.
    void Forget(const std::string& messageId) { m_items.erase(messageId); }

private:
    std::map<std::string, stChatItemDetail> m_items;
};
