/*
 * Exercises the page model's message order, lookups, send states and SMS note, on its own and once
 * through the CConversationModel that owns it. Messages are built by Shown and pages are compared
 * as strings from ShownOrder. A PageRecorder logs each announcement, so several tests check what
 * was told, and in which order, besides the final state. Each test builds its own model, so they
 * share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Conversations/ChatPageModel.h"
#include "Conversations/ConversationModel.h"

namespace {

constexpr char kPagePeer[] = "2002@z";
constexpr char kPageRoom[] = "r1@conference.z";

// "conversation id +" inserted, "~" updated, "-" removed
using PageSeen = std::vector<std::string>;

// Logs one string per call, such as "2002@z a+", so a whole run can be compared with one list.
struct PageRecorder : IChatPageObserver {
    PageSeen seen;
    void OnShownMessageChanged(const std::string& conversation, const std::string& id,
                               MessageChange change) override {
        const char* how = change == MessageChange::Inserted  ? "+"
                          : change == MessageChange::Updated ? "~"
                                                             : "-";
        seen.push_back(conversation + " " + id + how);
    }
};

// The send state is left at its default, None, which later tests rely on when they rebuild a
// message.
stShownMessage Shown(const std::string& id, int64_t sequence, int64_t time = 100,
                     MessageState state = MessageState::Read, ContentType kind = ContentType::Text) {
    stShownMessage m;
    m.id = id;
    m.sequence = sequence;
    m.time = time;
    m.state = state;
    m.kind = kind;
    return m;
}

std::string ShownOrder(const CChatPageModel& model, const std::string& conversation) {
    std::string out;
    for (const stShownMessage& m : model.Messages(conversation))
        out += (out.empty() ? "" : ",") + m.id;
    return out;
}

}  // namespace

TEST(ChatPageModelTest, ArrivalsGoBelowAndARepeatIsUpdatedWhereItStands) {
    CChatPageModel model;
    PageRecorder r;
    model.Subscribe(&r);
    EXPECT_EQ(model.Show(kPagePeer, Shown("a", 1), ShowAt::Bottom), 0u);
    EXPECT_EQ(model.Show(kPagePeer, Shown("b", 2), ShowAt::Bottom), 1u);
    // Positions count per conversation, so the first message of the room is at 0 although the
    // other page holds two.
    EXPECT_EQ(model.Show(kPageRoom, Shown("c", 7), ShowAt::Bottom), 0u);
    // the same message again: its place stays, its fields are the new ones
    EXPECT_EQ(model.Show(kPagePeer, Shown("a", 1, 500), ShowAt::Bottom), 0u);
    EXPECT_EQ(ShownOrder(model, kPagePeer), "a,b");
    EXPECT_EQ(ShownOrder(model, kPageRoom), "c");
    // The repeat differs only in its time, so 500 shows that the stored message was overwritten.
    EXPECT_EQ(model.Find(kPagePeer, "a")->time, 500);
    EXPECT_EQ(model.Find(kPageRoom, "a"), nullptr);
    EXPECT_EQ(model.Find(kPagePeer, ""), nullptr);
    std::string where;
    ASSERT_NE(model.FindAnywhere("c", &where), nullptr);
    EXPECT_EQ(where, kPageRoom);
    // The miss passes the same string, which FindAnywhere writes only on a hit.
    EXPECT_EQ(model.FindAnywhere("zz", &where), nullptr);
    EXPECT_EQ(r.seen, (PageSeen{"2002@z a+", "2002@z b+", "r1@conference.z c+", "2002@z a~"}));
    model.Unsubscribe(&r);
    model.Show(kPagePeer, Shown("d", 3), ShowAt::Bottom);
    // Message d was added after Unsubscribe, so the log still has the four earlier entries.
    EXPECT_EQ(r.seen.size(), 4u);
}

TEST(ChatPageModelTest, HistoryPagesGoAboveAndMoveTheOlderEdge) {
    CChatPageModel model;
    EXPECT_EQ(model.OldestSequence(kPagePeer), 0);
    model.Show(kPagePeer, Shown("own", 0), ShowAt::Bottom);  // not numbered yet
    // The message has sequence 0, which is skipped, so the result equals that of an empty page.
    EXPECT_EQ(model.OldestSequence(kPagePeer), 0);
    model.Show(kPagePeer, Shown("m20", 20), ShowAt::Bottom);
    model.Show(kPagePeer, Shown("m21", 21), ShowAt::Bottom);
    EXPECT_EQ(model.OldestSequence(kPagePeer), 20);
    // an older page, newest first: each goes above the one before
    for (int s = 19; s >= 17; --s)
        model.Show(kPagePeer, Shown("m" + std::to_string(s), s), ShowAt::Top);
    // Inserting 19, 18 and 17 at index 0 in turn leaves them ascending. The unnumbered message
    // keeps its place between the older page and m20.
    EXPECT_EQ(ShownOrder(model, kPagePeer), "m17,m18,m19,own,m20,m21");
    EXPECT_EQ(model.OldestSequence(kPagePeer), 17);
    // numbers compare as the service's 32-bit ones
    model.Show(kPagePeer, Shown("wide", 0x100000010LL), ShowAt::Top);
    // 0x100000010 is 2^32 + 16, so its low 32 bits are 16. The full value would be far above 17.
    EXPECT_EQ(model.OldestSequence(kPagePeer), 16);
    ASSERT_NE(model.FindSequence(kPagePeer, 16), nullptr);
    EXPECT_EQ(model.FindSequence(kPagePeer, 16)->id, "wide");
    EXPECT_EQ(model.FindSequence(kPagePeer, 99), nullptr);
    // before an index, and past the end
    model.ShowBefore(kPagePeer, Shown("x", 30), 1);
    model.ShowBefore(kPagePeer, Shown("y", 31), 99);
    // Index 1 puts x right after the first message. The page then holds 8 messages, so 99 is cut
    // to 8 and y comes last.
    EXPECT_EQ(ShownOrder(model, kPagePeer), "wide,x,m17,m18,m19,own,m20,m21,y");
}

TEST(ChatPageModelTest, ClearingAndDroppingAPageTellEachMessageRemoved) {
    CConversationModel conversations;
    // This is the page model inside the conversation model, so the recorder also hears removals
    // started by CConversationModel::DropPage.
    CChatPageModel& model = conversations.Pages();
    PageRecorder r;
    model.Subscribe(&r);
    model.Show(kPagePeer, Shown("a", 1), ShowAt::Bottom);
    model.Show(kPagePeer, Shown("b", 2), ShowAt::Bottom);
    model.Remove(kPagePeer, "a");
    model.Remove(kPagePeer, "a");  // gone already: nothing told
    model.Remove(kPageRoom, "b");  // another page's
    EXPECT_EQ(ShownOrder(model, kPagePeer), "b");
    model.Clear(kPagePeer);
    EXPECT_EQ(ShownOrder(model, kPagePeer), "");
    // Clear has emptied the page, so DropPage needs a new message to have a removal to tell.
    model.Show(kPagePeer, Shown("c", 3), ShowAt::Bottom);
    conversations.SetPage(kPagePeer, ConversationKind::Chat);
    conversations.DropPage(kPagePeer);
    EXPECT_TRUE(model.Messages(kPagePeer).empty());
    // The two Remove calls that found nothing left no entry, and neither did SetPage. The last
    // entry comes from DropPage.
    EXPECT_EQ(r.seen,
              (PageSeen{"2002@z a+", "2002@z b+", "2002@z a-", "2002@z b-", "2002@z c+", "2002@z c-"}));
}

TEST(ChatPageModelTest, ARecalledMessageTakesItsNoticeInItsPlace) {
    CChatPageModel model;
    PageRecorder r;
    model.Show(kPagePeer, Shown("a", 1), ShowAt::Bottom);
    model.Show(kPagePeer, Shown("pic", 2, 100, MessageState::Sent, ContentType::Text), ShowAt::Bottom);
    model.Show(kPagePeer, Shown("c", 3), ShowAt::Bottom);
    // Sequence 2 and the default send state together satisfy Recallable.
    EXPECT_TRUE(model.Recallable(kPagePeer, "pic"));
    // Subscribing only now keeps the three inserts out of the log.
    model.Subscribe(&r);
    model.Show(kPagePeer, Shown("pic", 2, 100, MessageState::Recalled, ContentType::Text), ShowAt::Bottom);
    EXPECT_EQ(ShownOrder(model, kPagePeer), "a,pic,c");
    EXPECT_EQ(model.Find(kPagePeer, "pic")->state, MessageState::Recalled);
    // A single update shows that the notice replaced the message in place, without a removal and a
    // new insert.
    EXPECT_EQ(r.seen, (PageSeen{"2002@z pic~"}));
}

TEST(ChatPageModelTest, SendStateRunsFromWaitingToFailedUnlessTheEchoComes) {
    CChatPageModel model;
    PageRecorder r;
    model.Subscribe(&r);
    stShownMessage own = Shown("own", 0, 100, MessageState::Sending);
    own.send = SendState::Waiting;
    model.Show(kPagePeer, own, ShowAt::Bottom);
    EXPECT_FALSE(model.Delivered(kPagePeer, "own"));
    EXPECT_FALSE(model.Recallable(kPagePeer, "own"));
    // Waiting has no mark yet, so it gives page 0 like a sent message.
    EXPECT_EQ(SendMarkPage(model.SendStateOf(kPagePeer, "own")), 0);
    EXPECT_EQ(model.AdvanceSend(kPagePeer, "own"), SendState::Sending);
    EXPECT_EQ(SendMarkPage(SendState::Sending), 1);
    EXPECT_EQ(model.AdvanceSend(kPagePeer, "own"), SendState::Failed);
    EXPECT_EQ(SendMarkPage(SendState::Failed), 2);
    EXPECT_EQ(model.AdvanceSend(kPagePeer, "own"), SendState::Failed);  // failed stays
    // built anew, it is what it was built as
    model.Show(kPagePeer, Shown("own", 0, 100, MessageState::Sending), ShowAt::Bottom);
    // Showing the same id overwrites the whole message, so the earlier Failed is lost with the
    // other fields.
    EXPECT_EQ(model.SendStateOf(kPagePeer, "own"), SendState::None);
    model.SetSendState(kPagePeer, "own", SendState::Failed);
    // the echo numbers it: delivered, no mark, recallable
    EXPECT_EQ(model.MarkSent(kPagePeer, "own", 9, 200), SendState::Failed);
    EXPECT_TRUE(model.Delivered(kPagePeer, "own"));
    EXPECT_TRUE(model.Recallable(kPagePeer, "own"));
    EXPECT_EQ(model.Find(kPagePeer, "own")->sequence, 9);
    EXPECT_EQ(model.Find(kPagePeer, "own")->time, 200);
    EXPECT_EQ(model.SendStateOf(kPagePeer, "own"), SendState::None);
    // a numbered message the mark still shows as sending is not recalled
    model.SetSendState(kPagePeer, "own", SendState::Sending);
    // The message keeps sequence 9, so the Sending mark alone causes the refusal.
    EXPECT_FALSE(model.Recallable(kPagePeer, "own"));
    // The third AdvanceSend found Failed, changed nothing and so added no entry.
    EXPECT_EQ(r.seen.size(), 7u);  // inserted, sending, failed, built anew, failed, sent, sending
    // messages not shown
    EXPECT_EQ(model.AdvanceSend(kPagePeer, "none"), SendState::None);
    EXPECT_EQ(model.MarkSent(kPagePeer, "none", 1, 1), SendState::None);
    EXPECT_FALSE(model.Delivered(kPagePeer, "none"));
    EXPECT_FALSE(model.Recallable(kPagePeer, "none"));
    // Calls for an id that is not shown tell observers nothing, so the count stays at 7.
    EXPECT_EQ(r.seen.size(), 7u);
}

TEST(ChatPageModelTest, TheSmsNoteTellsWhatBecameOfTheLastText) {
    CChatPageModel model;
    EXPECT_EQ(model.SmsNote(kPagePeer), SmsNoteShown::None);
    // Without a page there is no quota note to hold the delivery back, so the answer is true.
    EXPECT_TRUE(model.SmsDelivered(kPagePeer));
    model.SmsSent(kPagePeer, "first");
    EXPECT_EQ(model.SmsNote(kPagePeer), SmsNoteShown::None);
    EXPECT_EQ(model.SmsNoAnswer(kPagePeer), "first");
    EXPECT_EQ(model.SmsNote(kPagePeer), SmsNoteShown::NoAnswer);
    // A no-answer note, unlike the quota's, is hidden by a delivery.
    EXPECT_TRUE(model.SmsDelivered(kPagePeer));
    EXPECT_EQ(model.SmsNote(kPagePeer), SmsNoteShown::None);
    model.SmsSent(kPagePeer, "second");
    EXPECT_EQ(model.SmsQuotaUsedUp(kPagePeer), "second");
    EXPECT_EQ(model.SmsNote(kPagePeer), SmsNoteShown::QuotaUsedUp);
    // the quota's note is not hidden by a delivery, nor after another send that hid it
    EXPECT_FALSE(model.SmsDelivered(kPagePeer));
    model.SmsSent(kPagePeer, "third");
    EXPECT_EQ(model.SmsNote(kPagePeer), SmsNoteShown::None);
    // The third send hid the note but kept its kind, and SmsDelivered goes by the kind.
    EXPECT_FALSE(model.SmsDelivered(kPagePeer));
    // This replaces the quota kind with NoAnswer, which is why the next delivery returns true.
    EXPECT_EQ(model.SmsNoAnswer(kPagePeer), "third");
    EXPECT_TRUE(model.SmsDelivered(kPagePeer));
    // another page's note is its own
    EXPECT_EQ(model.SmsNote(kPageRoom), SmsNoteShown::None);
    model.DropPage(kPagePeer);
    // DropPage erased "third" with the page, so the new page made by this call has no text to
    // return.
    EXPECT_EQ(model.SmsNoAnswer(kPagePeer), "");
}
