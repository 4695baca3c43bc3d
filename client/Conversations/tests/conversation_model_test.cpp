#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Conversations/ConversationModel.h"
#include "Records/MessageKinds.h"

namespace {

struct Recorder : IConversationObserver {
    std::vector<std::pair<std::string, ConversationChange>> seen;
    void OnConversationChanged(const std::string& id, ConversationChange change) override {
        seen.emplace_back(id, change);
    }
};

using Seen = std::vector<std::pair<std::string, ConversationChange>>;

}  // namespace

TEST(ConversationModelTest, UnknownConversationsReadAsNothing) {
    CConversationModel model;
    EXPECT_EQ(model.Find("a@z"), nullptr);
    EXPECT_EQ(model.RowKind("a@z"), std::nullopt);
    EXPECT_EQ(model.PageKind("a@z"), std::nullopt);
    EXPECT_EQ(model.Unread("a@z"), 0);
    EXPECT_EQ(model.ShownSequence("a@z"), 0);
    EXPECT_FALSE(model.HistoryAsked("a@z"));
    EXPECT_EQ(model.Shown(), "");
    EXPECT_EQ(model.PendingFileOffers("a@z"), -1);
    // an answer without an ask leaves nothing behind
    model.SetHistoryAsked("a@z", false);
    EXPECT_EQ(model.Find("a@z"), nullptr);
}

TEST(ConversationModelTest, UnreadCountsAreAnnouncedOnChangeAndSummed) {
    CConversationModel model;
    Recorder r;
    model.Subscribe(&r);
    model.Subscribe(&r);  // once only
    model.SetRow("a@z", ConversationKind::Chat);
    model.SetRow("r@conference.z", ConversationKind::GroupChat);
    model.SetUnread("a@z", 3);
    model.SetUnread("a@z", 3);  // no change, no news
    model.SetUnread("r@conference.z", 120);
    model.SetUnread("b@z", -4);  // read as 0: nothing changed
    EXPECT_EQ(model.Unread("a@z"), 3);
    EXPECT_EQ(model.Unread("b@z"), 0);
    EXPECT_EQ(model.TotalUnread(), 123);
    EXPECT_EQ(r.seen,
              (Seen{{"a@z", ConversationChange::Unread}, {"r@conference.z", ConversationChange::Unread}}));

    // a row that goes takes its count with it; its preview, draft and stanza id stay
    model.SetPreview("a@z", "hi");
    model.SetDraft("a@z", "<msg/>");
    model.SetLastStanzaId("a@z", "s1");
    r.seen.clear();
    model.DropRow("a@z");
    EXPECT_EQ(model.TotalUnread(), 120);
    EXPECT_EQ(model.RowKind("a@z"), std::nullopt);
    EXPECT_EQ(model.Find("a@z")->preview, "hi");
    EXPECT_EQ(model.Find("a@z")->draft, "<msg/>");
    EXPECT_EQ(model.Find("a@z")->lastStanzaId, "s1");
    EXPECT_EQ(r.seen, (Seen{{"a@z", ConversationChange::Unread}}));
    model.DropAllRows();
    EXPECT_EQ(model.TotalUnread(), 0);
    EXPECT_EQ(model.RowKind("r@conference.z"), std::nullopt);

    model.Unsubscribe(&r);
    r.seen.clear();
    model.SetUnread("a@z", 1);
    EXPECT_TRUE(r.seen.empty());
}

TEST(ConversationModelTest, AnOlderMessageNeverTakesThePreview) {
    struct Case {
        int64_t sequence;
        bool takes;
        int64_t after;
    };
    const Case cases[] = {
        {5, true, 5}, {4, false, 5}, {5, false, 5}, {0, true, 5}, {-1, true, 5}, {9, true, 9},
    };
    CConversationModel model;
    for (const Case& c : cases) {
        EXPECT_EQ(model.TakePreviewOf("a@z", c.sequence), c.takes) << c.sequence;
        EXPECT_EQ(model.Find("a@z")->previewSequence, c.after) << c.sequence;
    }
    model.DropRow("a@z");
    EXPECT_TRUE(model.TakePreviewOf("a@z", 2));  // a new row starts afresh
}

TEST(ConversationModelTest, TheMentionLabelNamesTheEarliestUnreadMention) {
    CConversationModel model;
    Recorder r;
    model.Subscribe(&r);
    model.SetMentionAsked("r@conference.z", 40);
    EXPECT_TRUE(model.ShowMentionLabel("r@conference.z"));
    EXPECT_EQ(model.Find("r@conference.z")->mentionLabel, 40);
    model.SetMentionAsked("r@conference.z", 45);
    EXPECT_FALSE(model.ShowMentionLabel("r@conference.z"));  // a later one: the label stays
    model.SetMentionAsked("r@conference.z", 30);
    EXPECT_TRUE(model.ShowMentionLabel("r@conference.z"));  // an earlier one takes it
    EXPECT_EQ(model.Find("r@conference.z")->mentionLabel, 30);

    model.HideMentionLabel("r@conference.z", 40);  // not the one it names
    EXPECT_EQ(model.Find("r@conference.z")->mentionLabel, 30);
    model.HideMentionLabel("r@conference.z", 30);
    EXPECT_EQ(model.Find("r@conference.z")->mentionLabel, -1);
    EXPECT_EQ(r.seen, (Seen{{"r@conference.z", ConversationChange::Mention},
                            {"r@conference.z", ConversationChange::Mention},
                            {"r@conference.z", ConversationChange::Mention}}));
    // once hidden any mention shows again
    model.SetMentionAsked("r@conference.z", 50);
    EXPECT_TRUE(model.ShowMentionLabel("r@conference.z"));
}

TEST(ConversationModelTest, ThePageKeepsItsHighestShownSequence) {
    CConversationModel model;
    model.SetPage("a@z", ConversationKind::Sms);
    EXPECT_EQ(model.PageKind("a@z"), ConversationKind::Sms);
    EXPECT_EQ(model.ShownSequence("a@z"), 0);
    for (int32_t s : {12, 7, -1})
        model.RaiseShownSequence("a@z", s);
    EXPECT_EQ(model.ShownSequence("a@z"), 12);
    model.RaiseShownSequence("a@z", 13);
    EXPECT_EQ(model.ShownSequence("a@z"), 13);

    model.SetHistoryAsked("a@z", true);
    model.SetReportedUnread("a@z", 4);
    model.SetMentionTip("a@z", 20, -1);
    EXPECT_FALSE(model.DropMentionTip("a@z", 21));
    EXPECT_TRUE(model.DropMentionTip("a@z", 20));
    EXPECT_FALSE(model.DropMentionTip("a@z", 20));
    model.SetMentionTip("a@z", 22, 22);

    // a page that goes takes what it showed; the history ask and the reported count stay
    model.DropPage("a@z");
    EXPECT_EQ(model.PageKind("a@z"), std::nullopt);
    EXPECT_EQ(model.ShownSequence("a@z"), 0);
    EXPECT_EQ(model.Find("a@z")->mentionTip, -1);
    EXPECT_TRUE(model.HistoryAsked("a@z"));
    EXPECT_EQ(model.Find("a@z")->reportedUnread, 4);
    model.SetHistoryAsked("a@z", false);
    EXPECT_FALSE(model.HistoryAsked("a@z"));
}

// The chat slot and the session list each subscribe: both hear of the conversation shown and of
// a count, and one unsubscribing while told does not keep the other from hearing.
TEST(ConversationModelTest, EveryObserverHearsTheShownConversation) {
    struct Leaving : Recorder {
        CConversationModel* model = nullptr;
        void OnConversationChanged(const std::string& id, ConversationChange change) override {
            Recorder::OnConversationChanged(id, change);
            model->Unsubscribe(this);
        }
    };
    CConversationModel model;
    Leaving first;
    first.model = &model;
    Recorder second;
    model.Subscribe(&first);
    model.Subscribe(&second);
    model.SetShown("a@z");
    model.SetShown("a@z");
    model.SetShown("b@z");
    EXPECT_EQ(model.Shown(), "b@z");
    EXPECT_EQ(first.seen, (Seen{{"a@z", ConversationChange::Shown}}));
    EXPECT_EQ(second.seen, (Seen{{"a@z", ConversationChange::Shown}, {"b@z", ConversationChange::Shown}}));
}

TEST(ConversationModelTest, AFileOfferCountsOnceUntilItsSenderIsSeen) {
    CConversationModel model;
    model.AddFileOffer("a@z", "m1");
    model.AddFileOffer("a@z", "m1");  // another copy of the same offer
    model.AddFileOffer("a@z", "m2");
    model.AddFileOffer("b@z", "m3");
    model.AddFileOffer("", "m4");
    EXPECT_EQ(model.PendingFileOffers("a@z"), 2);
    EXPECT_EQ(model.PendingFileOffers("b@z"), 1);
    EXPECT_EQ(model.PendingFileOffers(""), -1);
    model.DropFileOffers("a@z");
    EXPECT_EQ(model.PendingFileOffers("a@z"), -1);
    EXPECT_EQ(model.PendingFileOffers("b@z"), 1);
}

TEST(ConversationModelTest, PeerSendTargetsAndFilesWaitingForAPresence) {
    CConversationModel model;
    model.SetPeerSendTarget("sid-1", "2002@z/mac");
    EXPECT_EQ(model.PeerSendTarget("sid-1"), "2002@z/mac");
    model.DropPeerSendTarget("sid-1");
    EXPECT_EQ(model.PeerSendTarget("sid-1"), "");

    EXPECT_TRUE(model.AddPendingFileSend("3003", "3003@z", "/a"));
    EXPECT_FALSE(model.AddPendingFileSend("3003", "3003@z", "/b")) << "asked once";
    const CConversationModel::PendingFileSends sends = model.TakePendingFileSends("3003");
    EXPECT_EQ(sends.conversation, "3003@z");
    EXPECT_EQ(sends.paths, (std::vector<std::string>{"/a", "/b"}));
    EXPECT_TRUE(model.TakePendingFileSends("3003").paths.empty());
    EXPECT_TRUE(model.AddPendingFileSend("3003", "3003@z", "/c")) << "asked again after they went";
}
