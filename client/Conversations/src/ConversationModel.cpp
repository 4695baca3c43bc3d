/*
 * Keeps one record per conversation, with a row half and a page half, and beside them the
 * conversation shown and the maps for file transfers. Most setters create the record through At,
 * while reads go through Find and create nothing. Changes of the unread count, the mention label
 * and the conversation shown are stored and then announced; the other setters are silent. Dropping
 * a row or a page resets its half and keeps the record.
 */
#include "Conversations/ConversationModel.h"

#include <algorithm>

namespace {

// A default record supplies the reset values, so DropRow and DropPage follow the defaults in the
// header, such as -1 rather than 0 for no mention label.
const stConversation kNone;

}  // namespace

void CConversationModel::Subscribe(IConversationObserver* observer) {
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CConversationModel::Unsubscribe(IConversationObserver* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void CConversationModel::Announce(const std::string& id, ConversationChange change) {
    // an observer may unsubscribe while it is told
    const std::vector<IConversationObserver*> observers = m_observers;
    // Observers are called from the copy in the order they subscribed, and one removed during the
    // round is passed over.
    for (IConversationObserver* o : observers)
        if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end())
            o->OnConversationChanged(id, change);
}

// The pointer stays good while other conversations are added, since std::map does not move its
// elements and no record is erased here.
const stConversation* CConversationModel::Find(const std::string& id) const {
    auto it = m_conversations.find(id);
    return it == m_conversations.end() ? nullptr : &it->second;
}

void CConversationModel::SetRow(const std::string& id, ConversationKind kind) { At(id).rowKind = kind; }

void CConversationModel::DropRow(const std::string& id) {
    auto it = m_conversations.find(id);
    if (it == m_conversations.end())
        return;
    stConversation& c = it->second;
    // Both flags are read before the reset, because afterwards nothing tells whether there was
    // something to announce. The announcements wait until the whole row is reset.
    const bool hadUnread = c.unread != 0;
    const bool hadLabel = c.mentionLabel >= 0;
    c.rowKind = kNone.rowKind;
    c.unread = kNone.unread;
    // Back at 0, the next numbered message is taken as the preview again, even one older than the
    // text that is kept.
    c.previewSequence = kNone.previewSequence;
    c.previewSender.clear();
    c.time = kNone.time;
    c.mentionAsked = kNone.mentionAsked;
    c.mentionLabel = kNone.mentionLabel;
    if (hadUnread)
        Announce(id, ConversationChange::Unread);
    if (hadLabel)
        Announce(id, ConversationChange::Mention);
}

void CConversationModel::DropAllRows() {
    // The ids are collected first because DropRow calls observers, which may change the map.
    // Records with an unread count but no row are included, so their count leaves TotalUnread too.
    std::vector<std::string> ids;
    for (const auto& [id, c] : m_conversations)
        if (c.rowKind || c.unread != 0)
            ids.push_back(id);
    for (const std::string& id : ids)
        DropRow(id);
}

std::optional<ConversationKind> CConversationModel::RowKind(const std::string& id) const {
    const stConversation* c = Find(id);
    return c ? c->rowKind : kNone.rowKind;
}

// The count is clamped before the comparison, so -3 on a conversation already at 0 announces
// nothing.
void CConversationModel::SetUnread(const std::string& id, int count) {
    const int unread = std::max(count, 0);
    stConversation& c = At(id);
    if (c.unread == unread)
        return;
    c.unread = unread;
    Announce(id, ConversationChange::Unread);
}

int CConversationModel::Unread(const std::string& id) const {
    const stConversation* c = Find(id);
    return c ? c->unread : 0;
}

int CConversationModel::TotalUnread() const {
    int total = 0;
    for (const auto& [id, c] : m_conversations)
        total += c.unread;
    return total;
}

// With 20 taken, 19 and a repeated 20 are refused and 21 is accepted. An unnumbered message is
// accepted without moving the mark, so 20 still guards against older ones. The text itself is set
// apart, by SetPreview.
bool CConversationModel::TakePreviewOf(const std::string& id, int64_t sequence) {
    if (sequence <= 0)
        return true;
    stConversation& c = At(id);
    if (sequence <= c.previewSequence)
        return false;
    c.previewSequence = sequence;
    return true;
}

void CConversationModel::SetPreview(const std::string& id, const std::string& text) {
    stConversation& c = At(id);
    c.preview = text;
    c.hasPreview = true;
}

void CConversationModel::SetPreviewSender(const std::string& id, const std::string& sender) {
    At(id).previewSender = sender;
}

void CConversationModel::SetLastStanzaId(const std::string& id, const std::string& stanzaId) {
    At(id).lastStanzaId = stanzaId;
}

void CConversationModel::SetDraft(const std::string& id, const std::string& draft) { At(id).draft = draft; }

void CConversationModel::SetTime(const std::string& id, int32_t time) { At(id).time = time; }

void CConversationModel::SetMentionAsked(const std::string& id, int64_t sequence) {
    At(id).mentionAsked = sequence;
}

// Works on the number last given to SetMentionAsked, so that call has to come first.
bool CConversationModel::ShowMentionLabel(const std::string& id) {
    stConversation& c = At(id);
    // Going through uint32_t keeps the label from being negative, which would read as no label;
    // 0x100000010 becomes 16.
    const int64_t low = static_cast<uint32_t>(c.mentionAsked);
    // With the label at 12, an asked 15 or 12 leaves it alone, while an asked 9 moves it to 9.
    if (c.mentionLabel >= 0 && c.mentionLabel <= low)
        return false;  // the label names the earliest unread mention
    c.mentionLabel = low;
    Announce(id, ConversationChange::Mention);
    return true;
}

// The given number is cut to 32 bits as the label was, so 0x100000010 removes label 16.
void CConversationModel::HideMentionLabel(const std::string& id, int64_t sequence) {
    auto it = m_conversations.find(id);
    if (it == m_conversations.end() || it->second.mentionLabel < 0 ||
        it->second.mentionLabel != static_cast<uint32_t>(sequence))
        return;
    it->second.mentionLabel = -1;
    Announce(id, ConversationChange::Mention);
}

void CConversationModel::SetPage(const std::string& id, ConversationKind kind) { At(id).pageKind = kind; }

void CConversationModel::DropPage(const std::string& id) {
    // Runs before the lookup, so messages shown for an id without a record go as well. Observers
    // told of the removals still find the page kind set.
    m_pages.DropPage(id);
    auto it = m_conversations.find(id);
    if (it == m_conversations.end())
        return;
    it->second.pageKind = kNone.pageKind;
    it->second.shownSequence = kNone.shownSequence;
    it->second.mentionTip = kNone.mentionTip;
    it->second.mentionJump = kNone.mentionJump;
}

std::optional<ConversationKind> CConversationModel::PageKind(const std::string& id) const {
    const stConversation* c = Find(id);
    return c ? c->pageKind : kNone.pageKind;
}

void CConversationModel::RaiseShownSequence(const std::string& id, int32_t sequence) {
    stConversation& c = At(id);
    if (sequence > c.shownSequence)
        c.shownSequence = sequence;
}

int64_t CConversationModel::ShownSequence(const std::string& id) const {
    const stConversation* c = Find(id);
    return c ? c->shownSequence : kNone.shownSequence;
}

void CConversationModel::SetHistoryAsked(const std::string& id, bool asked) {
    // Clearing the flag of an unknown conversation must not create a record for it.
    if (asked || Find(id))
        At(id).historyAsked = asked;
}

bool CConversationModel::HistoryAsked(const std::string& id) const {
    const stConversation* c = Find(id);
    return c && c->historyAsked;
}

void CConversationModel::SetReportedUnread(const std::string& id, int count) {
    At(id).reportedUnread = count;
}

void CConversationModel::SetMentionTip(const std::string& id, int64_t sequence, int64_t jump) {
    stConversation& c = At(id);
    c.mentionTip = sequence;
    c.mentionJump = jump;
}

// The tip is stored uncut, so both sides are cast here. The test for a negative tip is needed
// because -1 would turn into 4294967295 and could match a real number. The jump target keeps its
// old value.
bool CConversationModel::DropMentionTip(const std::string& id, int64_t sequence) {
    auto it = m_conversations.find(id);
    if (it == m_conversations.end() || it->second.mentionTip < 0 ||
        static_cast<uint32_t>(it->second.mentionTip) != static_cast<uint32_t>(sequence))
        return false;
    it->second.mentionTip = -1;
    return true;
}

void CConversationModel::SetShown(const std::string& id) {
    if (m_shown == id)
        return;
    m_shown = id;
    Announce(id, ConversationChange::Shown);
}

// An entry is made only together with its first message id and dropped whole, so a known sender
// gives at least 1.
int CConversationModel::PendingFileOffers(const std::string& sender) const {
    auto it = m_pendingFileOffers.find(sender);
    return it == m_pendingFileOffers.end() ? -1 : static_cast<int>(it->second.size());
}

void CConversationModel::AddFileOffer(const std::string& sender, const std::string& messageId) {
    if (!sender.empty() && !messageId.empty())
        m_pendingFileOffers[sender].insert(messageId);
}

void CConversationModel::DropFileOffers(const std::string& sender) { m_pendingFileOffers.erase(sender); }

void CConversationModel::SetPeerSendTarget(const std::string& key, const std::string& fullJid) {
    if (!key.empty())
        m_peerSendTargets[key] = fullJid;
}

std::string CConversationModel::PeerSendTarget(const std::string& key) const {
    auto it = m_peerSendTargets.find(key);
    return it == m_peerSendTargets.end() ? std::string() : it->second;
}

void CConversationModel::DropPeerSendTarget(const std::string& key) { m_peerSendTargets.erase(key); }

// Sending a and then b for one user returns true and then false, and both paths wait together. The
// conversation of the latest call applies to all of them.
bool CConversationModel::AddPendingFileSend(const std::string& user, const std::string& conversation,
                                            const std::string& path) {
    auto [it, first] = m_pendingFileSends.try_emplace(user);
    it->second.conversation = conversation;
    it->second.paths.push_back(path);
    return first;
}

CConversationModel::PendingFileSends CConversationModel::TakePendingFileSends(const std::string& user) {
    auto it = m_pendingFileSends.find(user);
    if (it == m_pendingFileSends.end())
        return {};
    // Moved out before the erase destroys the entry. A second take returns an empty result, and
    // the next add counts as the first again.
    PendingFileSends sends = std::move(it->second);
    m_pendingFileSends.erase(it);
    return sends;
}
