// A recalled message in the main window: the command service's recall, the history service's new
// record of the message, the element built again at its place, the session list's preview, and the
// mention label and tip of a recalled mention.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "ChatUITestUtil.h"
#include "Face/RichEditEx.h"
#include "Codec/MessageReading.h"
#include "SessionList/SessionList.h"
#include "service/Pushes.h"

namespace {

using namespace chattest;
using DuiLib::CControlUI;

constexpr char kFriend[] = "3004@z";
constexpr char kRecalledText[] = "对方撤回了一条消息";

class RecallTest : public ChatPageTest {
protected:
    std::string Me() { return core->GetClientJid(); }
    std::string MeBare() { return CJid(Me()).bare(); }
    // A numbered message of the friend, as the service routes it and keeps it in its history.
    std::string FriendMessage(const std::string& id, const std::string& text, int64_t sequence) {
        return vt::svc::ServiceChatPush(std::string(kFriend) + "/pc_win", Me(), TextBody(text), sequence, id);
    }
    // The friend recalls a message: the history service keeps its new record, the command service
    // lists the recall and tells the client.
    void Recall(const std::string& id, int64_t sequence) {
        svc.StoreMessage(MeBare(), kFriend, sequence, FriendMessage(id, kRecalledText, sequence));
        svc.AddCommand(MeBare(), "<item name='command-name' id='cmd" + std::to_string(sequence) +
                                     "' value='message-recall'>"
                                     "<params name='from-jid' ptype='pub'>" +
                                     kFriend + "/pc_win</params><params name='to-jid' ptype='pub'>" +
                                     MeBare() + "</params><params name='sequence' ptype='pub'>" +
                                     std::to_string(sequence) + "</params></item>");
        ASSERT_TRUE(svc.Push(MeBare(), "<iq type='set' id='n" + std::to_string(sequence) +
                                           "' from='command.z' to='" + Me() +
                                           "'><command xmlns='command.solvar' action='notify'/></iq>"));
    }
    static CControlUI* SubOf(CControlUI* c, const char* name) {
        auto* box = c ? static_cast<DuiLib::CContainerUI*>(c->GetInterface("Container")) : nullptr;
        return box ? box->FindSubControl(name) : nullptr;
    }
    static std::string BubbleText(COutputLayout* out, const std::string& id) {
        CControlUI* content = SubOf(out->FindSubControl(id), "chatcontent");
        auto* bubble = content ? static_cast<CRichEditEx*>(content->GetInterface("RichEditEx")) : nullptr;
        return bubble ? bubble->GetText() : std::string();
    }
    // The text of a notice row (no bubble), "" for another element.
    static std::string NoticeText(COutputLayout* out, const std::string& id) {
        CControlUI* element = out->FindSubControl(id);
        CControlUI* notice = SubOf(element, "noticeText");
        return notice && !SubOf(element, "chatcontent") ? notice->GetText() : std::string();
    }
    // The ids of the list's message elements in order.
    static std::vector<std::string> Ids(COutputLayout* out) {
        std::vector<std::string> ids;
        for (int i = 0; i < out->GetCount(); ++i) {
            const std::string name = out->GetItemAt(i)->GetName();
            if (name != "LoadControl" && name != "__TimeItem")
                ids.push_back(name);
        }
        return ids;
    }
};

TEST_F(RecallTest, ARecalledMessageIsBuiltAgainAtItsPlaceAndTheLastOneChangesThePreview) {
    wnd->ChatPages()->UpdateChatLayout(kFriend, "Friend", ConversationKind::Chat);
    CControlUI* page = wnd->ChatPages()->FindChatPage(kFriend);
    ASSERT_NE(page, nullptr);
    auto* out = dynamic_cast<COutputLayout*>(SubOf(page, "richeditOutputMsg"));
    ASSERT_NE(out, nullptr);
    const char* texts[] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        const std::string id = "f" + std::to_string(i + 1);
        svc.StoreMessage(MeBare(), kFriend, i + 1, FriendMessage(id, texts[i], i + 1));
        ASSERT_TRUE(svc.Push(MeBare(), FriendMessage(id, texts[i], i + 1)));
    }
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Ids(out).size() == 3; }));
    EXPECT_EQ(Ids(out), (std::vector<std::string>{"f1", "f2", "f3"}));
    CControlUI* session = wnd->ChatPages()->GetSessionList()->FindSessionItem(kFriend);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(SubOf(session, "message")->GetText(), "third");

    // a message in the middle: a notice where it was, the preview of the last one stays
    Recall("f2", 2);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return NoticeText(out, "f2") == kRecalledText; }));
    EXPECT_EQ(Ids(out), (std::vector<std::string>{"f1", "f2", "f3"}));
    EXPECT_EQ(BubbleText(out, "f1"), "first");
    EXPECT_EQ(SubOf(session, "message")->GetText(), "third");
    EXPECT_EQ(svc.PendingCommands(MeBare()).size(), 0u) << "the recall is acknowledged";

    // the last message: the session list shows its new preview and the jump button hides
    CControlUI* jump = SubOf(page, "jumpBottomUnReadMsgBtn");
    if (jump)
        jump->SetVisible(true);
    Recall("f3", 3);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return NoticeText(out, "f3") == kRecalledText; }));
    EXPECT_EQ(Ids(out), (std::vector<std::string>{"f1", "f2", "f3"}));
    EXPECT_EQ(SubOf(session, "message")->GetText(), kRecalledText);
    if (jump)
        EXPECT_FALSE(jump->IsVisible());
    // the store holds the new record as a notice: a page built later shows it too
    std::unique_ptr<CMessageStruct> stored = core->Store().Messages().FindMessage(kFriend, 3);
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored->content.find(kRecalledText), std::string::npos);
    EXPECT_EQ(stored->state, MessageState::Recalled);
}

// The user recalls a picture of their own at the bottom of the page: its notice stands where it
// was, and the page around it stays laid out: rows in order, the bottom in view, each text bubble
// showing its text where it stands.
TEST_F(RecallTest, ARecalledOwnPictureLeavesItsNoticeAsARowInAnIntactPage) {
    wnd->ChatPages()->UpdateChatLayout(kFriend, "Friend", ConversationKind::Chat);
    CControlUI* page = wnd->ChatPages()->FindChatPage(kFriend);
    ASSERT_NE(page, nullptr);
    auto* out = dynamic_cast<COutputLayout*>(SubOf(page, "richeditOutputMsg"));
    ASSERT_NE(out, nullptr);
    for (int i = 1; i <= 6; ++i) {
        const std::string id = "f" + std::to_string(i);
        svc.StoreMessage(MeBare(), kFriend, i, FriendMessage(id, "friend's line " + std::to_string(i), i));
        ASSERT_TRUE(svc.Push(MeBare(), FriendMessage(id, "friend's line " + std::to_string(i), i)));
    }
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Ids(out).size() == 6; }));
    QImage photo(200, 150, QImage::Format_RGB32);
    photo.fill(QColor(90, 170, 220));
    const std::string path = env.path("mine.png").string();
    ASSERT_TRUE(photo.save(QString::fromStdString(path)));
    CMessageStruct mine = Msg(ContentType::Text, true, false, MessageState::Sent, PictureBody(path), 7);
    mine.conversation = CJid(kFriend);
    mine.stanzaId = "p7";
    ASSERT_EQ(StoreMessage(mine), 1);
    chat->CreateChatItem(out, mine, false, false, "", -1);
    DuiLib::CTestDriver driver(hwnd);
    DuiLib::CTestDriver::Pump(50ms);
    const int index = out->GetItemIndex(out->FindSubControl("p7"));
    ASSERT_GT(index, 0);

    // the service's text in the picture's place, as the user's own recall leaves it
    const std::string notice = "你撤回了一条消息";
    svc.StoreMessage(MeBare(), kFriend, 7,
                     vt::svc::ServiceChatPush(Me(), kFriend, TextBody(notice), 7, "p7"));
    svc.AddCommand(MeBare(),
                   "<item name='command-name' id='cmd7' value='message-recall'>"
                   "<params name='from-jid' ptype='pub'>" +
                       Me() + "</params><params name='to-jid' ptype='pub'>" + kFriend +
                       "</params><params name='sequence' ptype='pub'>7</params></item>");
    ASSERT_TRUE(svc.Push(MeBare(), "<iq type='set' id='n7' from='command.z' to='" + Me() +
                                       "'><command xmlns='command.solvar' action='notify'/></iq>"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return NoticeText(out, "p7") == notice; }));
    EXPECT_EQ(out->GetItemIndex(out->FindSubControl("p7")), index);
    DuiLib::CTestDriver::Pump(50ms);
    const QImage grab = driver.Grab();
    if (const char* dir = getenv("VT_SCREENSHOT_DIR"); dir && *dir)
        EXPECT_TRUE(grab.save(QString::fromStdString(std::string(dir) + "/chat-recalled-picture.png")));
    LONG bottom = out->GetItemAt(0)->GetPos().top;
    for (int i = 0; i < out->GetCount(); ++i) {
        const RECT rc = out->GetItemAt(i)->GetPos();
        EXPECT_GE(rc.top, bottom) << out->GetItemAt(i)->GetName() << " overlaps the row before it";
        bottom = rc.bottom;
    }
    const RECT row = out->FindSubControl("p7")->GetPos();
    EXPECT_LE(row.bottom, out->GetPos().bottom);
    EXPECT_GT(row.top, out->GetPos().top);
    EXPECT_EQ(out->GetScrollPos().cy, out->GetScrollRange().cy) << "the bottom went out of view";
    const std::vector<CControlUI*> bubbles = BubblesInView(out);
    EXPECT_GE(bubbles.size(), 3u);
    for (CControlUI* e : bubbles)
        EXPECT_TRUE(BubbleShowsText(e, grab)) << e->GetName();
}

TEST_F(RecallTest, ARecalledMentionHidesItsLabelAndTipAndAMessageNotShownChangesNoPage) {
    wnd->ChatPages()->UpdateChatLayout(kRoom, "Room", ConversationKind::GroupChat);
    CControlUI* page = wnd->ChatPages()->FindChatPage(kRoom);
    ASSERT_NE(page, nullptr);
    auto* out = dynamic_cast<COutputLayout*>(SubOf(page, "richeditOutputMsg"));
    CMessageStruct mention =
        Msg(ContentType::Text, false, true, MessageState::Read, TextBody("@me look"), 40);
    chat->CreateChatItem(out, mention, false, false, "", -1);
    CServerMessage holder(new CMessageStruct(mention));
    std::shared_ptr<CSessionStruct> s = SessionOfMessage(holder, MeBare());
    s->unreadCount = 1;
    wnd->ChatPages()->GetSessionList()->UpdateSessionItem(*s);
    wnd->ChatPages()->GetSessionList()->SetAtMention(kRoom, "2002", 40);
    CControlUI* session = wnd->ChatPages()->GetSessionList()->FindSessionItem(kRoom);
    CControlUI* at = SubOf(session, "atLab");
    CControlUI* tip = SubOf(page, "atMsgTip");
    ASSERT_NE(at, nullptr);
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(at->IsVisible());
    tip->SetVisible(true);
    CConversationModel& conversations = wnd->ChatPages()->Conversations();
    conversations.SetMentionTip(kRoom, 40, 40);

    // a recall of another sequence leaves both
    CMessageStruct other =
        Msg(ContentType::Text, false, true, MessageState::Read, TextBody(kRecalledText), 41);
    chat->HandleRecalledMsgGot(other);
    EXPECT_TRUE(at->IsVisible());
    EXPECT_TRUE(tip->IsVisible());
    EXPECT_EQ(out->FindSubControl(other.stanzaId), nullptr) << "a message not shown is not added";

    CMessageStruct recalled = mention;
    recalled.content = TextBody(kRecalledText);
    chat->HandleRecalledMsgGot(recalled);
    EXPECT_FALSE(at->IsVisible());
    EXPECT_EQ(conversations.Find(kRoom)->mentionLabel, -1);
    EXPECT_FALSE(tip->IsVisible());
    EXPECT_EQ(SubOf(session, "message")->GetText().find(kRecalledText) != std::string::npos, true);
    auto* bubble = static_cast<CRichEditEx*>(
        SubOf(out->FindSubControl(mention.stanzaId), "chatcontent")->GetInterface("RichEditEx"));
    EXPECT_EQ(bubble->GetText(), kRecalledText);
}

TEST_F(RecallTest, ARecalledLastMessageLeavesAShownDraftAndItsPreviewFollows) {
    CMessageStruct last = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("before"), 9);
    last.conversation = CJid(kFriend);
    CServerMessage holder(new CMessageStruct(last));
    std::shared_ptr<CSessionStruct> s = SessionOfMessage(holder, MeBare());
    s->draft = TextBody("my draft");
    CSessionList* sessions = wnd->ChatPages()->GetSessionList();
    sessions->UpdateSessionItem(*s);
    CControlUI* message = SubOf(sessions->FindSessionItem(kFriend), "message");
    ASSERT_NE(message, nullptr);
    ASSERT_NE(message->GetText().find("[草稿]"), std::string::npos);
    CMessageStruct recalled = last;
    recalled.content = TextBody(kRecalledText);
    chat->HandleRecalledMsgGot(recalled);
    EXPECT_NE(message->GetText().find("my draft"), std::string::npos) << "the draft stays in view";
    // once the draft is taken back into a page, the preview is the recalled one
    wnd->ChatPages()->UpdateChatLayout(kFriend, "Friend", ConversationKind::Chat);
    EXPECT_EQ(message->GetText(), kRecalledText);
}

TEST_F(RecallTest, ARecalledFileLeavesTheTransferPanelAndAReceivingOneShowsItsMessage) {
    wnd->ChatPages()->UpdateChatLayout(kRoom, "Room", ConversationKind::GroupChat);
    CControlUI* page = wnd->ChatPages()->FindChatPage(kRoom);
    ASSERT_NE(page, nullptr);
    auto* out = dynamic_cast<COutputLayout*>(SubOf(page, "richeditOutputMsg"));
    auto* box = dynamic_cast<DuiLib::CContainerUI*>(SubOf(page, "vecFileTrans"));
    ASSERT_NE(box, nullptr);
    // the panel's rows as the file-transfer panel lays them out (user data: the message id), their
    // transfers in the model: m1 being received, m2 offered, m3 an own file going out
    for (const char* row : {"<HorizontalLayout userdata=\"other\"/>", "<HorizontalLayout userdata=\"m1\"/>",
                            "<HorizontalLayout userdata=\"m2\"/>", "<HorizontalLayout userdata=\"m3\"/>"}) {
        DuiLib::CDialogBuilder builder;
        ASSERT_NE(builder.Create(row, nullptr, nullptr, wnd->GetPaintManager(), box), nullptr);
    }
    chat->FileRows().Add(kRoom, "m1", stFileTransRow{"a.txt", "", FileRowState::Receiving});
    chat->FileRows().Add(kRoom, "m2", stFileTransRow{"b.txt", "", FileRowState::Offered});
    chat->FileRows().Add(kRoom, "m3", stFileTransRow{"c.txt", "/tmp/c.txt", FileRowState::Sending});
    ASSERT_EQ(box->GetCount(), 4);
    // the replacement records of the recalled file messages: the row goes; the one being received
    // is cancelled and shows its record in the list, the offered one is declined and shows none
    const struct {
        const char* id;
        bool shown;
    } recalls[] = {{"m1", true}, {"m2", false}, {"m3", false}};
    int sequence = 7;
    for (const auto& r : recalls) {
        CMessageStruct recalled =
            Msg(ContentType::Text, false, true, MessageState::Read, TextBody(kRecalledText), sequence++);
        recalled.stanzaId = r.id;
        CServerMessage holder(new CMessageStruct(recalled));
        wnd->ChatPages()->GetSessionList()->UpdateSessionItem(*SessionOfMessage(holder, MeBare()));
        chat->HandleRecalledMsgGot(recalled);
        EXPECT_EQ(out->FindSubControl(r.id) != nullptr, r.shown) << r.id;
        EXPECT_EQ(chat->FileRows().Find(kRoom, r.id), nullptr) << r.id;
    }
    ASSERT_EQ(box->GetCount(), 1);
    EXPECT_EQ(box->GetItemAt(0)->GetUserData(), "other");
}

}  // namespace
