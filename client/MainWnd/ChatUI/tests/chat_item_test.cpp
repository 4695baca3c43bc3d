// Message elements built by the item builder in a chat page of the main window: the skin and the
// controls of each content type, direction and conversation kind, names and avatars, the send
// state on the page's clock, time items and the text bubble's size.
#include "ChatUITestUtil.h"

#include "ChatUI/ChatMsgPanelItemUI.h"
#include "Conversations/ConversationModel.h"
#include "Face/RichEditEx.h"
#include "Logic/OrgCache.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using namespace DuiLib;
using namespace chattest;

namespace {

// The clip's address is on the loopback host, so building a voice bubble contacts no outside
// server.
std::string Voice(int seconds) {
    return "<voice duration=\"" + std::to_string(seconds) +
           "\"><voiceFileUrl>http://127.0.0.1:9/v.amr</voiceFileUrl></voice>";
}
// The url is either a web address or a path on this computer and goes into the XML unescaped, so
// it must not contain characters such as & or <. The size of 2048 bytes is what the bubble shows
// as 2.00K.
std::string File(const std::string& url) {
    return "<file fileName=\"report.pdf\" fileSize=\"2048\"><fileUrl>" + url + "</fileUrl></file>";
}
// extra is raw XML placed after the title. Its elements decide what the card offers, for example a
// url for the link row.
std::string Card(const std::string& extra) { return "<richText><title>标题</title>" + extra + "</richText>"; }
constexpr char kApply[] =
    "<x><contact action=\"add\"><item profile-name=\"李四\" profile-mobile=\"13900000000\" info=\"加个好友\" "
    "thread=\"t1\" profile-sex=\"1\"/></contact></x>";

// One row of the skin table: the message to build, and what its element must then contain. The
// control is what identifies the skin, as the skins themselves are not named in the element.
struct SkinCase {
    const char* what;
    int contentType;
    bool own;
    bool group;
    std::string content;
    std::string conversation;  // "" the fixture's
    std::string sender;        // "" the fixture's
    const char* control;       // a control only that skin has
    int height;                // the element's fixed height; -1: measured
    int nick;                  // "NickFrom" visible: 1 / 0, -1 the skin has none
};

class ChatItemTest : public ChatPageTest {
protected:
    // The message of the id as the page's model shows it, null when it does not.
    const stShownMessage* Shown(const std::string& id) {
        // Looks in the peer's page whatever conversation the message itself names, because the
        // fixture's list is that page.
        return wnd->ChatPages()->Conversations().Pages().Find(kPeer, id);
    }
};

TEST_F(ChatItemTest, EachContentTypeBuildsItsSkin) {
    // The part before the @ is the school's number; the domain is what makes a sender a school.
    const std::string school = "77@schnotice.z";
    // The line with the sender's name accounts for 22 pixels between skins of one kind: a voice
    // bubble is 48 high from a peer and 70 in a group, a file 108 and 130, and a card 162 and 184.
    const SkinCase cases[] = {
        {"own text", 1, true, false, TextBody("hello"), "", "", "chatSendStatus", -1, -1},
        {"text from the peer", 1, false, false, TextBody("hello"), "", "", "NickFrom", -1, 0},
        {"text in a group", 1, false, true, TextBody("hello"), "", "", "NickFrom", -1, 1},
        {"own voice", 2, true, false, Voice(3), "", "", "chatSendStatus", 48, -1},
        {"voice from the peer", 2, false, false, Voice(3), "", "", "unplayed", 48, 0},
        {"voice in a group", 2, false, true, Voice(3), "", "", "unplayed", 70, 1},
        {"own file", 3, true, false, File("http://h/f"), "", "", "filetrans_btnTab", 108, -1},
        {"file in a group", 3, false, true, File("http://h/f"), "", "", "filetrans_btnTab", 130, 1},
        {"offer from the peer", 64, false, false, File("http://h/f"), "", "", "filetrans_btnTab", 108, 0},
        {"own SMS", 4, true, false, "<sms><content>hi</content></sms>", "", "", "title", -1, -1},
        {"SMS from the peer", 4, false, false, "<sms><content>hi</content></sms>", "", "", "title", -1, 0},
        {"assistant card", 5, false, false, Card(""), "sec.z", "sec.z", "richtext_image", -1, -1},
        // no paragraph and no link: shorter by the abstract and the tool row
        {"school card", 5, false, false, Card("<head>h</head>"), "", school, "title2", 174, 1},
        {"own card", 5, true, false, Card("<url>http://x</url>"), "", "", "richtext_transmitBtn", 162, -1},
        {"card in a group", 5, false, true, Card("<url>http://x</url>"), "", "", "SourceInfoIcon", 184, 1},
        {"own card in a group", 5, true, true, Card("<url>http://x</url>"), "", "", "richtext_viewdetail",
         162, -1},
        {"announcement", 6, false, true, "<a><content>notice</content></a>", "", "", "title", -1, -1},
        {"application", 15, false, false, kApply, "", "", "apply_tabstate", 140, -1},
        {"school application", 15, false, false, kApply, "", school, "notice_type", 140, -1},
        {"feedback", 16, true, false, "<f><content>idea</content></f>", "sec.z", "", "chatcontent", -1, -1},
        {"feedback reply", 17, false, false, "<r><feedBack>a</feedBack><response>b</response></r>", "sec.z",
         "sec.z", "chatcontent", -1, 0},
    };
    for (const SkinCase& c : cases) {
        CMessageStruct m =
            Msg(static_cast<ContentType>(c.contentType), c.own, c.group, MessageState::Read, c.content);
        // An empty string leaves the address that Msg set.
        if (!c.conversation.empty())
            m.conversation = CJid(c.conversation);
        if (!c.sender.empty())
            m.sender = CJid(c.sender);
        const int before = list->GetCount();
        chat->CreateChatItem(list, m, false, false, "", -1);
        CContainerUI* e = Element(m.stanzaId);
        ASSERT_NE(e, nullptr) << c.what;
        // At least one more and not exactly one, since a time item may be added together with the
        // message.
        EXPECT_GE(list->GetCount(), before + 1) << c.what;
        EXPECT_NE(e->FindSubControl(c.control), nullptr) << c.what;
        if (c.height >= 0)
            EXPECT_EQ(e->GetFixedHeight(), c.height) << c.what;
        CControlUI* nick = e->FindSubControl("NickFrom");
        // A skin without the name line may lack the control or keep it hidden; both pass. With 0
        // or 1 its visibility has to match, and a missing control counts as hidden.
        if (c.nick < 0)
            EXPECT_TRUE(nick == nullptr || !nick->IsVisible()) << c.what;
        else
            EXPECT_EQ(nick && nick->IsVisible(), c.nick == 1) << c.what;
        // Also holds for the rows with the assistant's conversation: the model files a message
        // under the page it was built in.
        ASSERT_NE(Shown(m.stanzaId), nullptr) << c.what;
        EXPECT_EQ(Shown(m.stanzaId)->time, m.datetime) << c.what;
        // Ten minutes is well over the two-minute spacing of time items, so the rows do not depend
        // on the time of the one before.
        m_time += 600;
    }
    // the school's own avatar marker and the assistant's key
    CMessageStruct s = Msg(ContentType::RichText, false, false, MessageState::Read, Card("<head>h</head>"));
    s.sender = CJid(school);
    chat->CreateChatItem(list, s, false, false, "", -1);
    // The avatar keeps the school's full address, while the element below keeps only the number
    // before the @.
    EXPECT_EQ(Sub(s.stanzaId, "avatar")->GetUserData(), school);
    EXPECT_EQ(Sub(s.stanzaId, "avatar")->GetBkImage(),
              "file='tavloicon_22x22.png' source='0,0,22,22' dest='2,2,24,24'");
    EXPECT_EQ(Element(s.stanzaId)->GetUserData(), "77");
}

TEST_F(ChatItemTest, UnknownTypesAndHiddenStatesBuildNothing) {
    // the numbers as a message may carry them: types of no skin, and the hidden state
    for (auto [type, state] : {std::pair{7, 1}, {99, 1}, {1, 11}}) {
        CMessageStruct m = Msg(static_cast<ContentType>(type), false, false, static_cast<MessageState>(state),
                               TextBody("x"));
        // Counted to catch a time item as well: a message that is not shown must not leave one
        // behind.
        const int before = list->GetCount();
        chat->CreateChatItem(list, m, false, false, "", -1);
        EXPECT_EQ(list->GetCount(), before) << type << "/" << state;
        EXPECT_EQ(Element(m.stanzaId), nullptr);
    }
    CMessageStruct none = Msg(ContentType::Text, true, false, MessageState::Read, TextBody("x"));
    // A null list has to be tolerated. There is no element to look at, so returning at all is the
    // check.
    chat->CreateChatItem(nullptr, none, false, false, "", -1);
}

TEST_F(ChatItemTest, ElementCarriesIdAndSenderAndThePageModelItsTimeAndSequence) {
    // The sequence needs more than 32 bits: 0x100000007 is 4294967303, and its low 32 bits are 7.
    // A cut value would show up as 7 in the checks below.
    CMessageStruct m =
        Msg(ContentType::Text, false, false, MessageState::Read, TextBody("hi"), 0x100000007LL);
    chat->CreateChatItem(list, m, false, false, "", -1);
    CContainerUI* e = Element(m.stanzaId);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetName(), m.stanzaId);
    // The number before the @ of the sender, not the full address.
    EXPECT_EQ(e->GetUserData(), "2002");
    CControlUI* avatar = e->FindSubControl("avatar");
    EXPECT_EQ(avatar->GetUserData(), "2002");
    EXPECT_TRUE(avatar->IsEnabled());
    ASSERT_NE(Shown(m.stanzaId), nullptr);
    // The entry of the message keeps all 64 bits, whereas the page's oldest sequence is the low
    // half only.
    EXPECT_EQ(Shown(m.stanzaId)->sequence, 0x100000007LL);
    EXPECT_EQ(Shown(m.stanzaId)->time, m.datetime);
    EXPECT_EQ(wnd->ChatPages()->Conversations().Pages().OldestSequence(kPeer), 7);  // the low 32 bits
    auto* bubble = static_cast<CRichEditEx*>(e->FindSubControl("chatcontent")->GetInterface("RichEditEx"));
    EXPECT_EQ(bubble->GetText(), "hi");
    EXPECT_TRUE(bubble->GetAutoURLDetect());
    // The mask has to include links, otherwise a detected address would raise no event for its
    // click.
    EXPECT_TRUE(bubble->GetEventMask() & ENM_LINK);
}

TEST_F(ChatItemTest, FeedbackToTheAssistantIsDrawnAsOwn) {
    // Built as received and with the assistant as sender, so the only thing that can make it own
    // is the builder.
    CMessageStruct m =
        Msg(ContentType::Feedback, false, false, MessageState::Read, "<f><content>idea</content></f>");
    m.conversation = CJid("sec.z");
    m.sender = CJid("sec.z");
    chat->CreateChatItem(list, m, false, false, "", -1);
    // CreateChatItem takes the message by reference and rewrites its sender to the user's address.
    // The caller's copy is therefore changed after the call.
    EXPECT_EQ(m.sender.bare(), kSelf);
    EXPECT_EQ(Element(m.stanzaId)->GetUserData(), "1001");
    EXPECT_EQ(
        static_cast<CRichEditEx*>(Sub(m.stanzaId, "chatcontent")->GetInterface("RichEditEx"))->GetText(),
        "idea");
}

TEST_F(ChatItemTest, GroupMembersShowTheirOrganisationName) {
    auto org = std::make_shared<stOrganization>();
    org->orgid = 7;
    org->typeId = 1;
    core->OrgCache().AddOrganization(org);
    // The user and the peer both get a membership in organisation 7, so the peer's name in it is
    // one the user may be shown.
    auto own = std::make_shared<stMemberOrg>();
    own->orgid = 7;
    own->profileid = 1001;
    core->OrgCache().SetOwnMemberships({own});
    auto member = std::make_shared<stMemberOrg>();
    member->orgid = 7;
    member->profileid = 2002;
    member->name = "张三";
    core->OrgCache().SetMemberships({member});
    // Called after the organisation and both memberships are in, since the display names are put
    // together from them.
    core->OrgCache().BuildOrgDisplayNames();
    auto summary = std::make_shared<stMemberSummary>();
    summary->profileid = 2002;
    summary->jid = kPeer;
    // The general name differs from the one in the organisation, so the two texts below tell which
    // source was used.
    summary->name = "zhang";
    core->OrgCache().AddMember(summary);

    CMessageStruct person = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("a"));
    chat->CreateChatItem(list, person, false, false, "", -1);
    // A conversation with one person takes the general name; the group message below takes the
    // name in the organisation.
    EXPECT_EQ(Sub(person.stanzaId, "NickFrom")->GetText(), "zhang");
    CMessageStruct room = Msg(ContentType::Text, false, true, MessageState::Read, TextBody("b"));
    chat->CreateChatItem(list, room, false, false, "", -1);
    EXPECT_EQ(Sub(room.stanzaId, "NickFrom")->GetText(), "张三");
    EXPECT_TRUE(Sub(room.stanzaId, "NickFrom")->IsVisible());
    // Empties the cache, so nothing that uses it afterwards sees these names.
    core->OrgCache().Clear();
}

TEST_F(ChatItemTest, FreshOwnMessageTurnsSendingThenFailed) {
    // A sequence of -1 marks a message the user has just sent. The builder takes the mark away by
    // setting it to 0, so the same message built again is no longer fresh.
    CMessageStruct fresh = Msg(ContentType::Text, true, false, MessageState::Sending, TextBody("hi"), -1);
    chat->CreateChatItem(list, fresh, false, false, "", -1);
    EXPECT_EQ(fresh.sequence, 0);
    CControlUI* status = Sub(fresh.stanzaId, "chatSendStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(Page(fresh.stanzaId, "chatSendStatus"), 0);
    // The page moves on the fake clock: 0 up to 499 ms, 1 from 500 ms, and 2 after another 80000
    // ms, that is 80500 ms after the item was built. Each limit is tested one millisecond before
    // and exactly on it.
    timers->Advance(499);
    EXPECT_EQ(Page(fresh.stanzaId, "chatSendStatus"), 0);
    timers->Advance(1);
    EXPECT_EQ(Page(fresh.stanzaId, "chatSendStatus"), 1);
    // While the page shows 1 the message counts as pending; it leaves that list again on failing.
    EXPECT_EQ(core->GetPendingSends(), std::vector<std::string>{fresh.stanzaId});
    timers->Advance(79999);
    EXPECT_EQ(Page(fresh.stanzaId, "chatSendStatus"), 1);
    timers->Advance(1);
    EXPECT_EQ(Page(fresh.stanzaId, "chatSendStatus"), 2);
    // After the failure the clock must not hold a timer for the control any more.
    EXPECT_FALSE(timers->Pending(status));
    EXPECT_TRUE(core->GetPendingSends().empty());

    // loaded from the store while still in state 2: failed at once, no timer
    CMessageStruct loaded = Msg(ContentType::Text, true, false, MessageState::Sending, TextBody("old"), 5);
    // Sequence 5 says that the message came from the store. Whatever was sending it is gone, so
    // waiting would be pointless.
    chat->CreateChatItem(list, loaded, false, false, "", -1);
    EXPECT_EQ(Page(loaded.stanzaId, "chatSendStatus"), 2);
    EXPECT_FALSE(timers->Pending(Sub(loaded.stanzaId, "chatSendStatus")));
}

TEST_F(ChatItemTest, TimeItemsAreTwoMinutesApart) {
    // Counts by name, since time items and messages are children of the same list. A comparison
    // adds 0 or 1.
    auto timeItems = [&] {
        int n = 0;
        for (int i = 0; i < list->GetCount(); ++i)
            n += list->GetItemAt(i)->GetName() == COutputLayout::kTimeItemName;
        return n;
    };
    CMessageStruct a = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("a"));
    chat->CreateChatItem(list, a, false, false, "", -1);
    // The first message of a page gets a time item although there is none before it to measure
    // from.
    EXPECT_EQ(timeItems(), 1);
    // The distance is measured from the last time item and not from the last message: 119 s is too
    // little, and one more second reaches the 120 s although message b lies only 1 s back.
    m_time += 119;
    CMessageStruct b = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("b"));
    chat->CreateChatItem(list, b, false, false, "", -1);
    EXPECT_EQ(timeItems(), 1);
    m_time += 1;  // 120 s after the time item
    CMessageStruct c = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("c"));
    chat->CreateChatItem(list, c, false, false, "", -1);
    EXPECT_EQ(timeItems(), 2);
    // The message is the last element, so its time item is the one before it.
    CControlUI* last = list->GetItemAt(list->GetCount() - 2);
    EXPECT_EQ(last->GetName(), COutputLayout::kTimeItemName);
    EXPECT_EQ(list->TimeOf(last), m_time);
    // Only time items have a time in the list. A message's time is kept in the page's model, so
    // asking for it here gives no value.
    EXPECT_EQ(list->TimeOf(Element(c.stanzaId)), std::nullopt);
    // a forced one, and none considered at a given index
    CMessageStruct d = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("d"));
    // The fourth argument forces a time item although no time has passed since the last one.
    chat->CreateChatItem(list, d, false, true, "", -1);
    EXPECT_EQ(timeItems(), 3);
    CMessageStruct e = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("e"));
    e.datetime -= 3600;
    // An hour's difference would be enough for a time item, but with an explicit index only the
    // message is inserted, exactly there.
    chat->CreateChatItem(list, e, false, false, "", 2);
    EXPECT_EQ(timeItems(), 3);
    EXPECT_EQ(list->GetItemIndex(Element(e.stanzaId)), 2);

    // an older message three minutes before the first time item goes to the top with its own
    CMessageStruct older = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("older"));
    // 180 s before the first time item exceeds the 120 s, so the third argument, which puts the
    // message at the top, also brings a time item.
    older.datetime = a.datetime - 180;
    chat->CreateChatItem(list, older, true, false, "", -1);
    EXPECT_EQ(timeItems(), 4);
    // The row for loading older messages stays at index 0, and insertions at the top go below it.
    // The time item then takes index 1 and the message 2.
    EXPECT_EQ(list->GetItemAt(0)->GetName(), "LoadControl");
    EXPECT_EQ(list->GetItemAt(1)->GetName(), COutputLayout::kTimeItemName);
    EXPECT_EQ(list->GetItemIndex(Element(older.stanzaId)), 2);
    // one a minute older shares that item and lands right after the older-messages row
    CMessageStruct oldest = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("oldest"));
    oldest.datetime = older.datetime - 60;
    chat->CreateChatItem(list, oldest, true, false, "", -1);
    EXPECT_EQ(timeItems(), 4);
    // Only 60 s older, so no further time item is made. The message takes index 1 and pushes the
    // existing time item down to 2.
    EXPECT_EQ(list->GetItemIndex(Element(oldest.stanzaId)), 1);
}

TEST_F(ChatItemTest, MinimumBalloonSizeHoldsAShortBubble) {
    CDialogBuilder builder;
    // Built by hand from a small skin with list as the parent, so that the minimum size is the
    // test's own and not that of a shipped skin.
    CControlUI* built = builder.Create(
        "<ChatMsgPanelItem name=\"min\" minballoonsize=\"180,40\"><Control/>"
        "<VerticalLayout name=\"chatcontentLayout\"><RichEditEx name=\"chatcontent\" readonly=\"true\"/>"
        "</VerticalLayout></ChatMsgPanelItem>",
        nullptr, wnd, wnd->GetPaintManager(), list);
    auto* item = dynamic_cast<CChatMsgPanelItemUI*>(built);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetMinBubbleSize().cx, 180);
    EXPECT_EQ(item->GetMinBubbleSize().cy, 40);
    auto* bubble = static_cast<CRichEditEx*>(item->FindSubControl("chatcontent")->GetInterface("RichEditEx"));
    // Two letters are far narrower than 180, so the width checked below can only be the minimum.
    bubble->AppendFaceText("hi", "", false);
    Layout();
    EXPECT_EQ(item->GetBubbleSize().cx, 180);
    // The measured width is also set on the layout around the text, which is what gives the bubble
    // its drawn size.
    EXPECT_EQ(item->FindSubControl("chatcontentLayout")->GetFixedWidth(), 180);
    EXPECT_GE(item->GetHeight(), 40);

    // a long text takes the list's width less 80
    CMessageStruct m =
        Msg(ContentType::Text, false, false, MessageState::Read, TextBody(std::string(400, 'w') + " end"));
    // The 400 letters form one word without a place to break, so the text asks for far more than
    // the list offers.
    chat->CreateChatItem(list, m, false, false, "", -1);
    Layout();
    auto* wide = dynamic_cast<CChatMsgPanelItemUI*>(static_cast<CControlUI*>(Element(m.stanzaId)));
    ASSERT_NE(wide, nullptr);
    // Eight pixels are allowed on top of the width limit.
    EXPECT_LE(wide->GetBubbleSize().cx, list->GetWidth() - 80 + 8);
    EXPECT_GT(wide->GetBubbleSize().cx, 180);
    EXPECT_GT(wide->GetBubbleSize().cy, 40);
}

// An element fits the list's width: a card or a file's bubble keeps its skin's width where there is
// room beside the avatar and shrinks where there is not (the history panel), and a long text of one's own
// leaves room for the send state and the avatar; each element's right edge stays inside the list.
TEST_F(ChatItemTest, CardsAndLongTextsFitTheListsWidth) {
    const std::string card =
        "<richText><title>文章</title><abstract>摘要</abstract><url>http://x/a</url></richText>";
    // Words of 60 letters are hard to wrap in a narrow list, which makes the text press against
    // the width limit.
    const std::string text = TextBody(std::string(60, 'w') + " " + std::string(60, 'w') + " end");
    const std::string fileXml = File("http://127.0.0.1:1/download?fileId=1");
    std::vector<std::string> ids;
    // Three kinds in both directions give six messages. Own ones have the avatar on the other
    // side, so both edges of the list are put to the test.
    for (const bool own : {false, true}) {
        for (const auto& [kind, body] :
             {std::pair{ContentType::RichText, card}, std::pair{ContentType::Text, text},
              std::pair{ContentType::File, fileXml}}) {
            CMessageStruct m = Msg(kind, own, false, MessageState::Read, body);
            chat->CreateChatItem(list, m, false, false, "", -1);
            ids.push_back(m.stanzaId);
        }
    }
    for (const int width : {0, 300}) {
        SCOPED_TRACE(width ? "300 px" : "the page's width");
        // A fixed width of 0 means none is set and the list fills the page; 300 stands for a
        // narrow panel.
        list->SetFixedWidth(width);
        Layout();
        const RECT inside = list->GetPos();
        ASSERT_GT(inside.right - inside.left, 0);
        for (const std::string& id : ids) {
            SCOPED_TRACE(id);
            CControlUI* avatar = Sub(id, "avatar");
            ASSERT_NE(avatar, nullptr);
            EXPECT_LE(avatar->GetPos().right, inside.right);
            EXPECT_GE(avatar->GetPos().left, inside.left);
            // The parts with a skin width, 300 for a card and 260 for a file. A text message has
            // neither and is skipped below.
            for (const auto& [part, skinWidth] :
                 {std::pair{"RichtextView", 300}, std::pair{"fileBubble", 260}}) {
                CControlUI* view = Sub(id, part);
                if (!view)
                    continue;
                // At a list width of 300 not even the 260 of a file's bubble fits beside the
                // avatar. It has to shrink, yet stay wider than 150 to be of use.
                EXPECT_LE(view->GetPos().right, inside.right);
                if (width)
                    EXPECT_GT(view->GetWidth(), 150);
                else
                    EXPECT_EQ(view->GetWidth(), skinWidth);
            }
        }
    }
}

// A message's element is found by its stanza id among the list's own elements, the first of
// them; a part inside an element that happens to carry the id is not a message.
TEST_F(ChatItemTest, MessagesAreFoundByStanzaIdAmongTheListsOwnElements) {
    CMessageStruct first = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("one"));
    CMessageStruct second = Msg(ContentType::Text, true, false, MessageState::Read, TextBody("two"));
    chat->CreateChatItem(list, first, false, false, "", -1);
    chat->CreateChatItem(list, second, false, false, "", -1);
    CControlUI* firstElement = Element(first.stanzaId);
    CControlUI* secondElement = Element(second.stanzaId);
    ASSERT_NE(firstElement, nullptr);
    ASSERT_NE(secondElement, nullptr);
    EXPECT_EQ(list->FindMessage(first.stanzaId), firstElement);
    EXPECT_EQ(list->FindMessage(second.stanzaId), secondElement);
    // An empty id finds nothing, even if the list holds elements without a name.
    EXPECT_EQ(list->FindMessage(""), nullptr);
    EXPECT_EQ(list->FindMessage("nosuch"), nullptr);
    // a part named like a message that is not in the list
    Element(second.stanzaId)->FindSubControl("avatar")->SetName("elsewhere");
    // The avatar now has this name, but it lies inside a message's element. Only direct children
    // of the list count as messages.
    EXPECT_EQ(list->FindMessage("elsewhere"), nullptr);
    // two elements with one id: the first
    CMessageStruct again = second;
    // A copy with an id of its own, so that a third element exists before the clash is made.
    again.stanzaId = "again";
    chat->CreateChatItem(list, again, false, false, "", -1);
    // The earlier element is renamed after the later one already had the id. The lookup must
    // follow the new name and still go by list order, not by which element got the name first.
    firstElement->SetName("again");
    EXPECT_EQ(list->FindMessage("again"), firstElement);
}

// The element keeps the parts it looked up; parts added, removed or renamed later, in the element
// itself or deeper, are followed by the next layout, and a part's own changes (the nick shown)
// count at once.
TEST_F(ChatItemTest, AnElementsPartsAreFollowedAfterItsFirstLayout) {
    CDialogBuilder builder;
    // A small skin with list as the parent. It has a hidden name line of 22 pixels and no title,
    // so each step below changes the height by a known amount.
    CControlUI* built = builder.Create(
        "<ChatMsgPanelItem name=\"parts\" minballoonsize=\"40,36\"><Control/>"
        "<VerticalLayout name=\"chatcontentLayout\"><Label name=\"NickFrom\" height=\"22\" "
        "visible=\"false\"/>"
        "<RichEditEx name=\"chatcontent\" readonly=\"true\"/></VerticalLayout></ChatMsgPanelItem>",
        nullptr, wnd, wnd->GetPaintManager(), list);
    auto* item = dynamic_cast<CChatMsgPanelItemUI*>(built);
    ASSERT_NE(item, nullptr);
    // a change inside an element lays out only its own container: the list is laid out anew, as
    // an arrival does
    auto LayOutList = [&] {
        list->NeedUpdate();
        Layout();
    };
    auto* bubble = static_cast<CRichEditEx*>(item->FindSubControl("chatcontent")->GetInterface("RichEditEx"));
    bubble->AppendFaceText("hi", "", false);
    LayOutList();
    // The height with the name line hidden, to which the later steps are compared.
    const int plain = item->GetHeight();
    ASSERT_GT(plain, 0);

    item->FindSubControl("NickFrom")->SetVisible(true);
    // The line adds its own 22 pixels and nothing else. Once hidden again it must leave no gap.
    LayOutList();
    EXPECT_EQ(item->GetHeight(), plain + 22) << "the nick's line";
    item->FindSubControl("NickFrom")->SetVisible(false);
    LayOutList();
    EXPECT_EQ(item->GetHeight(), plain);
    // The bubble alone. A title is compared with this value, the name line with the height of the
    // whole element.
    const int bubbleHeight = item->GetBubbleSize().cy;

    // Makes a new title on each call, because the container that a title is added to takes it
    // over.
    auto newTitle = [] {
        auto* title = new CLabelUI;
        title->SetName("title");
        title->SetFixedHeight(24);
        return title;
    };
    // a title added to the element after its first layout is measured by the next one
    CLabelUI* title = newTitle();
    // Added after the parts were looked up, so a lookup done only once would miss it and the
    // bubble would stay 24 pixels too low.
    ASSERT_TRUE(item->Add(title));
    LayOutList();
    EXPECT_EQ(item->GetBubbleSize().cy, bubbleHeight + 24);
    // Parts are recognised by name. Under another name the label is still a child but no longer
    // adds to the measured height.
    title->SetName("caption");
    LayOutList();
    EXPECT_EQ(item->GetBubbleSize().cy, bubbleHeight) << "a part renamed is no part";
    // The title is not used after this call, since the container may destroy what it removes.
    ASSERT_TRUE(item->Remove(title));

    // below the element's children: added, then taken out and deleted at once
    auto* column =
        static_cast<CContainerUI*>(item->FindSubControl("chatcontentLayout")->GetInterface("Container"));
    ASSERT_NE(column, nullptr);
    // Removal now deletes the child at once. A pointer kept from an earlier layout would then
    // point to freed memory, so the next layout has to look its parts up anew.
    column->SetDelayedDestroy(false);
    // This title sits one level below the element's own children, so a change deeper down must
    // renew the lookup too.
    ASSERT_TRUE(column->AddAt(newTitle(), 0));
    LayOutList();
    EXPECT_EQ(item->GetBubbleSize().cy, bubbleHeight + 24);
    ASSERT_TRUE(column->RemoveAt(0));
    LayOutList();
    EXPECT_EQ(item->GetBubbleSize().cy, bubbleHeight);

    // the nick renamed below a child
    item->FindSubControl("NickFrom")->SetVisible(true);
    // Shown first and then renamed: if the old lookup were still in use, the visible line would
    // add its 22 pixels.
    item->FindSubControl("NickFrom")->SetName("nick");
    LayOutList();
    EXPECT_EQ(item->GetHeight(), plain);
}

TEST_F(ChatItemTest, NewMessageBelowTheViewShowsInTheJumpButton) {
    for (int i = 0; i < 30; ++i) {
        CMessageStruct m =
            Msg(ContentType::Text, false, false, MessageState::Read, TextBody("line " + std::to_string(i)));
        chat->CreateChatItem(list, m, false, false, "", -1);
    }
    Layout();
    ASSERT_GT(list->GetScrollRange().cy, 0);
    // At the top, the end of the list is out of view, which is the condition for the button to
    // appear.
    list->SetScrollPos(SIZE{0, 0});
    CControlUI* jump = wnd->GetPaintManager()->FindControl("jumpBottomUnReadMsgBtn");
    // The SMS text carries markup of its own, to see whether the peer could style the button.
    CMessageStruct sms = Msg(ContentType::Sms, false, false, MessageState::Read,
                             "<sms><content>{c #FF0000}red</content></sms>");
    chat->CreateChatItem(list, sms, false, false, "", -1);
    EXPECT_TRUE(jump->IsVisible());
    // The button remembers the sender's number of the message it announces.
    EXPECT_EQ(jump->GetUserData(), "2002");
    // the marker is markup, the peer's text shows as it is
    EXPECT_EQ(jump->GetText(), "名称加载中... : <c #50d2b4>[短信]</c>{{c #FF0000}red");
    EXPECT_TRUE(static_cast<CButtonUI*>(jump)->IsShowHtml());
    // The preview of a plain text has no marker, so the button is switched back from markup to
    // plain text. The braces in the message then need no doubling.
    CMessageStruct text = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("{b}x"));
    chat->CreateChatItem(list, text, false, false, "", -1);
    EXPECT_FALSE(static_cast<CButtonUI*>(jump)->IsShowHtml());
    // Arrivals must not move the view while the user is reading further up.
    EXPECT_EQ(list->GetScrollPos().cy, 0);
}

TEST_F(ChatItemTest, ScrollToMessagePutsItBelowTheTop) {
    std::string id;
    for (int i = 1; i <= 40; ++i) {
        CMessageStruct m = Msg(ContentType::Text, false, false, MessageState::Read,
                               TextBody("line " + std::to_string(i)), i);
        chat->CreateChatItem(list, m, false, false, "", -1);
        // The message with sequence 30 is kept; with ten more after it there is usually room to
        // scroll it near the top.
        if (i == 30)
            id = m.stanzaId;
    }
    Layout();
    list->SetScrollPos(SIZE{0, 0});
    // Positions depend on the scroll offset, so the list is laid out again at offset 0 before the
    // top is read.
    Layout();
    const int top = Element(id)->GetPos().top;
    chat->ScrollToMessage(list, 30);
    // The message is placed 200 pixels below the top, unless the list ends earlier. With top at
    // 900 the position is 700, but a scroll range of 600 limits it to 600.
    EXPECT_EQ(list->GetScrollPos().cy, std::min<LONG>(list->GetScrollRange().cy, top - 200));
    chat->ScrollToMessage(list, 999);  // none: stays
}

}  // namespace

namespace {

TEST_F(ChatItemTest, FileBubbleShowsItsPageAndTexts) {
    // No such file exists on this computer, so the bubbles below are those of a file that is not
    // at hand.
    const std::string gone = File("http://h/gone.pdf");
    // Each row maps the type, direction and stored state to the tab's page, the prompt and whether
    // the file can be forwarded. The same state gives different results by direction: state 1 is a
    // successful send on an own message but a missing file on a received one.
    struct Case {
        const char* what;
        int type;
        bool own;
        int state;
        int page;  // -1: the tab hidden
        const char* prompt;
        bool forward;  // the forward button carries the content
    } const cases[] = {
        {"own offline file sent", 3, true, 1, 1, "离线文件发送成功", false},
        {"own offer sent", 64, true, 1, 1, "离线文件发送成功", false},
        {"own upload sent, not here", 3, true, 3, 2, "离线文件发送成功", true},
        {"own failed send", 3, true, 2, -1, "发送失败，请检查网络", false},
        {"not downloaded", 3, false, 0, 2, "未下载", true},
        {"received, file gone", 3, false, 1, 3, "接收失败", false},
        {"cancelled by the user", 3, false, 4, 2, "接收失败，您取消了接收", true},
    };
    for (const Case& c : cases) {
        CMessageStruct m =
            Msg(static_cast<ContentType>(c.type), c.own, false, static_cast<MessageState>(c.state), gone);
        chat->CreateChatItem(list, m, false, false, "", -1);
        CContainerUI* e = Element(m.stanzaId);
        ASSERT_NE(e, nullptr) << c.what;
        CControlUI* tab = e->FindSubControl("filetrans_btnTab");
        EXPECT_EQ(tab->IsVisible(), c.page >= 0) << c.what;
        // The page is only looked at when the tab is shown; a failed send hides the whole tab and
        // leaves just the prompt.
        if (c.page >= 0)
            EXPECT_EQ(Page(m.stanzaId, "filetrans_btnTab"), c.page) << c.what;
        EXPECT_EQ(e->FindSubControl("chat_filetrans_prompt")->GetText(), c.prompt) << c.what;
        // forwarding takes the message's content from the model; the element names its sender
        EXPECT_EQ(chat->Details().Find(m.stanzaId)->forwarded, c.forward ? gone : "") << c.what;
        EXPECT_EQ(e->GetUserData(), c.own ? "1001" : "2002") << c.what;
        // Empty in each of these rows, as the file's address is a web address and nothing was
        // saved for it.
        EXPECT_EQ(chat->Details().Find(m.stanzaId)->filePath, "") << c.what;
        EXPECT_EQ(e->FindSubControl("fileinfo")->GetText(), "report.pdf");
        EXPECT_EQ(e->FindSubControl("fileinfo")->GetToolTip(), "report.pdf");
        // 2048 / 1024 = 2, shown with two decimals.
        EXPECT_EQ(e->FindSubControl("filesize")->GetText(), "(2.00K)");
        m_time += 600;
    }
    // a file the user sent from this computer is its own local file
    const std::string sent = env.path("mine.pdf").string();
    vt::test::WriteFile(sent, "pdf");
    CMessageStruct own = Msg(ContentType::File, true, false, MessageState::Sent, File(sent));
    chat->CreateChatItem(list, own, false, false, "", -1);
    // The address is a path that exists, so the bubble takes it as the local file and offers the
    // page of a file at hand.
    EXPECT_EQ(Page(own.stanzaId, "filetrans_btnTab"), 1);
    EXPECT_EQ(chat->Details().Find(own.stanzaId)->filePath, sent);
}

TEST_F(ChatItemTest, CardsFillTheirControls) {
    // The card has a room's address and no url. That alone turns it into an invitation: it cannot
    // be forwarded, its body cannot be clicked and the detail row leads to the room.
    CMessageStruct invitation =
        Msg(ContentType::RichText, false, false, MessageState::Read,
            "<richText><title>技术群</title><roomJid>r9@conference.z</roomJid></richText>");
    chat->CreateChatItem(list, invitation, false, false, "", -1);
    EXPECT_FALSE(Sub(invitation.stanzaId, "richtext_transmitBtn")->IsVisible());
    EXPECT_FALSE(Sub(invitation.stanzaId, "richtextContentBtn")->IsEnabled());
    CControlUI* detail = Sub(invitation.stanzaId, "richtext_viewdetail");
    EXPECT_EQ(detail->GetText(), "点击查看");
    EXPECT_EQ(chat->Details().Find(invitation.stanzaId)->card, CardTarget::Room);
    EXPECT_EQ(chat->Details().Find(invitation.stanzaId)->cardTarget, "r9@conference.z");
    // The card has neither abstract nor icon, so the invitation's standard text and picture are
    // filled in.
    EXPECT_EQ(Sub(invitation.stanzaId, "richtext_abstract")->GetText(), "加入本群，更多精彩等你来!");
    EXPECT_EQ(Sub(invitation.stanzaId, "richtext_image")->GetBkImage(),
              "file='MUCRoomAvatar.png' source='0,0,90,90' ");

    CMessageStruct link =
        Msg(ContentType::RichText, false, false, MessageState::Read,
            "<richText><title>文章</title><abstract>摘要</abstract><url>http://x/a</url></richText>");
    chat->CreateChatItem(list, link, false, false, "", -1);
    CControlUI* forward = Sub(link.stanzaId, "richtext_transmitBtn");
    EXPECT_TRUE(forward->IsVisible());
    CRichTextBody parsed;
    // The forwarded content is XML, so it is parsed again and compared by its field instead of by
    // its exact text.
    ReadBody(parsed, chat->Details().Find(link.stanzaId)->forwarded);
    EXPECT_EQ(parsed.url, "http://x/a");
    EXPECT_EQ(chat->Details().Find(link.stanzaId)->card, CardTarget::Link);
    EXPECT_EQ(chat->Details().Find(link.stanzaId)->cardTarget, "http://x/a");
    EXPECT_EQ(Sub(link.stanzaId, "richtext_abstract")->GetText(), "摘要");

    // a school notice with a paragraph and a link keeps its rows
    CMessageStruct school = Msg(ContentType::RichText, false, false, MessageState::Read,
                                "<richText><title>t2</title><head>学校通知</head><paragraph>正文</paragraph>"
                                "<url>http://s/n</url><service><name>某某学校</name></service></richText>");
    // The sender's domain chooses the school skin; the body is an ordinary card.
    school.sender = CJid("77@schnotice.z");
    chat->CreateChatItem(list, school, false, false, "", -1);
    // With paragraph and link the card keeps its full 230 pixels. The school card without either
    // is 174 high, so the two rows make up 56.
    EXPECT_EQ(Element(school.stanzaId)->GetFixedHeight(), 230);
    // The name comes from the message's service element, so it does not depend on the school being
    // known locally.
    EXPECT_EQ(Sub(school.stanzaId, "NickFrom")->GetText(), "某某学校");
    // In this skin the head takes the place of the title, and the card's own title moves to the
    // second line.
    EXPECT_EQ(Sub(school.stanzaId, "richtext_title")->GetText(), "学校通知");
    EXPECT_EQ(Sub(school.stanzaId, "title2")->GetText(), "t2");
    EXPECT_EQ(Sub(school.stanzaId, "richtext_abstract")->GetText(), "正文");
    EXPECT_EQ(chat->Details().Find(school.stanzaId)->cardTarget, "http://s/n");
}

TEST_F(ChatItemTest, FeedbackReplyShowsBothTextsWithTheKeyword) {
    // The texts contain a backslash and braces, which must be shown and searched as they are and
    // not be read as escapes or markup.
    CMessageStruct m = Msg(ContentType::FeedbackReply, false, false, MessageState::Read,
                           "<r><feedBack>a\\b {x}</feedBack><response>谢谢 a\\b</response></r>");
    m.conversation = CJid("sec.z");
    m.sender = CJid("sec.z");
    chat->CreateChatItem(list, m, false, false, "a\\b", -1);
    auto* bubble = static_cast<CRichEditEx*>(Sub(m.stanzaId, "chatcontent")->GetInterface("RichEditEx"));
    // The reply comes first and the quoted feedback after it on a new line, although the message
    // carries them the other way round.
    EXPECT_EQ(bubble->GetText(), "谢谢 a\\b\n意见反馈：a\\b {x}");
    // the keyword's hits are yellow, the rest is not
    auto background = [&](int pos) {
        QTextCursor cursor(bubble->GetTextEdit()->document());
        // A cursor reports the format of the character before it, so the character at pos is read
        // from pos + 1.
        cursor.setPosition(pos + 1);
        return cursor.charFormat().background().color();
    };
    // Counting from 0, the first hit covers 3 to 5, after two characters and a space. The line
    // break is at 6 and the label takes 7 to 11, so the second hit covers 12 to 14 and position 14
    // is its last character.
    EXPECT_EQ(background(3), QColor(255, 255, 0));
    EXPECT_NE(background(0), QColor(255, 255, 0));
    EXPECT_EQ(background(14), QColor(255, 255, 0));
}

}  // namespace

namespace {

TEST_F(ChatItemTest, SchoolNoticeShowsItsSchoolsLogo) {
    // Records the hooks as they are called, so both the choice of the hook and the order can be
    // compared.
    std::vector<std::string> calls;
    std::map<std::string, std::string> schools = {{"77", "http://logo/77.png"}, {"78", "http://logo/78.png"}};
    stSchoolAvatarHooks hooks;
    // Returns false for a school that is not known, and otherwise hands out the address of its
    // logo.
    hooks.find = [&](const std::string& id, std::string* url) {
        calls.push_back("find " + id);
        auto it = schools.find(id);
        if (it == schools.end())
            return false;
        *url = it->second;
        return true;
    };
    hooks.refresh = [&](const std::string& id) { calls.push_back("refresh " + id); };
    hooks.download = [&](const std::string& id, const std::string& url) {
        calls.push_back("download " + id + " " + url);
    };
    chat->SetSchoolAvatarHooks(hooks);
    const std::string logo = env.path("78.png").string();
    // The content is no real picture. It does not need to be, as only the path in the avatar's
    // image is compared.
    vt::test::WriteFile(logo, "png");
    // School 78's logo counts as already downloaded: its address has a local path.
    core->SetAvatarPath("http://logo/78.png", logo, false);

    const std::string marker = "file='tavloicon_22x22.png' source='0,0,22,22' dest='2,2,24,24'";
    // The three stages of a logo. School 76 is unknown, so its data is refreshed; 77 has an
    // address but no file, so the logo is downloaded; 78 has the file and needs only the lookup.
    // Until there is a file the avatar shows the marker.
    const struct {
        const char* school;
        std::string image;
        std::vector<std::string> calls;
    } cases[] = {
        {"76", marker, {"find 76", "refresh 76"}},
        {"77", marker, {"find 77", "download 77 http://logo/77.png"}},
        {"78", logo, {"find 78"}},
    };
    for (const auto& c : cases) {
        // Cleared per case, so that each expected list holds only the calls of its own message.
        calls.clear();
        CMessageStruct m = Msg(ContentType::Application, false, false, MessageState::Unhandled, kApply);
        // The hooks get only the number before the @, while the avatar keeps the full address.
        m.sender = CJid(std::string(c.school) + "@schnotice.z");
        chat->CreateChatItem(list, m, false, false, "", -1);
        EXPECT_EQ(Sub(m.stanzaId, "avatar")->GetBkImage(), c.image) << c.school;
        EXPECT_EQ(calls, c.calls) << c.school;
        EXPECT_EQ(Sub(m.stanzaId, "avatar")->GetUserData(), std::string(c.school) + "@schnotice.z");
    }
}

}  // namespace

namespace {

// Counts the layout requests and shows and hides that reach an edit or its children.
class CEditEventCount : public QObject {
public:
    // The filter sits on the application and not on the edit, because a filter on a widget does
    // not see the events of its children.
    explicit CEditEventCount(QWidget* edit) : m_edit(edit) { qApp->installEventFilter(this); }
    ~CEditEventCount() override { qApp->removeEventFilter(this); }
    // Watches only and returns false on each path, so no event is kept from its target.
    bool eventFilter(QObject* target, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t != QEvent::LayoutRequest && t != QEvent::Show && t != QEvent::Hide)
            return false;
        // Walks up from the target, so an event counts for the edit itself and for any object
        // below it, such as its viewport or scroll bars. The break keeps one event from counting
        // twice.
        for (QObject* o = target; o; o = o->parent())
            if (o == m_edit) {
                ++count;
                break;
            }
        return false;
    }
    int count = 0;

private:
    // Compared as a pointer only and not owned.
    QWidget* m_edit;
};

TEST_F(ChatItemTest, MeasuringABubbleLeavesItsEditAsItWas) {
    CMessageStruct m = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("hello"));
    chat->CreateChatItem(list, m, false, false, "", -1);
    Layout();
    auto* item = dynamic_cast<CChatMsgPanelItemUI*>(static_cast<CControlUI*>(Element(m.stanzaId)));
    ASSERT_NE(item, nullptr);
    auto* bubble = static_cast<CRichEditEx*>(item->FindSubControl("chatcontent")->GetInterface("RichEditEx"));
    QTextEdit* edit = bubble->GetTextEdit();
    ASSERT_NE(edit, nullptr);
    // Lets events that are still queued from the first layout run out before counting starts.
    DuiLib::CTestDriver::Pump(std::chrono::milliseconds(50));
    // The state that measuring could disturb: the bubble's size, the width at which the document
    // is wrapped and whether the scroll bar shows.
    const SIZE bubbleSize = item->GetBubbleSize();
    const qreal textWidth = edit->document()->textWidth();
    const bool barShown = edit->horizontalScrollBar()->isVisible();
    // Ensures that the document's own width differs from the width it is measured at, so a width
    // that was not put back would show.
    ASSERT_LT(bubbleSize.cx, list->GetWidth() - 80);  // a narrow bubble, measured at a wider width

    CEditEventCount events(edit);
    const int measures = item->GetMeasureCount();
    for (int i = 0; i < 5; ++i)  // other widths, so that each is measured
        item->EstimateSize(SIZE{list->GetWidth() - 10 * (i + 1), list->GetHeight()});
    // The widths are 10 to 50 pixels below the list's, each new to the bubble, so the five calls
    // make five measurements.
    EXPECT_EQ(item->GetMeasureCount(), measures + 5);
    // Back to the full width, as the bubble's size is that of the last estimate.
    item->EstimateSize(SIZE{list->GetWidth(), list->GetHeight()});
    // Layout requests are posted and not sent at once, so the loop has to run before the count
    // means anything.
    DuiLib::CTestDriver::Pump(std::chrono::milliseconds(50));
    EXPECT_EQ(item->GetBubbleSize().cx, bubbleSize.cx);
    EXPECT_EQ(item->GetBubbleSize().cy, bubbleSize.cy);
    EXPECT_EQ(edit->document()->textWidth(), textWidth);
    EXPECT_EQ(edit->horizontalScrollBar()->isVisible(), barShown);
    // A measurement that resized or toggled the real edit would have caused layout requests, which
    // would then start the next layout.
    EXPECT_EQ(events.count, 0);
}

// A bubble shapes its text again only when what it shows or the width it gets changed.
TEST_F(ChatItemTest, BubbleIsMeasuredAgainOnlyWhenItsContentOrWidthChanged) {
    CMessageStruct m = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("hello"));
    chat->CreateChatItem(list, m, false, false, "", -1);
    Layout();
    auto* item = dynamic_cast<CChatMsgPanelItemUI*>(static_cast<CControlUI*>(Element(m.stanzaId)));
    ASSERT_NE(item, nullptr);
    auto* bubble = static_cast<CRichEditEx*>(item->FindSubControl("chatcontent")->GetInterface("RichEditEx"));
    QTextEdit* edit = bubble->GetTextEdit();
    ASSERT_NE(edit, nullptr);
    const SIZE available{list->GetWidth(), list->GetHeight()};
    // Fills the stored measurement for this width, so the count taken next is a fixed starting
    // point.
    item->EstimateSize(available);
    const SIZE narrow = item->GetBubbleSize();
    int measures = item->GetMeasureCount();

    // unchanged: the same size without shaping, however often the list is laid out
    for (int i = 0; i < 3; ++i) {
        // Called both directly and through a layout, to see that either way ends in the same
        // stored measurement.
        item->EstimateSize(available);
        Layout();
    }
    EXPECT_EQ(item->GetMeasureCount(), measures);
    EXPECT_EQ(item->GetBubbleSize().cx, narrow.cx);

    // text changed: measured anew, wider
    QTextCursor end(edit->document());
    end.movePosition(QTextCursor::End);
    // Written straight into the document, past the control's own functions, so the change has to
    // be noticed from the document itself.
    end.insertText(QString(40, QChar('w')));
    item->EstimateSize(available);
    EXPECT_EQ(item->GetMeasureCount(), measures + 1);
    // Forty wide letters on the same line; a bubble still using the stored size would keep the old
    // width.
    EXPECT_GT(item->GetBubbleSize().cx, narrow.cx);
    measures = item->GetMeasureCount();

    // a bigger default font: measured anew
    QFont font = edit->document()->defaultFont();
    font.setPointSize(font.pointSize() * 2);
    // The text stays the same here, so comparing the text alone would not notice that it now needs
    // more room.
    edit->document()->setDefaultFont(font);
    item->EstimateSize(available);
    EXPECT_EQ(item->GetMeasureCount(), measures + 1);
    measures = item->GetMeasureCount();

    // another width: measured anew
    item->EstimateSize(SIZE{available.cx - 40, available.cy});
    // Only the width changed, by 40 pixels, and that alone costs exactly one more measurement.
    EXPECT_EQ(item->GetMeasureCount(), measures + 1);
}

}  // namespace
