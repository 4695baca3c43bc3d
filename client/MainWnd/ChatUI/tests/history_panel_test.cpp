// The history panel and the clicks of a conversation's page in the real main window over a store
// of 120 messages of every kind: three pages read once each, the search, the date chosen in the
// calendar, and the buttons of cards, applications and the panel (its picture when
// VT_SCREENSHOT_DIR is set: client/MainWnd/doc/chat-history-panel.png).
#include <ctime>

#include "ChatUI/HistoryRecordLayout.h"
#include "ChatUITestUtil.h"
#include "Common/MsgPayloads.h"
#include "MainWnd/ChatSlot.h"
#include "testing/FakeServices.h"
#include "testing/FakeWindows.h"
#include "utilix/SysUtil.h"
#include "Wiring/DesktopOpeners.h"
#include "Wiring/MenuOpeners.h"

using namespace DuiLib;
using namespace chattest;

namespace {

// Message i is stamped i - 1 hours later, so h50 stands at 49 hours, 2026-01-03 01:00 UTC, and
// h120 at 119 hours, 2026-01-05 23:00 UTC.
constexpr int32_t kFirstTime = 1767225600;  // 2026-01-01 UTC; the messages are an hour apart

std::string Text(const std::string& text) {
    CNormalBody body;
    auto s = std::make_shared<stSection>();
    s->text = text;
    body.sections.push_back(s);
    return BodyXml(body);
}

// The window factory's entries the clicks open, recorded.
class RecordingWindows : public CFakeWindowsBesideCommon, public CMenuOpeners, public CDesktopOpeners {
public:
    using CMenuOpeners::CMenuOpeners;
    // The entries are plain strings with a word in front that tells the kind of window; the tests
    // compare them whole, so a changed prefix breaks them.
    void OpenPage(const std::string& url) override { opened.push_back("page " + url); }
    void ShowSelfGroupDetailWnd(const std::string& room) override { opened.push_back("card " + room); }
    // Other menus than Forward leave no entry, so an empty record does not prove that no menu was
    // asked for.
    void OpenMessageMenu(HWND, int, int, const stMessageMenuRequest& request) override {
        if (request.menu == MessageMenu::Forward)
            opened.push_back("forward");
    }
    // The fields are joined by spaces and the date is not padded: 2026, 1, 5, category -1 and an
    // empty search give "calendar 2002@z 2026-1-5 -1 " with a space at the end. The calendar test
    // looks for " -1 " and so needs the space on both sides.
    void OpenHistoryCalendar(HWND, const std::string& conversation, int y, int m, int d, int category,
                             const std::string& search) override {
        opened.push_back("calendar " + conversation + " " + std::to_string(y) + "-" + std::to_string(m) +
                         "-" + std::to_string(d) + " " + std::to_string(category) + " " + search);
    }
    std::vector<std::string> opened;
};

class HistoryPanelTest : public mainwndtest::SignedInMainWndTest {
protected:
    HistoryPanelTest() : SignedInMainWndTest(std::string(VT_TEST_SOURCE_DIR) + "/../../", "1001") {}
    // The windows that the main window's clicks open go to the recorder below instead of the
    // screen.
    ClientWindows& Windows() override { return recording; }

    void SetUp() override {
        SignedInMainWndTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the code below would go on with a window that may not exist.
        if (HasFatalFailure())
            return;
        // Fills the store before the conversation is opened. Odd messages come from the peer and
        // even ones from the own account; 20, 40, 60, 80, 100 and 120 are files, 115 is a card and
        // the rest are texts.
        for (int i = 1; i <= 120; ++i) {
            CMessageStruct m;
            m.conversation = CJid(kPeer);
            m.sender = CJid(i % 2 ? std::string(kPeer) + "/pc_win" : std::string(kSelf) + "/pc_win");
            m.recipient = CJid(i % 2 ? kSelf : kPeer);
            // The id is also the name by which the tests find a message's element, so "h71" stands
            // for the 71st message.
            m.stanzaId = "h" + std::to_string(i);
            m.sequence = i;
            m.datetime = kFirstTime + (i - 1) * 3600;
            m.msgType = ConversationKind::Chat;
            m.state = i % 2 ? MessageState::Read : MessageState::Sent;
            if (i % 20 == 0) {
                m.contentType = ContentType::File;
                m.content = "<file fileName=\"plan" + std::to_string(i) +
                            ".pdf\" fileSize=\"2048\"><fileUrl>http://127.0.0.1:1/f</fileUrl></file>";
                m.searchKey = "plan" + std::to_string(i) + ".pdf";
            } else if (i == 115) {
                m.contentType = ContentType::RichText;
                m.content =
                    "<richText><title>文章</title><abstract>摘要</abstract><url>http://x/a</url></richText>";
                // No other message has this word in its key, so a search for it must give exactly
                // one result.
                m.searchKey = "文章";
            } else {
                m.contentType = ContentType::Text;
                m.content = Text("消息 " + std::to_string(i));
                m.searchKey = "消息 " + std::to_string(i);
            }
            ASSERT_EQ(StoreMessage(m), 1);
        }
        wnd->ChatPages()->UpdateChatLayout(kPeer, "Peer", ConversationKind::Chat);
        page = wnd->ChatPages()->FindChatPage(kPeer);
        ASSERT_NE(page, nullptr);
    }
    // Searches the conversation's page found in SetUp, not the whole window. The result is null
    // for an unknown name, which Click relies on.
    CControlUI* Sub(const char* name) {
        return static_cast<CContainerUI*>(page->GetInterface("Container"))->FindSubControl(name);
    }
    CHistoryRecordLayout* History() {
        return dynamic_cast<CHistoryRecordLayout*>(Sub("layoutHistoryRecord"));
    }
    std::string PageInfo() { return Sub("labelPageInfo")->GetText(); }
    // The message list of the page shown of the kind shown.
    CContainerUI* ShownList() {
        // Two tabs are nested here: the outer one chooses the kind of record and the inner one the
        // page of that kind. A missing level gives null, which is passed down to the result
        // instead of being followed.
        auto* kinds = dynamic_cast<CTabLayoutUI*>(Sub("HistoryRecordTab"));
        auto* pages = kinds ? dynamic_cast<CTabLayoutUI*>(kinds->GetItemAt(kinds->GetCurSel())) : nullptr;
        CControlUI* shown = pages ? pages->GetItemAt(pages->GetCurSel()) : nullptr;
        auto* box = shown ? static_cast<CContainerUI*>(shown->GetInterface("Container")) : nullptr;
        // The conversation's own message list has the same name, so the search must start from the
        // shown history page and not from the whole conversation page.
        return box ? dynamic_cast<CContainerUI*>(box->FindSubControl("richeditOutputMsg")) : nullptr;
    }
    // Hands a click notification straight to the chat pages, with no mouse involved. False means
    // either that the button was not found or that the click was not taken; whether the button is
    // enabled is not looked at here, so the tests check that separately.
    bool Click(const char* name) {
        TNotifyUI msg;
        msg.sType = "click";
        msg.pSender = Sub(name);
        return msg.pSender && wnd->ChatPages()->OnClick(msg);
    }
    // Selecting the option shows the side panel at once, but the records arrive while messages are
    // pumped, hence the wait. The 120 messages make three pages, and the newest, 3/3, is shown
    // first.
    void OpenHistory() {
        auto* option = dynamic_cast<COptionUI*>(Sub("HistoricRecordsOpt"));
        ASSERT_NE(option, nullptr);
        option->Selected(true);
        ASSERT_TRUE(Sub("sidePanel")->IsVisible());
        ASSERT_TRUE(vt::test::PumpUntil([&] { return PageInfo() == "3/3"; })) << PageInfo();
    }

    RecordingWindows recording{&bundle};
    CControlUI* page = nullptr;
};

TEST_F(HistoryPanelTest, ThreePagesAreReadOnceEachAndPagedFromTheNewest) {
    OpenHistory();
    EXPECT_EQ(dynamic_cast<CTabLayoutUI*>(Sub("HistoryRecordTab"))->GetCurSel(), 0);
    // The newest page is the last one, so there is nothing to go forward to.
    EXPECT_FALSE(Sub("btnNext")->IsEnabled());
    EXPECT_FALSE(Sub("btnLast")->IsEnabled());
    EXPECT_TRUE(Sub("btnPrev")->IsEnabled());
    EXPECT_TRUE(Sub("btnFirst")->IsEnabled());
    EXPECT_TRUE(Sub("btnCalendar")->IsEnabled());
    CContainerUI* newest = ShownList();
    ASSERT_NE(newest, nullptr);
    // A page holds 50 messages: 3/3 has h71 to h120, 2/3 has h21 to h70 and 1/3 has the remaining
    // h1 to h20. Finding h71 but not h70 pins that border.
    ASSERT_NE(newest->FindSubControl("h120"), nullptr);
    EXPECT_NE(newest->FindSubControl("h71"), nullptr);
    EXPECT_EQ(newest->FindSubControl("h70"), nullptr);
    // The element's address and the number of items are kept to tell later whether the page was
    // built again or merely shown again.
    CControlUI* first = newest->FindSubControl("h71");
    const int count = newest->GetCount();

    {
        CTestDriver driver(hwnd);
        driver.Find("layoutHistoryRecord");
        const char* dir = getenv("VT_SCREENSHOT_DIR");
        if (dir && *dir) {
            CTestDriver::Pump(100ms);
            EXPECT_TRUE(driver.SaveControlGrab("sidePanel", std::string(dir) + "/chat-history-panel.png"));
        }
    }

    EXPECT_TRUE(Click("btnPrev"));
    EXPECT_EQ(PageInfo(), "2/3");
    EXPECT_NE(ShownList()->FindSubControl("h70"), nullptr);
    EXPECT_TRUE(Click("btnFirst"));
    EXPECT_EQ(PageInfo(), "1/3");
    EXPECT_NE(ShownList()->FindSubControl("h1"), nullptr);
    EXPECT_FALSE(Sub("btnPrev")->IsEnabled());
    // the newest page shown again is the one read first
    EXPECT_TRUE(Click("btnLast"));
    EXPECT_EQ(PageInfo(), "3/3");
    // The same list, the same element in it and the same count together show that coming back
    // neither rebuilt the page nor added its messages twice.
    EXPECT_EQ(ShownList(), newest);
    EXPECT_EQ(newest->FindSubControl("h71"), first);
    EXPECT_EQ(newest->GetCount(), count);

    // the file option: the 6 file messages on one page
    auto* files = dynamic_cast<COptionUI*>(Sub("optionFileRecord"));
    files->Selected(true);
    EXPECT_EQ(PageInfo(), "1/1");
    EXPECT_NE(ShownList()->FindSubControl("h20"), nullptr);
    EXPECT_EQ(ShownList()->FindSubControl("h21"), nullptr);
    // Back among all records the page is again 3/3, the one left before the file option was
    // chosen.
    dynamic_cast<COptionUI*>(Sub("optionAllRecord"))->Selected(true);
    EXPECT_EQ(PageInfo(), "3/3");

    // closing the history: the side panel goes with it
    EXPECT_TRUE(Click("closeHistoryRecord"));
    EXPECT_FALSE(Sub("sidePanel")->IsVisible());
}

TEST_F(HistoryPanelTest, SearchesLeadToResultsOrNoneAndBack) {
    OpenHistory();
    auto* kinds = dynamic_cast<CTabLayoutUI*>(Sub("HistoryRecordTab"));
    // The first search goes straight to the panel; the next one goes through the edit and its
    // button, so both ways in are covered.
    History()->Search("文章");
    // The tab index tells the outcome: 4 shows results, 5 shows that there are none, and 0 is the
    // list of all records that an empty keyword returns to.
    EXPECT_EQ(kinds->GetCurSel(), 4);
    EXPECT_EQ(PageInfo(), "1/1");
    EXPECT_NE(ShownList()->FindSubControl("h115"), nullptr);
    // Choosing a date is possible among all records but not while a search is shown, with or
    // without results.
    EXPECT_FALSE(Sub("btnCalendar")->IsEnabled());
    Sub("editRecordKeyword")->SetText("没有这样的记录");
    EXPECT_TRUE(Click("btnSearchHistoryRecord"));
    EXPECT_EQ(kinds->GetCurSel(), 5);
    EXPECT_EQ(PageInfo(), "0/0");
    EXPECT_FALSE(Sub("btnCalendar")->IsEnabled());
    EXPECT_FALSE(Sub("btnPrev")->IsEnabled());
    History()->Search("");
    EXPECT_EQ(kinds->GetCurSel(), 0);
    EXPECT_EQ(PageInfo(), "3/3");
    EXPECT_TRUE(Sub("btnCalendar")->IsEnabled());
}

TEST_F(HistoryPanelTest, TheCalendarsDateShowsItsPageWithItsFirstTimeItem200PixelsBelowTheTop) {
    OpenHistory();
    // the day of message 50 (local time), whose first message stands inside the second page
    const std::time_t t = kFirstTime + 49 * 3600;
    std::tm day{};
    // The date depends on the time zone of the machine, so the expected page is worked out below
    // and not written as a fixed number.
    localtime_r(&t, &day);
    // Month and day have no leading zeros: in UTC the text is "2026-1-3". The same form is
    // expected in the date label further down.
    const std::string date = std::to_string(day.tm_year + 1900) + "-" + std::to_string(day.tm_mon + 1) + "-" +
                             std::to_string(day.tm_mday);
    EXPECT_TRUE(Click("btnCalendar"));
    ASSERT_EQ(recording.opened.size(), 1u);
    EXPECT_EQ(recording.opened[0].rfind("calendar 2002@z ", 0), 0u) << recording.opened[0];
    EXPECT_NE(recording.opened[0].find(" -1 "), std::string::npos) << recording.opened[0];

    // The payload is posted, not handled on the spot, so the label has to be waited for before the
    // page is checked.
    ASSERT_TRUE(PostPayloadMessage<MSG_CALENDAR_DATE_CHOSEN>(hwnd, std::make_unique<std::string>(date)));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Sub("dataSelected")->GetText() == date; }));
    // From here the expected page is computed independently of the panel: first the local midnight
    // that begins the chosen day.
    std::tm start = day;
    start.tm_hour = start.tm_min = start.tm_sec = 0;
    const std::time_t midnight = std::mktime(&start);
    // Counts the messages from midnight on. In UTC midnight is 48 hours after the first message,
    // so 120 - 48 = 72, which is h49 to h120. Adding 3599 rounds a part of an hour up: where
    // midnight falls at 42.5 hours, the first message of the day is the one at 43 hours.
    const int fromDay = 120 - static_cast<int>((midnight - kFirstTime + 3599) / 3600);
    // Pages are counted from the newest here. Taking 1 off keeps exactly 50 messages on page 0; 72
    // gives 71 / 50 = 1, shown as 3 - 1 = "2/3".
    const int index = (fromDay - 1) / 50;
    EXPECT_EQ(PageInfo(), std::to_string(3 - index) + "/3");
    auto* list = dynamic_cast<COutputLayout*>(ShownList());
    ASSERT_NE(list, nullptr);
    CTestDriver(hwnd).Find("layoutHistoryRecord");
    CControlUI* item = nullptr;
    for (int i = 0; i < list->GetCount() && !item; ++i) {
        CControlUI* c = list->GetItemAt(i);
        // Time items without a known time count as 0 and so as before midnight. The loop stops at
        // the first one of the chosen day or later.
        if (c->GetName() == COutputLayout::kTimeItemName && list->TimeOf(c).value_or(0) >= midnight)
            item = c;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetPos().top, 200) << list->GetScrollPos().cy << " of " << list->GetScrollRange().cy;
}

TEST_F(HistoryPanelTest, CardsAndApplicationsOpenOrAnswerThroughTheirServices) {
    FakeChatService answers;
    // The services are copied so that just the chat service is replaced, and the answers land in
    // the fake while the rest stays that of the window.
    ClientServices services = bundle;
    services.chat = &answers;
    // A second click handler works on the window's real pages, which lets the test give it its own
    // services and message box.
    CChatUI clicks(wnd->ChatPages(), wnd, wnd->GetPaintManager(), hwnd, services);
    std::vector<std::string> boxes;
    // Records the text of a box instead of showing one that would wait for somebody to close it;
    // the second string is dropped.
    clicks.SetMessageBox([&](const std::string& text, const std::string&) { boxes.push_back(text); });
    auto* list = dynamic_cast<COutputLayout*>(Sub("richeditOutputMsg"));
    ASSERT_NE(list, nullptr);
    // Adds a received message to the conversation's list and returns its element, in which the
    // tests find the buttons. Type 5 is used with the card bodies and 15 with the application
    // body.
    auto build = [&](const std::string& id, int type, const std::string& content) {
        CMessageStruct m;
        m.conversation = CJid(kPeer);
        m.sender = CJid(std::string(kPeer) + "/pc_win");
        m.stanzaId = id;
        // Starts at 500, well above the 120 sequences in the store, and grows with the list.
        m.sequence = 500 + static_cast<int>(list->GetCount());
        m.datetime = kFirstTime + 200 * 3600;
        m.msgType = ConversationKind::Chat;
        m.state = MessageState::Read;
        m.contentType = static_cast<ContentType>(type);
        m.content = content;
        clicks.CreateChatItem(list, m, false, false, "", -1);
        auto* e = static_cast<CContainerUI*>(list->FindSubControl(id)->GetInterface("Container"));
        return e;
    };
    auto click = [&](CControlUI* sender) {
        TNotifyUI msg;
        msg.sType = "click";
        msg.pSender = sender;
        return clicks.OnChatPageClick(msg);
    };
    // A null in the second column means that the address must open nothing: http and https lead to
    // a page, the file and javascript addresses do not.
    const struct {
        const char* url;
        const char* opened;
    } links[] = {{"http://x/a", "page http://x/a"},
                 {"https://x/b", "page https://x/b"},
                 {"file:///etc/passwd", nullptr},
                 {"javascript:alert(1)", nullptr}};
    int n = 0;
    for (const auto& l : links) {
        recording.opened.clear();
        CContainerUI* card =
            build("link" + std::to_string(++n), 5,
                  std::string("<richText><title>t</title><url>") + l.url + "</url></richText>");
        EXPECT_FALSE(click(card->FindSubControl("richtext_viewdetail"))) << "reported on";
        EXPECT_EQ(recording.opened,
                  l.opened ? std::vector<std::string>{l.opened} : std::vector<std::string>{})
            << l.url;
    }
    // The same button serves a card that has a room in place of an address; it opens the room's
    // card instead of a page.
    recording.opened.clear();
    CContainerUI* invitation =
        build("invite", 5, "<richText><title>技术群</title><roomJid>r9@conference.z</roomJid></richText>");
    EXPECT_FALSE(click(invitation->FindSubControl("richtext_viewdetail")));
    EXPECT_EQ(recording.opened, std::vector<std::string>{"card r9@conference.z"});

    // forwarding a card: the menu online, the offline box without a menu offline
    recording.opened.clear();
    CContainerUI* card = build("forwarded", 5, "<richText><title>t</title><url>http://x/a</url></richText>");
    g_bOnline = true;
    EXPECT_TRUE(click(card->FindSubControl("richtext_transmitBtn")));
    EXPECT_EQ(recording.opened, std::vector<std::string>{"forward"});
    g_bOnline = false;
    EXPECT_TRUE(click(card->FindSubControl("richtext_transmitBtn")));
    // The flag is global, so it is set back for whatever runs next.
    g_bOnline = true;
    // The record was not cleared after the online click, so a single entry shows that the offline
    // click added no menu, though it was taken as well.
    EXPECT_EQ(recording.opened, std::vector<std::string>{"forward"});
    EXPECT_EQ(boxes,
              std::vector<std::string>{"您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录"});

    // applications: each kind's answer, none for a kind not known
    CContainerUI* apply = build("apply", 15,
                                "<x><contact action=\"add\"><item profile-name=\"李四\" info=\"加个好友\" "
                                "thread=\"t1\" profile-sex=\"1\"/></contact></x>");
    CControlUI* accept = apply->FindSubControl("apply_btnaccept");
    CControlUI* reject = apply->FindSubControl("apply_btnreject");
    ASSERT_TRUE(accept && reject);
    // This is a reference to the details the click handler reads, so the changes below decide what
    // the next click on either button sends.
    stChatItemDetail& shown = clicks.Details().Of("apply");
    // The kind was derived from the message, whose contact action is "add".
    EXPECT_EQ(shown.applyKind, 2);
    shown.applyRoom = "r1@conference.z";
    shown.applyJid = "1001@z";
    shown.applyManager = "admin@z";
    shown.applyInviter = "3003@z";
    // Kinds 1 to 5 are tried with both buttons; 9 stands for a kind not known, which must send
    // nothing.
    for (int kind : {1, 2, 3, 4, 5, 9}) {
        for (CControlUI* button : {accept, reject}) {
            answers.answers.clear();
            shown.applyKind = kind;
            EXPECT_FALSE(click(button));
            if (kind == 9) {
                EXPECT_TRUE(answers.answers.empty());
                continue;
            }
            // This must be fatal, because the next line reads the first answer.
            ASSERT_EQ(answers.answers.size(), 1u) << kind;
            const stApplicationAnswer& a = answers.answers[0];
            EXPECT_EQ(a.kind, kind);
            EXPECT_EQ(a.accept, button == accept);
            EXPECT_EQ(a.thread, "t1");
            // The room fields are filled for all kinds tried, yet just kind 3 may send them; the
            // others must leave them empty. The thread goes with all five.
            EXPECT_EQ(a.roomJid, kind == 3 ? "r1@conference.z" : "");
            EXPECT_EQ(a.invitedJid, kind == 3 ? "1001@z" : "");
            EXPECT_EQ(a.manager, kind == 3 ? "admin@z" : "");
            EXPECT_EQ(a.inviterJid, kind == 3 ? "3003@z" : "");
        }
    }
}

TEST_F(HistoryPanelTest, ThePanelsButtonsWithoutAPanelDoNothing) {
    // the history option never selected: no page read, nothing shown
    FakeChatService nothing;
    ClientServices services = bundle;
    services.chat = &nothing;
    // There are no chat pages behind this handler, while the buttons themselves still exist in the
    // window's page. The clicks must be taken, yet start no search and open no window.
    CChatUI clicks(nullptr, wnd, wnd->GetPaintManager(), hwnd, services);
    for (const char* name :
         {"btnNext", "btnPrev", "btnFirst", "btnLast", "btnCalendar", "btnSearchHistoryRecord"}) {
        TNotifyUI msg;
        msg.sType = "click";
        msg.pSender = Sub(name);
        EXPECT_TRUE(clicks.OnChatPageClick(msg)) << name;
    }
    EXPECT_TRUE(nothing.searches.empty());
    EXPECT_TRUE(recording.opened.empty());
    EXPECT_FALSE(Sub("sidePanel")->IsVisible());
}

}  // namespace
