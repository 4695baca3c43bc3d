// A chat page's list follows its conversation's page model: the messages built into it are the
// model's in their order, with their send state; what the model drops and the send state it
// changes show in the list.
#include "ChatUITestUtil.h"

#include "Conversations/ConversationModel.h"

using namespace DuiLib;
using namespace chattest;

namespace {

class PageModelViewTest : public ChatPageTest {
protected:
    CChatPageModel& Pages() { return wnd->ChatPages()->Conversations().Pages(); }
    std::string ModelOrder() {
        std::string out;
        for (const stShownMessage& m : Pages().Messages(kPeer))
            out += (out.empty() ? "" : ",") + m.id;
        return out;
    }
};

TEST_F(PageModelViewTest, BuiltMessagesAreTheModelsAndItsChangesShow) {
    CMessageStruct a = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("a"), 10);
    CMessageStruct b =
        Msg(ContentType::Text, true, false, MessageState::Sending, TextBody("b"), -1);  // own, just sent
    CMessageStruct older = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("older"), 9);
    chat->CreateChatItem(list, a, false, false, "", -1);
    chat->CreateChatItem(list, b, false, false, "", -1);
    chat->CreateChatItem(list, older, true, false, "", -1);
    EXPECT_EQ(ModelOrder(), older.stanzaId + "," + a.stanzaId + "," + b.stanzaId);
    EXPECT_EQ(Pages().OldestSequence(kPeer), 9);
    ASSERT_NE(Pages().Find(kPeer, b.stanzaId), nullptr);
    EXPECT_TRUE(Pages().Find(kPeer, b.stanzaId)->own);
    EXPECT_EQ(Pages().SendStateOf(kPeer, b.stanzaId), SendState::Waiting);
    EXPECT_FALSE(Pages().Delivered(kPeer, b.stanzaId));
    EXPECT_TRUE(Pages().Delivered(kPeer, a.stanzaId));
    // the model's send state is what the mark shows
    Pages().SetSendState(kPeer, b.stanzaId, SendState::Failed);
    EXPECT_EQ(Page(b.stanzaId, "chatSendStatus"), 2);
    Pages().MarkSent(kPeer, b.stanzaId, 11, m_time);
    EXPECT_EQ(Page(b.stanzaId, "chatSendStatus"), 0);
    EXPECT_TRUE(Pages().Recallable(kPeer, b.stanzaId));
    // a message the model drops leaves the list; the others stay
    Pages().Remove(kPeer, a.stanzaId);
    EXPECT_EQ(Element(a.stanzaId), nullptr);
    EXPECT_NE(Element(b.stanzaId), nullptr);
    EXPECT_EQ(ModelOrder(), older.stanzaId + "," + b.stanzaId);
    // one the list lost without the model knowing is not touched when the model drops it
    list->Remove(Element(older.stanzaId));
    const int count = list->GetCount();
    Pages().Remove(kPeer, older.stanzaId);
    EXPECT_EQ(list->GetCount(), count);
}

TEST_F(PageModelViewTest, AHistoryPagesElementsAreNotThePagesModels) {
    // a list outside the page's own message list (as a history page's) adds nothing to the model
    CDialogBuilder builder;
    CControlUI* other =
        builder.Create("<OutputLayout name=\"richeditOutputMsg\"/>", nullptr, wnd, wnd->GetPaintManager());
    auto* history = dynamic_cast<COutputLayout*>(other);
    ASSERT_NE(history, nullptr);
    static_cast<CContainerUI*>(list->GetParent()->GetInterface("Container"))->Add(history);
    CMessageStruct m = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("h"), 4);
    chat->CreateChatItem(history, m, false, false, "", -1);
    EXPECT_NE(history->FindSubControl(m.stanzaId), nullptr);
    EXPECT_EQ(Pages().Find(kPeer, m.stanzaId), nullptr);
    EXPECT_EQ(CChatUI::PageConversationOf(list), kPeer);
    EXPECT_EQ(CChatUI::PageConversationOf(history), "");
}

}  // namespace
