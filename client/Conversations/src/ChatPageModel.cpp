/*
 * Keeps for each conversation the ordered messages its page shows and the state of its SMS note.
 * New and rebuilt messages pass through Place, which uses At to decide between updating in place
 * and inserting. The message methods store their change first and call Announce after it, so an
 * observer that reads the model sees the new state. The SMS methods tell observers nothing; their
 * callers use the return values and SmsNote. Sequences are stored in 64 bits but tested by their
 * low 32 bits.
 */
#include "Conversations/ChatPageModel.h"

#include <algorithm>

namespace {

// Messages returns a reference, so a conversation without a page needs an empty list that outlives
// the call.
const std::vector<stShownMessage> kNoMessages;

// 0x100000010 becomes 16, and 0xFFFFFFFF becomes -1: not zero, so Delivered accepts it, but not
// above zero, so OldestSequence skips it.
int32_t Low32(int64_t sequence) { return static_cast<int32_t>(static_cast<uint32_t>(sequence)); }

}  // namespace

// Waiting shares page 0 with None, so a message shows no sending mark until AdvanceSend moves it
// on.
int SendMarkPage(SendState state) {
    switch (state) {
    case SendState::Sending: return 1;
    case SendState::Failed: return 2;
    case SendState::None:
    case SendState::Waiting: break;
    }
    return 0;
}

void CChatPageModel::Subscribe(IChatPageObserver* observer) {
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CChatPageModel::Unsubscribe(IChatPageObserver* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void CChatPageModel::Announce(const std::string& conversation, const std::string& messageId,
                              MessageChange change) {
    // an observer may unsubscribe while it is told
    const std::vector<IChatPageObserver*> observers = m_observers;
    // The loop runs over the copy because a callback may change m_observers. The search skips an
    // observer that an earlier one has unsubscribed; one added meanwhile is told from the next
    // change on.
    for (IChatPageObserver* o : observers)
        if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end())
            o->OnShownMessageChanged(conversation, messageId, change);
}

// The pointer goes into the page's vector, so an insert or erase there can invalidate it. An empty
// id matches nothing, so Place inserts a message without an id every time.
stShownMessage* CChatPageModel::At(const std::string& conversation, const std::string& messageId) {
    auto page = m_pages.find(conversation);
    if (page == m_pages.end() || messageId.empty())
        return nullptr;
    for (stShownMessage& m : page->second.messages)
        if (m.id == messageId)
            return &m;
    return nullptr;
}

// The index counts only for a message whose id is not on the page yet. The result is where the
// message stands, which for a repeat is its old place.
size_t CChatPageModel::Place(const std::string& conversation, const stShownMessage& message, size_t index) {
    std::vector<stShownMessage>& messages = m_pages[conversation].messages;
    if (stShownMessage* shown = At(conversation, message.id)) {
        // the same message again (built anew): it keeps its place
        *shown = message;
        Announce(conversation, message.id, MessageChange::Updated);
        return static_cast<size_t>(shown - messages.data());
    }
    // An index past the end means the end: 99 on a page of 8 messages inserts at 8.
    index = std::min(index, messages.size());
    messages.insert(messages.begin() + static_cast<std::ptrdiff_t>(index), message);
    Announce(conversation, message.id, MessageChange::Inserted);
    return index;
}

size_t CChatPageModel::Show(const std::string& conversation, const stShownMessage& message, ShowAt at) {
    return Place(conversation, message, at == ShowAt::Top ? 0 : m_pages[conversation].messages.size());
}

size_t CChatPageModel::ShowBefore(const std::string& conversation, const stShownMessage& message,
                                  size_t index) {
    return Place(conversation, message, index);
}

void CChatPageModel::Remove(const std::string& conversation, const std::string& messageId) {
    auto page = m_pages.find(conversation);
    if (page == m_pages.end())
        return;
    std::vector<stShownMessage>& messages = page->second.messages;
    auto it = std::find_if(messages.begin(), messages.end(),
                           [&](const stShownMessage& m) { return m.id == messageId; });
    if (it == messages.end())
        return;
    messages.erase(it);
    Announce(conversation, messageId, MessageChange::Removed);
}

void CChatPageModel::Clear(const std::string& conversation) {
    auto page = m_pages.find(conversation);
    if (page == m_pages.end())
        return;
    std::vector<stShownMessage> gone;
    // The list is emptied before anyone is told, so observers find the page already empty and the
    // loop walks a vector they cannot reach. The SMS note and text stay.
    gone.swap(page->second.messages);
    for (const stShownMessage& m : gone)
        Announce(conversation, m.id, MessageChange::Removed);
}

// Clear has to come first, as erasing the page alone would tell no observer that its messages
// went. The erase then takes the SMS note and text too.
void CChatPageModel::DropPage(const std::string& conversation) {
    Clear(conversation);
    m_pages.erase(conversation);
}

const std::vector<stShownMessage>& CChatPageModel::Messages(const std::string& conversation) const {
    auto page = m_pages.find(conversation);
    return page == m_pages.end() ? kNoMessages : page->second.messages;
}

// The cast only lets the const lookup share At, which changes nothing; the result is const again.
const stShownMessage* CChatPageModel::Find(const std::string& conversation,
                                           const std::string& messageId) const {
    return const_cast<CChatPageModel*>(this)->At(conversation, messageId);
}

// The conversation pointer may be null, and its target is left untouched when nothing matches.
const stShownMessage* CChatPageModel::FindAnywhere(const std::string& messageId,
                                                   std::string* conversation) const {
    for (const auto& [id, page] : m_pages)
        for (const stShownMessage& m : page.messages)
            if (!messageId.empty() && m.id == messageId) {
                if (conversation)
                    *conversation = id;
                return &m;
            }
    return nullptr;
}

const stShownMessage* CChatPageModel::FindSequence(const std::string& conversation, int32_t sequence) const {
    for (const stShownMessage& m : Messages(conversation))
        if (Low32(m.sequence) == sequence)
            return &m;
    return nullptr;
}

// Takes the first numbered message from the top, not the smallest number, so it relies on older
// messages being placed above newer ones. With sequences 0, 20, 21 it gives 20; 0 means that none
// is numbered.
int32_t CChatPageModel::OldestSequence(const std::string& conversation) const {
    for (const stShownMessage& m : Messages(conversation))
        if (Low32(m.sequence) > 0)
            return Low32(m.sequence);
    return 0;
}

bool CChatPageModel::Delivered(const std::string& conversation, const std::string& messageId) const {
    const stShownMessage* m = Find(conversation, messageId);
    return m && Low32(m->sequence) != 0;
}

// A number alone is not enough: a numbered message whose mark is Sending or Failed is refused,
// while None and Waiting pass.
bool CChatPageModel::Recallable(const std::string& conversation, const std::string& messageId) const {
    const stShownMessage* m = Find(conversation, messageId);
    return m && Low32(m->sequence) != 0 && m->send != SendState::Sending && m->send != SendState::Failed;
}

// Returns the state from before the call, so the caller can tell a late success after Failed from
// a normal one. None also comes back for a message that is not shown.
SendState CChatPageModel::MarkSent(const std::string& conversation, const std::string& messageId,
                                   int64_t sequence, int64_t time) {
    stShownMessage* m = At(conversation, messageId);
    if (!m)
        return SendState::None;
    const SendState was = m->send;
    m->sequence = sequence;
    m->time = time;
    m->send = SendState::None;
    Announce(conversation, messageId, MessageChange::Updated);
    return was;
}

void CChatPageModel::SetSendState(const std::string& conversation, const std::string& messageId,
                                  SendState state) {
    stShownMessage* m = At(conversation, messageId);
    if (!m || m->send == state)
        return;
    m->send = state;
    Announce(conversation, messageId, MessageChange::Updated);
}

SendState CChatPageModel::AdvanceSend(const std::string& conversation, const std::string& messageId) {
    stShownMessage* m = At(conversation, messageId);
    if (!m)
        return SendState::None;
    // The else matters: with two separate ifs a waiting message would become Sending and then
    // Failed in one call. None and Failed stay as they are.
    if (m->send == SendState::Waiting)
        SetSendState(conversation, messageId, SendState::Sending);
    else if (m->send == SendState::Sending)
        SetSendState(conversation, messageId, SendState::Failed);
    return m->send;
}

SendState CChatPageModel::SendStateOf(const std::string& conversation, const std::string& messageId) const {
    const stShownMessage* m = Find(conversation, messageId);
    return m ? m->send : SendState::None;
}

void CChatPageModel::SmsSent(const std::string& conversation, const std::string& text) {
    stPage& page = m_pages[conversation];
    page.noteShown = false;  // what it told stays written in it
    page.smsText = text;
}

// Returns the text of the last SmsSent, empty if there was none. It also replaces a quota note,
// after which SmsDelivered succeeds again.
std::string CChatPageModel::SmsNoAnswer(const std::string& conversation) {
    stPage& page = m_pages[conversation];
    page.note = SmsNoteShown::NoAnswer;
    page.noteShown = true;
    return page.smsText;
}

std::string CChatPageModel::SmsQuotaUsedUp(const std::string& conversation) {
    stPage& page = m_pages[conversation];
    page.note = SmsNoteShown::QuotaUsedUp;
    page.noteShown = true;
    return page.smsText;
}

bool CChatPageModel::SmsDelivered(const std::string& conversation) {
    auto page = m_pages.find(conversation);
    if (page == m_pages.end())
        return true;
    // Tests the kind of note, not whether it shows, so the answer stays false after SmsSent has
    // hidden the quota note.
    if (page->second.note == SmsNoteShown::QuotaUsedUp)
        return false;
    page->second.noteShown = false;
    return true;
}

SmsNoteShown CChatPageModel::SmsNote(const std::string& conversation) const {
    auto page = m_pages.find(conversation);
    return page == m_pages.end() || !page->second.noteShown ? SmsNoteShown::None : page->second.note;
}
