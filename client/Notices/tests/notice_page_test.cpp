// The notice page registered with the main window as the program does, over a real client core
// signed in to the scripted service and its SQLite store: the lists from the stored notices, the
// details with their readers, the answers kept to the notice shown, the search, and the notice
// centre's page with its live and older notices and the wheel.
#include <gtest/gtest.h>

#include <QTextEdit>
#include <QTimer>

#include <memory>
#include <string>

#include "Data/DataMgr.h"
#include "Logic/OrgCache.h"
#include "MainWnd/ChatSlot.h"
#include "Notices/ReliableNoticeUI.h"
#include "Notices/SendNoticeWnd.h"
#include "NoticesLogic/NoticeText.h"
#include "WindowParts/TrayIcon.h"
#include "dui/RichEditUI.h"
#include "signedin/SignedInMainWnd.h"
#include "testing/EventLoop.h"
#include "testing/FakeWindows.h"
#include "Wiring/DesktopOpeners.h"
#include "Wiring/MenuOpeners.h"

using namespace DuiLib;

namespace {

constexpr char kOwnId[] = "5001";

// Stands in for the program's window openers: a request for the send window only leaves its room
// JID in sendWindows, in the order of the requests, and opens nothing.
class RecordingWindows : public CFakeWindowsBesideCommon, public CMenuOpeners, public CDesktopOpeners {
public:
    using CMenuOpeners::CMenuOpeners;
    void ShowSendNoticeWnd(HWND, const std::string& roomJid) override { sendWindows.push_back(roomJid); }
    std::vector<std::string> sendWindows;
};

class NoticePageTest : public mainwndtest::SignedInMainWndTest {
protected:
    NoticePageTest() : SignedInMainWndTest(std::string(VT_TEST_SOURCE_DIR) + "/../", kOwnId) {}
    // Sequence 7 is left out on purpose: the received list shows the unbroken run from the newest
    // notice down, so 9 and 8 appear while 6 and 5 stay hidden behind the gap. The two sent
    // notices carry braces, a backslash word and a tag in their subjects, characters that rich
    // text or the list's markup would swallow if they were not escaped.
    void AddServices(CCoreServices&) override {
        for (int64_t s : {9, 8, 6, 5})
            StoreNotice("R" + std::to_string(s), s, stReliableNotice::kRead, "通知 " + std::to_string(s));
        StoreNotice("S1", 3, stReliableNotice::kSent, "a}{\\par b");
        StoreNotice("S2", 4, stReliableNotice::kSent, "周五{开会<b>");
        // The last argument is the receiver's state: 4 puts 6001@z among the readers, 3 puts the
        // other two among those who have not read it.
        Store().Notices().AddNoticeReceiver("S1", "", "6001@z", 4);
        Store().Notices().AddNoticeReceiver("S1", "", "6002@z", 3);
        Store().Notices().AddNoticeReceiver("S1", "", "6003@z", 3);
        StoreCentreRow();
    }
    // The session row of the notice centre. Its time decides where it stands among the other rows,
    // and its unread count of 2 is what opening the centre has to bring down to 0.
    void StoreCentreRow() {
        CSessionStruct centre;
        centre.conversation = CJid("relnotice.z");
        centre.msgType = ConversationKind::Chat;
        centre.contentType = ContentType::ReliableNotice;
        centre.title = "通知 9";
        centre.time = 1700000900;
        centre.unreadCount = 2;
        StoreSession(centre);
    }
    ClientWindows& Windows() override { return recording; }

    static CDataMgr& Store() { return *CDataMgr::GetInstance(); }
    // A failed ASSERT here ends only this helper, not the test that called it. Empty details are
    // replaced by "details of " and the id, a text that ExpectBubbleShows relies on.
    static void StoreNotice(const std::string& id, int64_t sequence, int state, const std::string& subject,
                            const std::string& details = std::string()) {
        stReliableNotice n;
        n.id = id;
        n.sequence = sequence;
        n.from = "6001";
        n.subject = subject;
        n.details = details.empty() ? "details of " + id : details;
        // One minute per sequence number, so a higher sequence is also a later notice: 9 gives
        // 1700000540.
        n.datetime = static_cast<int32_t>(1700000000 + sequence * 60);
        n.state = state;
        ASSERT_TRUE(Store().Notices().AddReliableNotice(&n));
    }
    // Null if the slot holds no page of this type. The first test asserts that it does; the others
    // use the result unchecked.
    CReliableNoticeUI* Page() {
        return dynamic_cast<CReliableNoticeUI*>(wnd->Pages()->Slot(MainWndSlot::Notice));
    }
    CControlUI* Find(const char* name) { return wnd->GetPaintManager()->FindControl(name); }
    // The ids in list order, top row first. A null list gives an empty vector, so a wait on a size
    // can run before the list exists.
    static std::vector<std::string> Ids(CListUI* list) {
        std::vector<std::string> ids;
        for (int i = 0; list && i < list->GetCount(); ++i)
            ids.push_back(list->GetItemAt(i)->GetUserData());
        return ids;
    }
    void ShowNotices() {
        static_cast<COptionUI*>(Find("notices"))->Selected(true);
        // The count of 2 is the run R9, R8, so this helper fits only the notices NoticePageTest
        // stores; a fixture with other notices would wait here until the pump gives up.
        ASSERT_TRUE(vt::test::PumpUntil([&] { return Page()->ReceivedList()->GetCount() == 2; }));
    }
    void SelectIn(CListUI* list, const std::string& id) {
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetItemAt(i)->GetUserData() == id)
                list->SelectItem(i);
        DuiLib::CTestDriver::Pump(std::chrono::milliseconds(20));
    }
    // Counts the queries for receiver states since sign-in, not since the last call, so a test
    // keeps an earlier count and compares with it.
    size_t StateQueries() {
        size_t n = 0;
        for (const vt::svc::Received& r : svc.AllReceived())
            n += r.name == "iq" && r.tag && r.tag->findChild("relnotice");
        return n;
    }
    // Looks below the given root only, because rows of a list repeat the same control names. A
    // root that is no container, or one without the named control, gives an empty string; the root
    // itself must not be null.
    std::string Text(CControlUI* root, const char* name) {
        auto* box = static_cast<CContainerUI*>(root->GetInterface("Container"));
        CControlUI* c = box ? box->FindSubControl(name) : nullptr;
        return c ? c->GetText() : std::string();
    }

    RecordingWindows recording{&bundle};
};

// The notice centre's stored run is top, top - 1, top - 2, unread (the lists' notices lie far above).
class NoticeCentreTest : public NoticePageTest {
protected:
    // The newest sequence of the stored run. It is virtual so that a derived fixture can move the
    // run up and leave room for older notices below it.
    virtual int64_t Top() const { return 7; }
    // Does not call the base version, so the R and S notices do not exist in these tests. With a
    // top of 7 it stores C7, C6 and C5, all unread.
    void AddServices(CCoreServices&) override {
        StoreCentreRow();
        for (int64_t seq = Top(); seq > Top() - 3; --seq)
            StoreNotice("C" + std::to_string(seq), seq, stReliableNotice::kUnread,
                        "中心 " + std::to_string(seq));
    }
    // Selects the centre's session as the user does.
    void OpenCentre() {
        auto* sessions = static_cast<CListUI*>(Find("listsessions"));
        // The result of SelectItem is the pump's condition: as long as the row is missing or
        // refuses the selection, the next round tries again.
        ASSERT_TRUE(vt::test::PumpUntil([&] {
            for (int i = 0; i < sessions->GetCount(); ++i)
                if (sessions->GetItemAt(i)->GetUserData() == "relnotice.z")
                    return sessions->SelectItem(i);
            return false;
        }));
        ASSERT_TRUE(vt::test::PumpUntil([&] { return Page()->NoticeCentreList() != nullptr; }));
    }
    // The text view of a bubble in sight holds its notice (stored with the default details), and
    // its text is painted inside it.
    static void ExpectBubbleShows(const QImage& shot, CControlUI* bubble, int64_t sequence) {
        auto* text = dynamic_cast<CRichEditUI*>(SubControlOf(bubble, "chatcontent"));
        ASSERT_NE(text, nullptr);
        ASSERT_NE(text->GetWidget(), nullptr);
        EXPECT_TRUE(text->GetWidget()->isVisible());
        const std::string seq = std::to_string(sequence);
        // The view holds the subject, a line break and the details: for sequence 5 that is "中心 5",
        // then "details of C5". A notice stored with details of its own would fail here.
        EXPECT_EQ(text->GetTextEdit()->toPlainText().toStdString(), "中心 " + seq + "\ndetails of C" + seq);
        const RECT rc = text->GetPos();
        int dark = 0;
        // Adds one for each pixel darker than 120 of 255. The view can hold the right text and
        // still paint nothing, and the widget's content alone would not tell; more than 30 dark
        // pixels mean that glyphs reached the picture. The rectangle is used as picture
        // coordinates, so the shot has to be of the whole window and the bubble in sight.
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                dark += qGray(shot.pixel(x, y)) < 120;
        EXPECT_GT(dark, 30);
    }
    // Leaves out the time rows that stand between the notices, so sizes and indices here count
    // notices and not list elements.
    std::vector<std::string> Bubbles() {
        std::vector<std::string> names;
        CContainerUI* list = Page()->NoticeCentreList();
        for (int i = 0; list && i < list->GetCount(); ++i)
            if (list->GetItemAt(i)->GetName() != "__TimeItem")
                names.push_back(list->GetItemAt(i)->GetName());
        return names;
    }
};

}  // namespace

TEST_F(NoticePageTest, TheListsShowTheConsecutiveRunAndTheSentNoticesWithTheirReaders) {
    ASSERT_NE(Page(), nullptr);
    ShowNotices();
    EXPECT_EQ(Ids(Page()->ReceivedList()), (std::vector<std::string>{"R9", "R8"}));
    EXPECT_EQ(Ids(Page()->SentList()).size(), 2u);
    CTestDriver d(hwnd);
    EXPECT_TRUE(d.SaveDocGrab("notice-lists"));

    // a received notice: no receivers and no query
    const size_t before = StateQueries();
    SelectIn(Page()->ReceivedList(), "R9");
    EXPECT_FALSE(Page()->ReceiverArea()->IsVisible());
    EXPECT_EQ(Page()->ShownNoticeId(), "R9");
    DuiLib::CTestDriver::Pump(std::chrono::milliseconds(100));
    EXPECT_EQ(StateQueries(), before);

    // a sent one: the stored states at once, the subject as typed, then the service is asked
    Page()->ReceivedList()->resetList();
    static_cast<COptionUI*>(Find("NoticeSent"))->Selected(true);
    d.Click("NoticeSent");
    SelectIn(Page()->SentList(), "S1");
    EXPECT_TRUE(Page()->ReceiverArea()->IsVisible());
    EXPECT_EQ(Ids(Page()->ReadMembers()), (std::vector<std::string>{"6001@z"}));
    EXPECT_EQ(Ids(Page()->UnreadMembers()), (std::vector<std::string>{"6002@z", "6003@z"}));
    // A reader's row takes 27, so one reader gives 27, two give 54 and three give 81. An empty
    // list is given a height of 1, not 0, as the check after the last states shows.
    EXPECT_EQ(Page()->ReadMembers()->GetFixedHeight(), 27);
    EXPECT_EQ(Page()->UnreadMembers()->GetFixedHeight(), 54);
    EXPECT_EQ(Find("labelReadCount")->GetText(), "1 人");
    EXPECT_EQ(Find("labelUnReadCount")->GetText(), "2 人");
    // A find from the back limited to position 0 is a test for a prefix: the subject has to come
    // out letter for letter, braces and backslash included, followed by a line break.
    EXPECT_EQ(Find("richeditNotice")->GetText().rfind("a}{\\par b\n", 0), 0u)
        << Find("richeditNotice")->GetText();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return StateQueries() == before + 1; }));

    // a reader's report moves the reader; one for another notice changes nothing
    PostPayloadMessage<MSG_RELNOTICE_READ>(hwnd, std::make_unique<stNoticeAck>(stNoticeAck{"S1", "6002@z"}));
    PostPayloadMessage<MSG_RELNOTICE_READ>(hwnd, std::make_unique<stNoticeAck>(stNoticeAck{"S2", "6003@z"}));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Find("labelReadCount")->GetText() == "2 人"; }));
    DuiLib::CTestDriver::Pump(std::chrono::milliseconds(50));
    EXPECT_EQ(Find("labelUnReadCount")->GetText(), "1 人");
    EXPECT_EQ(Ids(Page()->UnreadMembers()), (std::vector<std::string>{"6003@z"}));
    EXPECT_EQ(Page()->ReadMembers()->GetFixedHeight(), 54);
    EXPECT_EQ(Page()->UnreadMembers()->GetFixedHeight(), 27);

    // states of a notice no longer shown are dropped; those of the shown one replace the lists
    PostPayloadMessage<MSG_RELNOTICE_RECEIVER_STATES>(
        hwnd, std::make_unique<stNoticeReceivers>(stNoticeReceivers{"S2", {{"6009@z", 3}}}));
    // These states are complete, not a change to what is shown: all three receivers carry 4, so
    // the read list goes from two to three and the unread one to none.
    PostPayloadMessage<MSG_RELNOTICE_RECEIVER_STATES>(
        hwnd, std::make_unique<stNoticeReceivers>(
                  stNoticeReceivers{"S1", {{"6001@z", 4}, {"6002@z", 4}, {"6003@z", 4}}}));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Find("labelReadCount")->GetText() == "3 人"; }));
    EXPECT_EQ(Find("labelUnReadCount")->GetText(), "0 人");
    EXPECT_EQ(Page()->UnreadMembers()->GetFixedHeight(), 1);
    EXPECT_EQ(Page()->ReadMembers()->GetFixedHeight(), 81);
    EXPECT_TRUE(d.SaveDocGrab("notice-sent-details"));

    // the receiver area's toggle
    for (int width : {20, 180}) {
        d.Click("noticeMemListEntry");
        EXPECT_EQ(Page()->ReceiverArea()->GetFixedWidth(), width);
    }
}

// A room page shows the notice button only for a room of an organisation the user may send notices
// in; the button opens the send window for that room.
TEST_F(NoticePageTest, TheRoomPagesNoticeButtonShowsForANoticeOrganisationsRoom) {
    // One room for each case: its organisation is in the set given below, it is another
    // organisation, or the room has none. Only the first one's button may show.
    const struct {
        const char *jid, *org;
        bool shown;
    } rooms[] = {{"ab123cd@conference.z", "7001", true},
                 {"xy456zz@conference.z", "7002", false},
                 {"self@conference.z", "", false}};
    // The organisation ids and the rooms go into the cache before any page is laid out, since the
    // button's visibility follows from them.
    core->OrgCache().SetNoticeOrgIds({"7001"});
    for (const auto& r : rooms) {
        auto room = std::make_shared<stMUCRoomInfo>();
        room->jid = r.jid;
        room->name = r.jid;
        room->orgid = r.org;
        core->OrgCache().AddRoom(room);
    }
    CTestDriver d(hwnd);
    for (const auto& r : rooms) {
        SCOPED_TRACE(r.jid);
        wnd->ChatPages()->UpdateChatLayout(r.jid, "room", ConversationKind::GroupChat);
        CControlUI* page = wnd->ChatPages()->FindChatPage(r.jid);
        ASSERT_NE(page, nullptr);
        auto* box = static_cast<CContainerUI*>(page->GetInterface("Container"));
        CControlUI* button = box->FindSubControl("sendReliableNotice");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->IsVisible(), r.shown);
        if (r.shown) {
            // The button needs its final position before its centre can be clicked. The click goes
            // by point and not by name, because the page of each room has a control with this same
            // name.
            DuiLib::CTestDriver::Pump(std::chrono::milliseconds(50));
            const RECT rc = button->GetPos();
            ASSERT_TRUE(d.ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}));
            EXPECT_EQ(recording.sendWindows, std::vector<std::string>{r.jid});
        }
    }
}

// The send window over the real core, the main window disabled under it as under a modal window:
// a confirmation the service withholds times the send out and sending is possible again; the next
// one closes the window and its notice stands on top of the sent list, once.
TEST_F(NoticePageTest, AWithheldConfirmationTimesTheSendOutAndTheNextClosesTheWindow) {
    ShowNotices();
    const size_t sentBefore = Ids(Page()->SentList()).size();
    // The room name "ab123cd" stands for department 123, which the window takes as its preset
    // receiver. The service is told the department's one member here, before anything is sent.
    svc.Sync().SetNoticeDepartment("123", {"6001@z"});
    svc.Sync().WithholdNoticeConfirmations(true);
    CSendNoticeWnd send(services->Bundle(), {}, "ab123cd@conference.z");
    ASSERT_TRUE(send.Create(hwnd, "新建通知", UI_WNDSTYLE_DIALOG, 0));
    send.ShowWindow(true);
    send.SetSendTimeout(300);
    // Confirmations are posted to enabled windows. With the main window disabled its only copy is
    // the one the send window passes on, which is why a single new element is expected at the end.
    EnableWindow(hwnd, FALSE);
    CTestDriver d(send.GetHWND());
    send.GetPaintManager()->FindControl("editTitle")->SetText("周五开会");
    send.GetPaintManager()->FindControl("richEditContent")->SetText("八点，三楼");
    ASSERT_TRUE(d.Click("btnSendNotice"));
    EXPECT_FALSE(d.IsEnabled("btnSendNotice"));
    // the shared boxes' skin lies beside the program
    if (const char* bin = std::getenv("VT_BIN_DIR"))
        CPaintManagerUI::SetResourcePath(bin);
    std::string boxText;
    QTimer poll;
    // The box is answered from a timer because the test itself is inside WaitFor when it appears.
    // A filled boxText makes later ticks return at once, so the box is read and confirmed a single
    // time. The timer refers to boxText, which is declared before it and therefore outlives it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        HWND box = FindWindow("VeltisCOMMONREMWND", nullptr);
        if (!box || !IsWindowVisible(box) || !boxText.empty())
            return;
        CTestDriver b(box);
        boxText = b.GetText("text");
        b.Click("confirmBtn");
    });
    poll.start(10);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.IsEnabled("btnSendNotice"); }, std::chrono::seconds(10)));
    poll.stop();
    EXPECT_EQ(boxText, "发送超时，请检查网络");
    // A send that timed out leaves no element in the sent list, so the count is still the one
    // taken at the start.
    EXPECT_EQ(Ids(Page()->SentList()).size(), sentBefore);

    svc.Sync().WithholdNoticeConfirmations(false);
    ASSERT_TRUE(d.Click("btnSendNotice"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(send.GetHWND()); }, std::chrono::seconds(10)));
    // Enabled again only after the send window is gone, so that the main window cannot receive a
    // direct copy beside the forwarded one.
    EnableWindow(hwnd, TRUE);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Ids(Page()->SentList()).size() == sentBefore + 1; }));
    // The wait above ends with the first new element. A second copy of the confirmation would
    // arrive during this pump and make the next check fail.
    DuiLib::CTestDriver::Pump(std::chrono::milliseconds(100));
    EXPECT_EQ(Ids(Page()->SentList()).size(), sentBefore + 1);
    EXPECT_EQ(Ids(Page()->SentList()).front(), "N2") << "the service numbered the withheld one N1";
}

TEST_F(NoticePageTest, TwoConfirmationsGiveTwoSentElementsUntilThePageReloads) {
    ShowNotices();
    // Builds a new list for each call, because a posted message takes its payload over and the
    // same one cannot be posted twice.
    auto confirmed = [] {
        auto n = std::make_shared<stReliableNotice>();
        n->id = "S1";
        n->subject = "again";
        n->state = stReliableNotice::kSent;
        return std::make_unique<ReliableNoticeList>(ReliableNoticeList{n});
    };
    PostPayloadMessage<MSG_RELNOTICE_SENT>(hwnd, confirmed());
    PostPayloadMessage<MSG_RELNOTICE_SENT>(hwnd, confirmed());
    // The two stored sent notices and one element for each confirmation, with no check for an id
    // already listed; new elements go to the front.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Page()->SentList()->GetCount() == 4; }));
    EXPECT_EQ(Ids(Page()->SentList())[0], "S1");
    EXPECT_EQ(Ids(Page()->SentList())[1], "S1");
    // Loading again reads the store, to which the two messages added nothing, so S1 and S2 are
    // left.
    Page()->ShowNoticePage();
    EXPECT_EQ(Page()->SentList()->GetCount(), 2);
}

TEST_F(NoticePageTest, SearchMarksEachOccurrenceAndTheSameKeyAgainChangesNothing) {
    ShowNotices();
    CTestDriver d(hwnd);
    auto* edit = Find("searchEditNotice");
    // The first key also occurs in R6 and R5, but these lie below the gap and are not found: 2
    // results, not 4. The brace occurs in the subjects of S1 and S2, and the last key finds
    // nothing but still has to show the result page.
    const struct {
        const char* key;
        size_t received, sent;
    } searches[] = {{"通知", 2, 0}, {"{", 0, 2}, {"none", 0, 0}};
    for (const auto& s : searches) {
        SCOPED_TRACE(s.key);
        edit->SetText(s.key);
        Page()->SearchNotices();
        auto* received = static_cast<CListUI*>(Find("searchRecievedList"));
        auto* sent = static_cast<CListUI*>(Find("searchSentList"));
        EXPECT_EQ(static_cast<CTabLayoutUI*>(Find("switch"))->GetCurSel(), 5);
        ASSERT_EQ(static_cast<size_t>(received->GetCount()), s.received);
        ASSERT_EQ(static_cast<size_t>(sent->GetCount()), s.sent);
        // A result row takes 70, so two give 140; an empty list keeps a height of 1.
        EXPECT_EQ(received->GetFixedHeight(), s.received ? int(s.received) * 70 : 1);
        if (s.received)
            EXPECT_EQ(Text(received->GetItemAt(0), "message"), SearchMarkedTitle("通知 9", s.key));
        // The top sent result is S2, the newer one, with the subject "周五{开会<b>". The found brace
        // is doubled and put between {s} and {/s}, giving {s}{{{/s}, and the opening angle bracket
        // is doubled too, so both are shown as characters and not taken for markup.
        if (s.sent)
            EXPECT_EQ(Text(sent->GetItemAt(0), "message"), "周五{s}{{{/s}开会<<b>");
    }
    // the same key again: the results stay as they are
    auto* sent = static_cast<CListUI*>(Find("searchSentList"));
    // The last key found nothing, so the list is empty and this element is a mark: had the second
    // search with the same key filled the lists again, the mark would be gone.
    sent->Add(new CListContainerElementUI);
    Page()->SearchNotices();
    EXPECT_EQ(sent->GetCount(), 1);
    // from the lists' page, as the user starts a search
    d.Click("noticeSearchBack");
    edit->SetText("{");
    ASSERT_TRUE(d.Click("searchNoticeBtn"));
    ASSERT_EQ(static_cast<CListUI*>(Find("searchSentList"))->GetCount(), 2);
    EXPECT_TRUE(d.SaveDocGrab("notice-search"));
}

TEST_F(NoticeCentreTest, TheCentreOpensOldestFirstAndClearsItsUnreadState) {
    OpenCentre();
    CContainerUI* list = Page()->NoticeCentreList();
    // Three notices, each with a time row in front of it: index 2 * i is the time and 2 * i + 1
    // the bubble, from C5 at index 1 to C7 at index 5.
    ASSERT_EQ(list->GetCount(), 6);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->GetItemAt(2 * i)->GetName(), "__TimeItem");
        EXPECT_EQ(list->GetItemAt(2 * i + 1)->GetName(), "C" + std::to_string(5 + i));
    }
    EXPECT_EQ(Find("chatDialogTitle")->GetUserData(), "relnotice.z");
    auto stored = Store().Notices().GetReceivedReliableNotices();
    ASSERT_TRUE(stored);
    // Opening the centre marks the stored notices as read too, not only the row in the session
    // list.
    for (const auto& n : *stored)
        EXPECT_EQ(n->state, stReliableNotice::kRead) << n->id;
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return Find("unreadBadge") && !Find("unreadBadge")->IsVisible(); }));
    EXPECT_EQ(services->Bundle().sessions->GetSession("relnotice.z")->unreadCount, 0);
    CTestDriver d(hwnd);
    EXPECT_TRUE(d.SaveDocGrab("notice-centre"));

    // each bubble shows its notice: the text view of a bubble in sight holds the notice, and its
    // text is painted inside it
    const QImage shot = d.Grab().convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectBubbleShows(shot, list->GetItemAt(2 * i + 1), 5 + i);
    }
}

// A live notice's row: status 0 leaves it where it stands with its badge at 0 and the tray still;
// a status above 0 moves it to the top and blinks the tray until the centre opens.
TEST_F(NoticeCentreTest, ALiveNoticeMovesTheRowAndBlinksOnlyWithAnUnreadStatus) {
    CSessionStruct chat;
    chat.conversation = CJid("6001@z");
    chat.msgType = ConversationKind::Chat;
    chat.contentType = ContentType::Text;
    chat.title = "later";
    // Later than the centre's 1700000900, so this chat takes row 0 and the centre row 1, which
    // leaves the centre a place to move up to.
    chat.time = 1700001000;
    StoreSession(chat);
    auto* sessions = static_cast<CListUI*>(Find("listsessions"));
    // Gives -1 for a session without a row. The badge lambda uses the result as an index
    // unchecked, so it may be called only while the centre has its row.
    const auto rowOf = [&](const std::string& id) {
        for (int i = 0; i < sessions->GetCount(); ++i)
            if (sessions->GetItemAt(i)->GetUserData() == id)
                return i;
        return -1;
    };
    const auto badge = [&] { return Text(sessions->GetItemAt(rowOf("relnotice.z")), "unreadMsgNum"); };
    PostPayloadMessage<MSG_SESSION_SYNCED>(
        hwnd, std::make_unique<SessionList>(SessionList{services->Bundle().sessions->GetSession("6001@z")}));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return rowOf("6001@z") == 0 && rowOf("relnotice.z") == 1; }));
    CTrayIcon* tray = wnd->GetTrayIcon();
    ASSERT_NE(tray, nullptr);
    ASSERT_FALSE(tray->IsBlinking());

    int64_t sequence = 8;
    // The notice and the session are stored before the message is posted, so that whatever handles
    // the message finds both in place. The status also becomes the session's unread count, which
    // is the number the badge shows.
    const auto live = [&](int status) {
        auto n = std::make_shared<stReliableNotice>();
        n->id = "L" + std::to_string(sequence);
        n->sequence = sequence++;
        n->from = "6001";
        n->subject = "live " + std::to_string(status);
        n->status = status;
        n->state = stReliableNotice::kUnread;
        Store().Notices().AddReliableNotice(n.get());
        CSessionStruct centre = *services->Bundle().sessions->GetSession("relnotice.z");
        centre.unreadCount = status;
        // Later than the chat's time even for status 0. The row that stays second after live(0) is
        // therefore held back by its status, not by its time.
        centre.time = 1700002000 + sequence;
        StoreSession(centre);
        const size_t before = Ids(Page()->ReceivedList()).size();
        PostPayloadMessage<MSG_RELNOTICE_RECEIVED>(
            hwnd, std::make_unique<ReliableNoticeList>(ReliableNoticeList{n}));
        ASSERT_TRUE(vt::test::PumpUntil([&] { return Ids(Page()->ReceivedList()).size() == before + 1; }));
        DuiLib::CTestDriver::Pump(std::chrono::milliseconds(20));
    };
    live(0);
    EXPECT_EQ(rowOf("relnotice.z"), 1);
    EXPECT_EQ(badge(), "0");
    EXPECT_FALSE(tray->IsBlinking());
    live(2);
    EXPECT_EQ(rowOf("relnotice.z"), 0);
    EXPECT_EQ(badge(), "2");
    EXPECT_TRUE(tray->IsBlinking());
    OpenCentre();
    EXPECT_FALSE(tray->IsBlinking());
}

class OlderNoticesTest : public NoticeCentreTest {
protected:
    // The stored run is then 27, 26, 25, which leaves the sequences 24 to 1 for the older notices
    // the test adds.
    int64_t Top() const override { return 27; }
};

TEST_F(OlderNoticesTest, LiveNoticesGoToTheEndAndOlderOnesComeTwentyAtATimeAboveTheOldest) {
    OpenCentre();
    // Sequence 28 follows directly on the stored top of 27, so the centre goes from three bubbles
    // to four with this one last.
    auto live = std::make_shared<stReliableNotice>();
    live->id = "C28";
    live->sequence = 28;
    live->from = "6001";
    live->subject = "live";
    live->status = 0;
    live->state = stReliableNotice::kUnread;
    Store().Notices().AddReliableNotice(live.get());
    PostPayloadMessage<MSG_RELNOTICE_RECEIVED>(
        hwnd, std::make_unique<ReliableNoticeList>(ReliableNoticeList{live}));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Bubbles().size() == 4; }));
    EXPECT_EQ(Bubbles().back(), "C28");
    EXPECT_EQ(Ids(Page()->ReceivedList()).front(), "C28");

    // 24 older stored notices: the wheel at the top takes 20, then the rest, then nothing below 1
    for (int64_t seq = 24; seq >= 1; --seq)
        StoreNotice("O" + std::to_string(seq), seq, stReliableNotice::kRead, "old");
    CTestDriver d(hwnd);
    // Older notices are fetched by a turn of the wheel at the top, so the list is put there before
    // each turn; the rows just inserted have moved it away.
    Page()->NoticeCentreList()->SetScrollPos(SIZE{0, 0});
    ASSERT_TRUE(d.Wheel("richeditOutputMsg", 1));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Bubbles().size() == 4 + 20; }));
    EXPECT_EQ(Bubbles()[0], "O5");
    EXPECT_EQ(Bubbles()[19], "O24");
    EXPECT_EQ(Bubbles()[20], "C25");
    // within the guard's half second a second turn waits; once its timer has run one loads again
    Page()->NoticeCentreList()->SetScrollPos(SIZE{0, 0});
    d.Wheel("richeditOutputMsg", 1);
    DuiLib::CTestDriver::Pump(std::chrono::milliseconds(50));
    EXPECT_EQ(Bubbles().size(), 4u + 20u);
    // The guard's timer cannot be seen from here, so each round of the pump scrolls up and turns
    // the wheel once more until a turn gets through. Further turns cannot overshoot, as only four
    // notices are left.
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        Page()->NoticeCentreList()->SetScrollPos(SIZE{0, 0});
        d.Wheel("richeditOutputMsg", 1);
        return Bubbles().size() == 4u + 24u;
    }));
    EXPECT_EQ(Bubbles().front(), "O1");
    // The oldest notice shown has sequence 1, so asking for more history finds nothing below it
    // and adds no bubble.
    Page()->ShowReceiverHistory();
    EXPECT_EQ(Bubbles().size(), 4u + 24u);
}

// A centre of 40 notices, every third one's text running over several lines, most of them out of
// view: it opens at its end with the newest notice painted in full, and paged through from the top
// to the end every bubble seen is as tall as its text.
class LongCentreTest : public NoticeCentreTest {
protected:
    void AddServices(CCoreServices&) override {
        StoreCentreRow();
        for (int64_t seq = 40; seq >= 1; --seq) {
            std::string details;
            // The test on seq stands in the loop's condition, so only multiples of 3 get the six
            // sentences: 39 is long, 40 is not. The others keep empty details and so get the
            // default text, which the check of C40's bubble needs.
            for (int line = 0; seq % 3 == 0 && line < 6; ++line)
                details +=
                    "第 " + std::to_string(seq) + " 条通知的一行很长很长的内容，写满一行还要接着写下去。";
            StoreNotice("C" + std::to_string(seq), seq, stReliableNotice::kUnread,
                        "中心 " + std::to_string(seq), details);
        }
    }
};

TEST_F(LongCentreTest, TheCentreOpensAtItsEndAndEveryBubbleSeenShowsItsWholeText) {
    OpenCentre();
    CContainerUI* list = Page()->NoticeCentreList();
    ASSERT_EQ(list->GetCount(), 80);
    CTestDriver d(hwnd);
    d.Grab();  // laid out and painted
    // The visible strip is the list's rectangle without its inset; the bubbles' positions are
    // compared with these two edges.
    const LONG viewTop = list->GetPos().top + list->GetInset().top;
    const LONG viewBottom = list->GetPos().bottom - list->GetInset().bottom;
    const auto text = [&](int bubble) {
        return dynamic_cast<CRichEditUI*>(SubControlOf(list->GetItemAt(bubble), "chatcontent"));
    };
    // a bubble seen is as tall as its text laid out at the bubble's width, with the bubble's room
    const auto expectWholeBubblesInView = [&] {
        // Bubbles stand at the odd indices, time rows at the even ones. Bubbles wholly outside the
        // strip are skipped, while one that is cut by an edge is still checked.
        for (int i = 1; i < list->GetCount(); i += 2) {
            const RECT rc = list->GetItemAt(i)->GetPos();
            if (rc.bottom <= viewTop || rc.top >= viewBottom)
                continue;
            CRichEditUI* t = text(i);
            ASSERT_NE(t, nullptr);
            // The text is laid out 20 narrower than its view and the view is 18 taller than the
            // text. The row adds 22, is at least 36, and then gets 12 more: a text of height 40
            // gives a view of 58 and a row of 92.
            const int height = static_cast<int>(t->GetContentHeight(t->GetWidth() - 20)) + 18;
            EXPECT_EQ(t->GetPos().bottom - t->GetPos().top, height) << list->GetItemAt(i)->GetName();
            EXPECT_EQ(rc.bottom - rc.top, std::max(36, height + 22) + 12) << list->GetItemAt(i)->GetName();
        }
    };
    ASSERT_TRUE(list->GetVerticalScrollBar()->IsVisible());
    EXPECT_EQ(list->GetScrollPos().cy, list->GetScrollRange().cy);
    EXPECT_EQ(list->GetItemAt(79)->GetName(), "C40");
    EXPECT_EQ(list->GetItemAt(79)->GetPos().bottom, viewBottom);
    expectWholeBubblesInView();
    {
        const QImage shot = d.Grab().convertToFormat(QImage::Format_RGB32);
        ExpectBubbleShows(shot, list->GetItemAt(79), 40);
    }

    list->HomeUp();
    EXPECT_EQ(list->GetScrollPos().cy, 0);
    EXPECT_EQ(list->GetItemAt(0)->GetPos().top, viewTop);
    // Position and range are read anew on each turn, because the range can change when bubbles
    // that come into view are measured. The limit of 100 pages ends the test if paging stops
    // making headway.
    for (int page = 0; list->GetScrollPos().cy < list->GetScrollRange().cy; ++page) {
        SCOPED_TRACE(page);
        ASSERT_LT(page, 100);
        expectWholeBubblesInView();
        list->PageDown();
    }
    // The loop ends on reaching the end without checking that last page, so it is checked here.
    expectWholeBubblesInView();
    EXPECT_EQ(list->GetItemAt(79)->GetPos().bottom, viewBottom);
    // every bubble measured now: the rows stand one below the other from the top
    list->HomeUp();
    LONG top = viewTop;
    for (int i = 0; i < list->GetCount(); ++i) {
        EXPECT_EQ(list->GetItemAt(i)->GetPos().top, top) << i;
        top = list->GetItemAt(i)->GetPos().bottom + list->GetChildPadding();
    }
    // After the last row top is one padding too far, which is taken off again. What remains is the
    // height of the whole content, equal to the scroll range plus the visible height: a content of
    // 1000 in a view of 400 has a range of 600.
    EXPECT_EQ(top - list->GetChildPadding() - viewTop, list->GetScrollRange().cy + (viewBottom - viewTop));
}
