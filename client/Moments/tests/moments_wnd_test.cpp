// The moments window over the service fakes: the feed and its paging, the sizes of items, the
// message tab with its badge and replies, pictures and files with their downloads, and the
// windows kept one per key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Common/MsgPayloads.h"
#include "Face/FaceCtrl.h"
#include "Face/FaceSelDlg.h"
#include "Face/RichEditEx.h"
#include "FaceLogic/FaceList.h"
#include "MomentsLogic/MomentComposer.h"
#include "Moments/MomentsWnd.h"
#include "Moments/PublishMomentMenu.h"
#include "MomentsPixels.h"
#include "MomentsTestWindows.h"
#include "Records/MomentsMessage.h"
#include "dui/TestDriver.h"
#include "testing/FakeServices.h"
#include "testing/TempEnv.h"

using namespace DuiLib;
namespace fs = std::filesystem;

namespace {

// Drives the moments window with fakes in place of the service: a test posts the pages, download
// results and profiles that would normally arrive, and reads what the window shows or asked for.
// Open waits for the window's first refresh request, and Settle makes sure earlier posts have been
// handled before anything is checked. Requests pile up in the fake's list, so a test clears it
// before a step whose requests it counts. The derived fixtures add the message tab and a feed with
// attachments on top of the same helpers.
constexpr char kOwn[] = "5001@z";
constexpr char kPeer[] = "6001@z";

std::vector<stMomentFile> Files(int n, const std::string& prefix, const std::string& name = "p.png") {
    std::vector<stMomentFile> files;
    for (int i = 0; i < n; ++i)
        files.push_back(
            {std::to_string(i) + name, 2048 * (i + 1), "http://files/" + prefix + std::to_string(i)});
    return files;
}

// Each test gets its own temporary environment, fakes and windows, so neither files nor recorded
// requests carry over to the next.
class MomentsWndTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        // The account's own jid carries a resource, "5001@z/pc", while moments and members use the
        // bare "5001@z"; the window has to match the two.
        fakes.account.ownJid = std::string(kOwn) + "/pc";
        fakes.account.online = true;
        // Members are stored under their number, without the domain. Jid 7001@z is deliberately
        // absent in these tests' data, so it can play the person whose profile arrives late.
        auto peer = std::make_shared<stMemberSummary>();
        peer->profileid = 6001;
        peer->jid = kPeer;
        peer->name = "钱工";
        fakes.org.members["6001"] = peer;
        auto own = std::make_shared<stMemberSummary>();
        own->profileid = 5001;
        own->jid = kOwn;
        own->name = "林老师";
        own->gender = 1;
        fakes.org.members["5001"] = own;
        bundle = fakes.Bundle();
        // The windows object already holds the address of bundle, so it sees these pointers
        // although they are set afterwards. No window may be opened before this point.
        bundle.moments = &moments;
        bundle.documents = &fakes.documents;
        bundle.windows = &windows;
    }
    // Windows use the fakes through bundle, so they have to be gone before the fixture's members
    // are. The short pump delivers what closing them has queued.
    void TearDown() override {
        for (const std::string& key : {std::string(), std::string(kPeer), std::string(kOwn)})
            if (HWND h = windows.moments.Find(key))
                DestroyWindow(h);
        CTestDriver::Pump(std::chrono::milliseconds(20));
    }

    // The whole feed's window, started.
    CMomentsWnd* Open(const std::string& key = std::string()) {
        HWND h = windows.moments.Show(key);
        EXPECT_NE(h, nullptr);
        CMomentsWnd* wnd = windows.moments.Window(key);
        // Prompts are recorded and answered with the member answer, so no box blocks the test and
        // a test can look at the texts in order.
        wnd->SetPrompt([this](HWND, const std::string& text, const std::string&, uint32_t) {
            prompts.push_back(text);
            return answer;
        });
        desktop.Attach(wnd);
        // The window asks for its first page after it has been shown, so this waits for the
        // request. On return a refresh is therefore still in flight, and the first page a test
        // posts may or may not be its answer.
        EXPECT_TRUE(CTestDriver::WaitFor([&] { return Asked("moments refresh"); }));
        return wnd;
    }
    // Matches the beginning of a request and looks through everything since the list was last
    // cleared, so a leftover from an earlier step also counts.
    bool Asked(const std::string& prefix) {
        for (const std::string& r : moments.requests)
            if (r.rfind(prefix, 0) == 0)
                return true;
        return false;
    }
    size_t CountAsked(const std::string& prefix) {
        size_t n = 0;
        for (const std::string& r : moments.requests)
            n += r.rfind(prefix, 0) == 0;
        return n;
    }
    // The content string is a key: a test may store a parsed content under it in moments.contents.
    // In the lists below opt 0 is a new moment, 1 a changed one and 2 a deleted one.
    stMoment M(const std::string& id, const std::string& publisher = kPeer, int opt = 0) {
        stMoment m;
        m.momentId = id;
        m.publisherJid = publisher;
        m.content = "moment " + id;
        m.createTime = 1767600000;
        m.opt = opt;
        return m;
    }
    // Hands the window a page and waits until it has been handled.
    void Post(CMomentsWnd* wnd, int kind, std::vector<stMoment> list) {
        // Kind 1 is an older page, added at the bottom, and kind 2 brings news and changes. Which
        // kind it is also decides whether the refresh in flight counts as answered.
        PostPayloadMessage<MSG_MOMENTS_PAGE>(wnd->GetHWND(), std::make_unique<std::vector<stMoment>>(list),
                                             kind);
        Settle(wnd);
    }
    // The flag tells a refresh, which merges at the top, from an older page, which goes to the
    // end.
    void PostMessages(CMomentsWnd* wnd, bool refresh, std::vector<std::shared_ptr<CMomentsMessage>> list) {
        PostPayloadMessage<MSG_MOMENT_MESSAGES_PAGE>(
            wnd->GetHWND(), std::make_unique<std::vector<std::shared_ptr<CMomentsMessage>>>(list),
            refresh ? 1 : 0);
        Settle(wnd);
    }
    // The messages posted so far handled: a marker sent through the window's queue came back.
    void Settle(CMomentsWnd* wnd) {
        // Posted messages are handled in order, so once this task has run, those posted before it
        // have been handled too. Messages that their handling posts in turn may still be waiting
        // behind it.
        bool done = false;
        auto task = std::make_unique<INotify::Task>([&done] { done = true; });
        PostPayloadMessage<MSG_TASK>(wnd->GetHWND(), std::move(task));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return done; }));
    }
    // Moments appear by their id, taken from the control's user data. Other rows, such as the
    // loading line and the end line, appear as "row:" with their text, so one comparison checks
    // both content and order.
    std::vector<std::string> ShownIds(CMomentsWnd* wnd) {
        std::vector<std::string> ids;
        for (int i = 0; i < wnd->MomentsList()->GetCount(); ++i) {
            CControlUI* c = wnd->MomentsList()->GetItemAt(i);
            ids.push_back(c->GetName() == "MomentView" ? c->GetUserData()
                                                       : "row:" + Sub(wnd, c, "noMoreMoment")->GetText());
        }
        return ids;
    }
    CControlUI* Sub(CMomentsWnd* wnd, CControlUI* parent, const std::string& name) {
        return wnd->GetPaintManager()->FindSubControlByName(parent, name);
    }

    FakeServices fakes;
    momentstest::ContentMoments moments;
    ClientServices bundle;
    // Takes the address of bundle, not its content, which is why SetUp can fill bundle later.
    momentstest::RecordingWindows windows{&bundle};
    momentstest::RecordingDesktop desktop;
    // This and the two references after it point into desktop, so they have to stay below it in
    // the class.
    std::vector<std::string>& opened = desktop.opened;
    std::vector<std::string>& shownInFolder = desktop.shownInFolder;
    std::string& savePath = desktop.savePath;
    std::vector<std::string> prompts;
    int answer = 1;
};

}  // namespace

namespace {

TEST_F(MomentsWndTest, OneWindowPerKey) {
    CMomentsWnd* feed = Open();
    HWND first = feed->GetHWND();
    // Asking for a key that is already open returns the same window, while another key gets one of
    // its own.
    EXPECT_EQ(windows.moments.Show(std::string()), first);
    HWND peer = windows.moments.Show(kPeer);
    EXPECT_NE(peer, first);
    // files and shares always go to the whole feed's window
    EXPECT_EQ(windows.moments.ShowAt({}, "8001"), first);
    EXPECT_EQ(windows.moments.ShowForShare(stMomentRichText{"t", "a", "", "http://x", "", "", ""}), first);
    // The requests reach the window later than the calls return, and keep the order of the calls:
    // first the files for 8001, then the share.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return feed->PublishRequests().size() == 2; }));
    EXPECT_EQ(feed->PublishRequests()[0].receiver, "8001");
    ASSERT_TRUE(feed->PublishRequests()[1].share);
    EXPECT_EQ(feed->PublishRequests()[1].share->url, "http://x");
    // a closed window is made anew
    DestroyWindow(first);
    // The handle is waited for first; only then is the entry under its key expected to be gone,
    // and the next Show has to make a new window.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(first); }));
    EXPECT_EQ(windows.moments.Find(std::string()), nullptr);
    HWND again = windows.moments.Show(std::string());
    EXPECT_TRUE(IsWindow(again));
    EXPECT_NE(windows.moments.Window(std::string()), nullptr);
}

TEST_F(MomentsWndTest, FeedPagesAndRefreshes) {
    CMomentsWnd* wnd = Open();
    EXPECT_EQ(ShownIds(wnd), (std::vector<std::string>{"row:加载中..."}));
    // Nothing is shown yet, so the place of the newest id is empty. Once 100008 is on top, the
    // same request reads "moments refresh w 100008 ".
    EXPECT_EQ(moments.requests.front(), "moments refresh w  ");
    Post(wnd, 1, {M("100005"), M("100004")});
    EXPECT_EQ(ShownIds(wnd), (std::vector<std::string>{"100005", "100004"}));
    // a refresh in flight is not asked again until its answer
    moments.requests.clear();
    // The kind 1 page above did not end the refresh asked at opening, so this one is dropped.
    // After the kind 2 page below, the same message leads to a request.
    PostMessage(wnd->GetHWND(), MSG_MOMENTS_REFRESH, 0, 0);
    Settle(wnd);
    EXPECT_TRUE(moments.requests.empty());
    // a kind-2 list of three lands in list order at the top; an unshown change older than the
    // first item is skipped
    Post(wnd, 2, {M("100008"), M("100007"), M("100006"), M("100001", kPeer, 1)});
    // 100001 came marked as a change, but it isn't shown and lies below the first item, so it is
    // not put in.
    EXPECT_EQ(ShownIds(wnd), (std::vector<std::string>{"100008", "100007", "100006", "100005", "100004"}));
    PostMessage(wnd->GetHWND(), MSG_MOMENTS_REFRESH, 0, 0);
    Settle(wnd);
    EXPECT_EQ(moments.requests, (std::vector<std::string>{"moments refresh w 100008 "}));
    // an empty older page adds one "没有更多" and no second request
    moments.requests.clear();
    ASSERT_TRUE(wnd->MomentsList()->GetVerticalScrollBar());
    Post(wnd, 1, {});
    EXPECT_EQ(ShownIds(wnd).back(), "row:没有更多");
    // A second empty page must not add a second end line, hence the count of exactly one.
    Post(wnd, 1, {});
    const std::vector<std::string> rows = ShownIds(wnd);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "row:没有更多"), 1);
    // deleted moments go; changed ones take their counters
    stMoment liked = M("100007", kPeer, 1);
    // Counters are taken over in place: 3 likes, one of them the user's own, and 2 comments. The
    // item keeps its position between 100008 and 100005.
    liked.likeCount = 3;
    liked.myLike = 1;
    liked.commentCount = 2;
    // One list both updates 100007 and removes 100006, and the end line stays at the bottom.
    Post(wnd, 2, {liked, M("100006", kPeer, 2)});
    EXPECT_EQ(ShownIds(wnd),
              (std::vector<std::string>{"100008", "100007", "100005", "100004", "row:没有更多"}));
    CControlUI* item = wnd->FindMomentItem("100007");
    EXPECT_EQ(Sub(wnd, item, "LikeOpt")->GetText(), "3");
    EXPECT_TRUE(static_cast<COptionUI*>(Sub(wnd, item, "LikeOpt"))->IsSelected());
    EXPECT_EQ(Sub(wnd, item, "CommentBtn")->GetText(), "2");
    // beside the marks of what they count: a red heart (the user likes it) and a speech bubble
    CTestDriver driver(wnd->GetHWND());
    // The grabs below need the changed counters painted, not just set.
    CTestDriver::Pump(std::chrono::milliseconds(50));
    CPaintManagerUI& pm = *wnd->GetPaintManager();
    // Counts pixels close to the colour and asks for more than 40, so the mark has to be drawn but
    // its exact outline isn't fixed. The grey bubble needs more than 20.
    EXPECT_GT(momentstest::PixelsNear(momentstest::GrabOf(driver, pm, Sub(wnd, item, "LikeOpt")),
                                      QColor(0xE0, 0x50, 0x50), 22),
              40);
    EXPECT_GT(momentstest::PixelsNear(momentstest::GrabOf(driver, pm, Sub(wnd, item, "CommentBtn")),
                                      QColor(0x55, 0x55, 0x55), 22),
              20);
}

TEST_F(MomentsWndTest, ScrollingToTheEndAsksOneOlderPage) {
    CMomentsWnd* wnd = Open();
    std::vector<stMoment> page;
    // Ids run down from 100020 to 100011, newest first, so the last one is where an older page
    // continues and the first one what a refresh starts from.
    for (int i = 0; i < 10; ++i)
        page.push_back(M(std::to_string(100020 - i)));
    Post(wnd, 3, page);
    CTestDriver driver(wnd->GetHWND());
    // There is nothing to scroll to until the items have been laid out, and a scroll range of 0
    // would make the end and the top the same place.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->MomentsList()->GetScrollRange().cy > 0; }));
    moments.requests.clear();
    // Each round moves away from the end and back, so the end is reached twice, yet one request
    // goes out because its page hasn't arrived. The position in between is 1 and not 0, since
    // reaching the top asks for the newest moments.
    for (int i = 0; i < 2; ++i) {
        wnd->MomentsList()->SetScrollPos(SIZE{0, 1});
        wnd->MomentsList()->SetScrollPos(SIZE{0, wnd->MomentsList()->GetScrollRange().cy});
    }
    EXPECT_EQ(CountAsked("moments older w 100011"), 1u);
    // back at the top: the newest are asked for
    wnd->MomentsList()->SetScrollPos(SIZE{0, 0});
    // The kind 3 page has answered the refresh made at opening; otherwise this one would be held
    // back.
    EXPECT_EQ(CountAsked("moments refresh w 100020"), 1u);
}

TEST_F(MomentsWndTest, ItemSizesByContent) {
    struct Case {
        // Expected height of the picture area and width of a cell. Cells of 80 stand three to a
        // row: 3 pictures need one row and 90, 5 need two rows and 164, 9 need three and 250. Four
        // pictures form two by two in cells of 123, and a single one fills 250.
        int pictures, tile, cell;
    } cases[] = {{1, 250, 250}, {3, 90, 80}, {4, 250, 123}, {5, 164, 80}, {9, 250, 80}};
    CMomentsWnd* wnd = Open();
    std::vector<stMoment> list;
    for (const Case& c : cases) {
        stMoment m = M("2000" + std::to_string(c.pictures));
        m.content = "pics " + std::to_string(c.pictures);
        stMomentContent content;
        content.files[1] = Files(c.pictures, "p" + std::to_string(c.pictures) + "_");
        // The parsed content has to be in place before the page is posted, because the window
        // looks it up by the moment's content while it builds the item.
        moments.contents[m.content] = content;
        list.push_back(m);
    }
    // One moment with everything at once: text, two pictures, two files and a link card, to check
    // that the heights of the parts add up.
    stMoment all = M("300001");
    all.content = "all";
    stMomentContent content;
    content.text = "一段文字";
    content.files[1] = Files(2, "a");
    content.files[2] = Files(2, "f", "doc.pdf");
    content.richText =
        std::make_shared<stMomentRichText>(stMomentRichText{"标题", "摘要", "", "http://x", "", "", ""});
    moments.contents["all"] = content;
    list.push_back(all);
    Post(wnd, 1, list);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pictures);
        CControlUI* item = wnd->FindMomentItem("2000" + std::to_string(c.pictures));
        ASSERT_NE(item, nullptr);
        CControlUI* tile = Sub(wnd, item, "momentPics");
        EXPECT_EQ(tile->GetFixedHeight(), c.tile);
        EXPECT_EQ(static_cast<CContainerUI*>(tile)->GetItemAt(0)->GetFixedWidth(), c.cell);
        // The content is 10 taller than the pictures, and the rest of an item takes 104. For five
        // pictures that is 164, then 174, then 278.
        EXPECT_EQ(Sub(wnd, item, "moment_content")->GetFixedHeight(), c.tile + 10);
        EXPECT_EQ(item->GetFixedHeight(), c.tile + 10 + 104);
    }
    CControlUI* item = wnd->FindMomentItem("300001");
    // The text's height depends on the font, so it is read back and only its minimum is fixed; the
    // other parts are exact.
    const int text = Sub(wnd, item, "momentRichedit")->GetFixedHeight();
    EXPECT_GE(text, 25);
    // 100 for one row of pictures (90 + 10), 132 for the two files and 90 for the link card. A
    // text of 25 would give 347 for the content and 451 for the item.
    EXPECT_EQ(Sub(wnd, item, "moment_content")->GetFixedHeight(), text + 100 + 132 + 90);
    EXPECT_EQ(item->GetFixedHeight(), text + 100 + 132 + 90 + 104);
    EXPECT_EQ(static_cast<CContainerUI*>(Sub(wnd, item, "momentFileList"))->GetCount(), 2);
    EXPECT_EQ(Sub(wnd, item, "richtext_title")->GetText(), "标题");
}

TEST_F(MomentsWndTest, UnreadBadge) {
    CMomentsWnd* wnd = Open();
    struct Case {
        int count;
        bool visible;
        const char* text;
        // The badge is 15 wide for one digit and 25 from 10 on. Counts from 100 read "99+", so
        // they need no third width; 0 hides the badge, and its text and width are then not
        // checked.
        int width;
    } cases[] = {{0, false, "", 0},    {1, true, "1", 15},     {9, true, "9", 15},    {10, true, "10", 25},
                 {99, true, "99", 25}, {100, true, "99+", 25}, {250, true, "99+", 25}};
    CTestDriver driver(wnd->GetHWND());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        PostMessage(wnd->GetHWND(), MSG_MOMENTS_UNREAD_COUNTS, c.count, 0);
        Settle(wnd);
        CControlUI* badge = driver.Find("newMessage");
        EXPECT_EQ(badge->IsVisible(), c.visible);
        if (c.visible) {
            EXPECT_EQ(badge->GetText(), c.text);
            EXPECT_EQ(badge->GetFixedWidth(), c.width);
            // The width also selects the picture: the narrow badge and the wide one have separate
            // files.
            EXPECT_EQ(badge->GetBkImage(),
                      c.width == 15 ? "file='unreadmsgcount.png'" : "file='unreadmsgcount_1.png'");
        }
    }
    // on the message tab a count refreshes the list and leaves the badge alone
    ASSERT_TRUE(driver.Click("optMessage"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return Asked("messages refresh"); }));
    // Opening the tab also tells the service that the messages have been read, not only that they
    // are wanted.
    EXPECT_TRUE(Asked("read w"));
    EXPECT_FALSE(driver.Find("newMessage")->IsVisible());
    // Answers the refresh that opening the tab has asked for. With that done and the list cleared,
    // the next request can only come from the new count.
    PostMessages(wnd, true, {});
    moments.requests.clear();
    PostMessage(wnd->GetHWND(), MSG_MOMENTS_UNREAD_COUNTS, 5, 0);
    Settle(wnd);
    EXPECT_TRUE(Asked("messages refresh"));
    EXPECT_FALSE(driver.Find("newMessage")->IsVisible());
}

}  // namespace

namespace {

// Type 1 is a comment, 2 a like. A next id of 0 means nothing older follows, a non-empty pid makes
// the comment a reply, and flag 1 marks the message as not withdrawn. The comment id is derived:
// message 40 has "c40".
std::shared_ptr<CMomentsMessage> Message(int64_t id, const std::string& from, int type, int64_t next = 1,
                                         const std::string& pid = "", const std::string& content = "") {
    auto m = std::make_shared<CMomentsMessage>();
    m->messageId = id;
    m->nextId = next;
    m->from = CJid(from);
    m->to = CJid(kOwn);
    m->type = type;
    m->pid = pid;
    m->id = "c" + std::to_string(id);
    m->momentId = "100001";
    m->detail = "评论 " + std::to_string(id);
    m->time = 1767600000;
    m->content = content;
    m->flag = 1;
    return m;
}

// Adds the message tab to the feed's fixture, with a driver kept as a member so that tests can go
// on clicking in the same window.
class MomentsMessagesTest : public MomentsWndTest {
protected:
    CMomentsWnd* OpenMessages() {
        CMomentsWnd* wnd = Open();
        // Made here and not in SetUp, since it needs the handle of an open window.
        driver = std::make_unique<CTestDriver>(wnd->GetHWND());
        EXPECT_TRUE(driver->Click("optMessage"));
        EXPECT_TRUE(CTestDriver::WaitFor([&] { return Asked("messages refresh"); }));
        return wnd;
    }
    // The message list's counterpart of ShownIds: message ids, and other rows as "row:" with their
    // text.
    std::vector<std::string> MessageRows(CMomentsWnd* wnd) {
        std::vector<std::string> rows;
        for (int i = 0; i < wnd->MessageList()->GetCount(); ++i) {
            CControlUI* c = wnd->MessageList()->GetItemAt(i);
            rows.push_back(c->GetName() == "MomentMessage" ? c->GetUserData()
                                                           : "row:" + Sub(wnd, c, "noMoreMoment")->GetText());
        }
        return rows;
    }
    std::unique_ptr<CTestDriver> driver;
};

TEST_F(MomentsMessagesTest, PagesWithdrawalsAndTheEnd) {
    CMomentsWnd* wnd = OpenMessages();
    EXPECT_EQ(MessageRows(wnd), (std::vector<std::string>{"row:加载中..."}));
    // Message 20 has no next one, so the end line follows it at once, without an empty page as the
    // feed needs.
    PostMessages(wnd, false, {Message(30, kPeer, 1), Message(20, kPeer, 2, 0)});
    EXPECT_EQ(MessageRows(wnd), (std::vector<std::string>{"30", "20", "row:没有更多消息"}));
    // A page that arrives after the end still goes to the bottom, below the end line, and its own
    // next id of 0 adds no second one.
    PostMessages(wnd, false, {Message(10, kPeer, 1, 0)});
    EXPECT_EQ(MessageRows(wnd), (std::vector<std::string>{"30", "20", "row:没有更多消息", "10"}));
    // refreshed: a withdrawn comment reads "评论已被删除", a withdrawn like goes
    auto comment = Message(30, kPeer, 1);
    // Flag 0 marks a withdrawal. A comment keeps its row and changes its text, whereas a like
    // loses its row.
    comment->flag = 0;
    auto like = Message(20, kPeer, 2);
    like->flag = 0;
    PostMessages(wnd, true, {Message(40, kPeer, 1), comment, like});
    // The refresh puts 40 on top and leaves the older rows in place, including 10 below the end
    // line.
    EXPECT_EQ(MessageRows(wnd), (std::vector<std::string>{"40", "30", "row:没有更多消息", "10"}));
    EXPECT_EQ(Sub(wnd, wnd->FindMessageItem("30"), "richeditMessageContent")->GetText(), "评论已被删除");
    // the like shows its mark, the comment its text and the reply option
    CControlUI* item = wnd->FindMessageItem("40");
    EXPECT_TRUE(Sub(wnd, item, "optReplyMessage")->IsVisible());
    EXPECT_EQ(Sub(wnd, item, "PublisherName")->GetText(), "钱工");
}

TEST_F(MomentsMessagesTest, RepliesDropThePromptAndAreCleaned) {
    CMomentsWnd* wnd = OpenMessages();
    PostMessages(wnd, true, {Message(40, kPeer, 1, 0)});
    CControlUI* item = wnd->FindMessageItem("40");
    ASSERT_NE(item, nullptr);
    auto* option = static_cast<COptionUI*>(Sub(wnd, item, "optReplyMessage"));
    // Selecting the option opens the reply area and fills it with the prompt naming the sender,
    // which doesn't count as text of the user's.
    option->Selected(true);
    ASSERT_TRUE(Sub(wnd, item, "replyMessageArea")->IsVisible());
    auto* input = static_cast<CRichEditEx*>(Sub(wnd, item, "msg_richEditContent"));
    EXPECT_EQ(input->GetText(), "回复钱工: ");
    CControlUI* send = Sub(wnd, item, "momentMsgItem_sendBtn");
    // only the prompt: refused
    ASSERT_TRUE(driver->Click("momentMsgItem_sendBtn"));
    EXPECT_EQ(prompts, (std::vector<std::string>{"评论不可以为空"}));
    EXPECT_TRUE(moments.comments.empty());
    // offline: refused
    fakes.account.online = false;
    // Puts the caret at the end, so the words follow the prompt and the box reads "回复钱工: 好的".
    input->SetSel(-1, -1);
    input->ReplaceSel("好的", false);
    ASSERT_TRUE(driver->Click("momentMsgItem_sendBtn"));
    EXPECT_EQ(prompts.back(), "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录");
    // The refused text stays in the box: the next click sends it without anything being typed
    // again.
    EXPECT_TRUE(moments.comments.empty());
    // sent without the prompt, cleaned
    fakes.account.online = true;
    ASSERT_TRUE(driver->Click("momentMsgItem_sendBtn"));
    ASSERT_EQ(moments.comments.size(), 1u);
    // The prompt is cut off before sending, so of "回复钱工: 好的" only "好的" reaches the service.
    EXPECT_EQ(moments.comments[0].content, "好的");
    EXPECT_EQ(moments.comments[0].momentId, "100001");
    // The reply hangs on the comment's own id, c40, and not on the number of the message, 40.
    EXPECT_EQ(moments.comments[0].parentCommentId, "c40");
    EXPECT_EQ(moments.comments[0].toJid, kPeer);
    EXPECT_EQ(send->GetUserData(), "100001");
    // the answer shows "回复成功" and the box closes a second later
    PostPayloadMessage<MSG_MOMENT_COMMENT_RESULT>(wnd->GetHWND(), std::make_unique<std::string>(), 1);
    Settle(wnd);
    EXPECT_EQ(Sub(wnd, item, "tip")->GetText(), "回复成功");
    // Closing is seen in the option losing its selection, which hides the reply area with it. The
    // limit of five seconds leaves room for a slow machine.
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !option->IsSelected(); }, std::chrono::seconds(5)));
    EXPECT_FALSE(Sub(wnd, item, "replyMessageArea")->IsVisible());
}

}  // namespace

namespace {

// Adds a feed with attachments and the means to play the download side: see what was asked for,
// then report progress, success or failure.
class MomentsFilesTest : public MomentsWndTest {
protected:
    // A moment with one picture and two files, one picture shared by two moments and a message.
    CMomentsWnd* OpenWithAttachments() {
        CMomentsWnd* wnd = Open();
        // Contents are stored before the page is posted. The shared address stands in both
        // moments, and the message below refers to the first content too, so three controls want
        // the same picture.
        stMomentContent withFiles;
        withFiles.text = "文件";
        withFiles.files[1] = {{"shared.png", 10, "http://files/shared?picSize=100x60"}};
        withFiles.files[2] = {{"report.pdf", 4096, "http://files/report"},
                              {"run.sh", 10, "http://files/run"}};
        moments.contents["files"] = withFiles;
        stMomentContent second;
        second.files[1] = {{"shared.png", 10, "http://files/shared?picSize=100x60"},
                           {"b.png", 10, "http://files/b"}};
        moments.contents["second"] = second;
        stMoment a = M("100002");
        a.content = "files";
        stMoment b = M("100001");
        b.content = "second";
        Post(wnd, 3, {a, b});
        PostMessages(wnd, true, {Message(50, kPeer, 1, 0, "", "files")});
        // One more round, for messages that were queued while the pages were being handled.
        Settle(wnd);
        return wnd;
    }
    // One entry per download asked for, so the size tells how often an address was fetched. An
    // empty target means that no path was chosen and the default folder is used.
    std::vector<std::string> Added(const std::string& url) {
        std::vector<std::string> targets;
        for (const auto& [record, key] : fakes.files.added)
            if (record.url == url)
                targets.push_back(record.target);
        return targets;
    }
    // Result 0 is a success with the file at local; other values are failures. The tests pass
    // progress as true for a file from a row and false for a picture.
    void Complete(CMomentsWnd* wnd, const std::string& url, const std::string& local, int result,
                  bool progress) {
        auto record = std::make_unique<stDownloadData>();
        record->url = url;
        record->localPath = local;
        record->result = result;
        record->progress = progress;
        record->hwnd = wnd->GetHWND();
        PostPayloadMessage<MSG_DOWNLOAD_COMPLETED>(wnd->GetHWND(), std::move(record));
        Settle(wnd);
    }
    // Rows follow the order of the files in the content: in moment 100002, 0 is report.pdf and 1
    // is run.sh.
    CControlUI* Row(CMomentsWnd* wnd, const std::string& momentId, int index) {
        auto* list = static_cast<CContainerUI*>(Sub(wnd, wnd->FindMomentItem(momentId), "momentFileList"));
        return list ? list->GetItemAt(index) : nullptr;
    }
    // Hands the window a click with its sender set, because rows repeat their control names and a
    // click by name can't tell them apart.
    void Click(CMomentsWnd* wnd, CControlUI* control) {
        TNotifyUI msg;
        msg.sType = DUI_MSGTYPE_CLICK;
        msg.pSender = control;
        wnd->OnClick(msg);
    }
    std::string WriteFile(const std::string& name) {
        const fs::path path = env.path(name);
        std::ofstream(path) << "content";
        return path.string();
    }
};

TEST_F(MomentsFilesTest, APictureIsDownloadedOnceAndFillsEveryControl) {
    CMomentsWnd* wnd = OpenWithAttachments();
    const std::string shared = "http://files/shared?picSize=100x60";
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return Added(shared).size() == 1; }));
    EXPECT_EQ(Added("http://files/b").size(), 1u);
    // The name under which this window listens for downloads; cancelling uses the same one.
    EXPECT_EQ(fakes.files.added.front().second, "MomentWnd_");
    EXPECT_EQ(wnd->WaitingPictures(), 4u);  // two feed cells, the message's picture, "b"
    // a failure shows the broken picture and keeps them waiting
    Complete(wnd, shared, "", 7, false);
    // Still four: a failed download doesn't drop its controls, so a later success for the same
    // address can fill them.
    EXPECT_EQ(wnd->WaitingPictures(), 4u);
    const std::string local = WriteFile("shared.png");
    Complete(wnd, shared, local, 0, false);
    // One result filled the three controls of the shared picture, and only "b" is left waiting.
    EXPECT_EQ(wnd->WaitingPictures(), 1u);
    // The only picture of its moment, so its cell is the 250 box. A picture of 100 x 60 is centred
    // in it: (250 - 100) / 2 = 75 and (250 - 60) / 2 = 95, which puts the other corner at 175 and
    // 155.
    CControlUI* first =
        static_cast<CContainerUI*>(Sub(wnd, wnd->FindMomentItem("100002"), "momentPics"))->GetItemAt(0);
    CControlUI* second =
        static_cast<CContainerUI*>(Sub(wnd, wnd->FindMomentItem("100001"), "momentPics"))->GetItemAt(0);
    CControlUI* message = Sub(wnd, wnd->FindMessageItem("50"), "messageMomentPic");
    for (CControlUI* c : {first, second, message}) {
        EXPECT_NE(c->GetBkImage().find("file='" + local + "'"), std::string::npos) << c->GetBkImage();
        EXPECT_TRUE(c->IsEnabled());
    }
    // one 250 box, a 100 x 60 picture in its middle
    EXPECT_NE(first->GetBkImage().find("dest='75,95,175,155'"), std::string::npos) << first->GetBkImage();
}

TEST_F(MomentsFilesTest, OpeningSavingAndProgressOfFiles) {
    CMomentsWnd* wnd = OpenWithAttachments();
    CControlUI* row = Row(wnd, "100002", 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Sub(wnd, row, "FileName")->GetText(), "report.pdf");
    EXPECT_EQ(Sub(wnd, row, "FileSize")->GetText(), "4.00K");
    EXPECT_EQ(Sub(wnd, row, "FileIcon")->GetBkImage(), "icon of report.pdf");
    // open: downloaded into the received-files folder, progress with the speed once a second
    Click(wnd, Sub(wnd, row, "OpenFile"));
    ASSERT_EQ(Added("http://files/report"), (std::vector<std::string>{""}));
    // View 0 of the row holds the buttons, view 1 the progress with its cancel.
    EXPECT_EQ(static_cast<CTabLayoutUI*>(Sub(wnd, row, "FileTool"))->GetCurSel(), 1);
    // Plays one progress report of a file of 4096 bytes. The tick is in milliseconds and is given
    // by the test, so the speed doesn't depend on real time.
    auto report = [&](uint32_t tick, int64_t done) {
        auto p = std::make_unique<stFileTransProgress>();
        p->key = "http://files/report";
        p->done = done;
        p->total = 4096;
        p->tick = tick;
        PostPayloadMessage<MSG_TRANS_PROGRESS>(wnd->GetHWND(), std::move(p));
        Settle(wnd);
    };
    // The tag holds the tick from which the speed is measured; setting it makes the two reports
    // below come 300 and 1000 ms later.
    Sub(wnd, row, "tip")->SetTag(5000);
    report(5300, 1024);
    EXPECT_EQ(Sub(wnd, row, "tip")->GetText(), "");
    // After 300 ms the bar already moves, 1024 of 4096 being 25, while the speed waits for a full
    // second.
    EXPECT_EQ(static_cast<CProgressUI*>(Sub(wnd, row, "progress"))->GetValue(), 25);
    report(6000, 2048);
    // 2048 bytes in the 1000 ms since 5000 make 2.00KB/S. The report at 5300 didn't start a new
    // measurement, or just the 1024 bytes after it would count.
    EXPECT_EQ(Sub(wnd, row, "tip")->GetText(), "2.00KB/S");
    // done: opened, listed with the documents, the next open takes the local copy
    const std::string local = WriteFile("report.pdf");
    Complete(wnd, "http://files/report", local, 0, true);
    EXPECT_EQ(opened, (std::vector<std::string>{local}));
    ASSERT_EQ(fakes.documents.chatFiles.size(), 1u);
    EXPECT_EQ(fakes.documents.chatFiles[0].momentId, "100002");
    EXPECT_EQ(fakes.documents.chatFiles[0].peer, kPeer);
    EXPECT_TRUE(fakes.documents.chatFiles[0].received);
    Click(wnd, Sub(wnd, row, "OpenFile"));
    EXPECT_EQ(opened.size(), 2u);
    // The second open added no download; it took the file that is already there.
    EXPECT_EQ(Added("http://files/report").size(), 1u);
    // the local copy saved as onto an existing file: beside it with "(1)", as the download does;
    // a folder that cannot take it is told
    fs::create_directories(env.path("saved"));
    // The path the save dialog is to return. A file is put there first, so the name is taken when
    // the copy is made.
    savePath = env.path("saved/report.pdf").string();
    vt::test::WriteFile(savePath, "older");
    Click(wnd, Sub(wnd, row, "SaveAsFile"));
    // The copy went to the free name beside it, and the older file keeps its content.
    EXPECT_EQ(vt::test::ReadFile(env.path("saved/report(1).pdf")), vt::test::ReadFile(local));
    EXPECT_EQ(vt::test::ReadFile(savePath), "older");
    EXPECT_TRUE(prompts.empty());
    // This folder was never created, so the copy fails and the user is told; no download is tried
    // in its place.
    savePath = env.path("nowhere/report.pdf").string();
    Click(wnd, Sub(wnd, row, "SaveAsFile"));
    EXPECT_EQ(prompts, std::vector<std::string>{"保存文件失败"});
    EXPECT_EQ(Added("http://files/report").size(), 1u);
    // save-as onto an existing name downloads to "(1)"
    CControlUI* script = Row(wnd, "100002", 1);
    savePath = WriteFile("run.sh");
    Click(wnd, Sub(wnd, script, "SaveAsFile"));
    // This file has no local copy yet, so saving means downloading, and the free name has to be
    // chosen before the download starts.
    EXPECT_EQ(Added("http://files/run"), (std::vector<std::string>{env.path("run(1).sh").string()}));
    // a script that arrives is shown in its folder, never opened
    Complete(wnd, "http://files/run", savePath, 0, true);
    Click(wnd, Sub(wnd, script, "OpenFile"));
    // Still two from the PDF: neither the arrival of the script nor the click on it opened
    // anything.
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(shownInFolder, (std::vector<std::string>{savePath}));
}

TEST_F(MomentsFilesTest, AFailedDownloadThenCancel) {
    CMomentsWnd* wnd = OpenWithAttachments();
    CControlUI* row = Row(wnd, "100002", 0);
    Click(wnd, Sub(wnd, row, "OpenFile"));
    // After the failure the row stays on its transfer view, so the user can read the text and
    // leave with cancel.
    Complete(wnd, "http://files/report", "", 28, true);
    EXPECT_EQ(Sub(wnd, row, "tip")->GetText(), "下载失败");
    EXPECT_EQ(static_cast<CTabLayoutUI*>(Sub(wnd, row, "FileTool"))->GetCurSel(), 1);
    Click(wnd, Sub(wnd, row, "cancel"));
    EXPECT_EQ(static_cast<CTabLayoutUI*>(Sub(wnd, row, "FileTool"))->GetCurSel(), 0);
    // The download had already ended, so cancel only turns the row back and has nothing to take
    // off the list.
    EXPECT_TRUE(fakes.files.removed.empty());
    // a running download's cancel stops listening
    Click(wnd, Sub(wnd, row, "OpenFile"));
    Click(wnd, Sub(wnd, row, "cancel"));
    // This time the download is still running, so cancel removes it, under the window's own name
    // and for this address alone.
    ASSERT_EQ(fakes.files.removed.size(), 1u);
    EXPECT_EQ(fakes.files.removed[0].first.url, "http://files/report");
    EXPECT_EQ(fakes.files.removed[0].second, "MomentWnd_");
    // offline nothing starts
    fakes.account.online = false;
    Click(wnd, Sub(wnd, row, "OpenFile"));
    // Two from the opens made online; the click made offline added none.
    EXPECT_EQ(Added("http://files/report").size(), 2u);
    EXPECT_EQ(prompts.back(), "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录");
}

}  // namespace

namespace {

// A profile that arrives later names the author of a forwarded moment and the addressee of a
// reply; the kept texts stay however often it arrives, and names are written whatever they hold.
TEST_F(MomentsWndTest, ArrivingProfilesRenameAndKeepTheTexts) {
    CMomentsWnd* wnd = Open();
    stMoment forwarded = M("100009");
    forwarded.content = "转发的话";
    // A transfer id makes this a forwarded moment. Its first author, 7001@z, isn't among the known
    // members, so a general name stands in until the profile arrives.
    forwarded.transferId = "100001";
    forwarded.transferJid = "7001@z";
    // With no words of the forwarder's own, the item shows "转发..." in their place.
    forwarded.transferDetail = "";
    Post(wnd, 3, {forwarded});
    CControlUI* item = wnd->FindMomentItem("100009");
    ASSERT_NE(item, nullptr);
    CControlUI* text = Sub(wnd, item, "momentRichedit");
    EXPECT_EQ(text->GetText(), "Veltis用户: 转发的话");
    EXPECT_EQ(Sub(wnd, item, "TransferContentEdit")->GetText(), "转发...");
    // the forwarder's words above, the quoted moment in its grey box below them
    Settle(wnd);
    CControlUI* words = Sub(wnd, item, "TransferContent");
    CControlUI* quote = Sub(wnd, item, "moment_content");
    // Bottom edges are exclusive, so the two may touch but not overlap.
    EXPECT_LT(words->GetPos().bottom, quote->GetPos().top + 1);
    EXPECT_EQ(quote->GetBkColor(), 0xFFF2F4F6u);
    stMemberSummary author;
    author.profileid = 7001;
    author.jid = "7001@z";
    // Braces and a backslash would mean something in formatted text, so the name shows whether it
    // is written as plain characters.
    author.name = "{王}\\五";
    // The second arrival must replace the name again and not put it before a text that already
    // begins with it.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        PostPayloadMessage<MSG_MEMBER_SUMMARY>(wnd->GetHWND(), std::make_unique<stMemberSummary>(author));
        Settle(wnd);
        EXPECT_EQ(text->GetText(), "{王}\\五: 转发的话");
    }
}

TEST_F(MomentsMessagesTest, AnArrivingProfileNamesTheAddresseeOfAReply) {
    CMomentsWnd* wnd = OpenMessages();
    // The parent id "c1" is what makes this comment a reply and gives it the addressee in front.
    auto reply = Message(60, kPeer, 1, 0, "c1");
    reply->to = CJid("7001@z");
    PostMessages(wnd, true, {reply});
    CControlUI* edit = Sub(wnd, wnd->FindMessageItem("60"), "richeditMessageContent");
    EXPECT_EQ(edit->GetText(), "回复Veltis用户: 评论 60");
    stMemberSummary addressee;
    addressee.profileid = 7001;
    addressee.jid = "7001@z";
    addressee.name = "王五";
    // Repeated for the same reason as with moments: the name has to be renewed in front of the
    // kept comment, not added twice.
    for (int i = 0; i < 2; ++i) {
        PostPayloadMessage<MSG_MEMBER_SUMMARY>(wnd->GetHWND(), std::make_unique<stMemberSummary>(addressee));
        Settle(wnd);
        EXPECT_EQ(edit->GetText(), "回复王五: 评论 60");
    }
}

}  // namespace

namespace {

// A window that records the visibility menu's choices.
struct ChoiceOwner : IWindowProc {
    ChoiceOwner() { hwnd = RegisterWindowHandle(&context, this); }
    // The handle is given up while context and choices still exist, so no message can reach a
    // half-destroyed owner.
    ~ChoiceOwner() override { DestroyWindowHandle(hwnd); }
    LRESULT WindowProc(HWND, UINT msg, WPARAM wParam, LPARAM) override {
        // The choice travels in wParam. Other messages are ignored, so the list holds the menu's
        // posts and nothing else.
        if (msg == MSG_MENU_PUBLISH_MOMENT)
            choices.push_back(static_cast<int>(wParam));
        return 0;
    }
    QObject context;
    HWND hwnd = nullptr;
    std::vector<int> choices;
};

TEST_F(MomentsWndTest, VisibilityMenuPostsTheChoiceAndCloses) {
    ChoiceOwner owner;
    struct Case {
        const char* item;
        std::vector<int> posted;
    } cases[] = {{"all", {0}}, {"choice", {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        owner.choices.clear();
        // Created with new and not deleted here; after the click the test touches the menu only
        // through its handle.
        auto* menu = new CPublishMomentMenu(owner.hwnd);
        HWND h = menu->ShowAt(100, 100);
        ASSERT_NE(h, nullptr);
        CTestDriver driver(h);
        ASSERT_TRUE(driver.Click(c.item));
        // Both are waited for together, because the choice is posted and may arrive after the menu
        // has closed.
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h) && owner.choices == c.posted; }));
    }
    // an item of another name closes the menu and posts nothing
    owner.choices.clear();
    auto* menu = new CPublishMomentMenu(owner.hwnd);
    HWND h = menu->ShowAt(100, 100);
    TNotifyUI other;
    other.sType = DUI_MSGTYPE_ITEMCLICK;
    // Lives on the stack, which works because Notify is called directly and returns before the
    // control goes out of scope.
    CControlUI stray;
    stray.SetName("other");
    other.pSender = &stray;
    menu->Notify(other);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    // Gives a wrongly posted choice time to arrive; without it the check for an empty list could
    // pass too early.
    CTestDriver::Pump(std::chrono::milliseconds(20));
    EXPECT_TRUE(owner.choices.empty());
}

}  // namespace

namespace {

// The composer's and a reply's face chooser, the face handed back (WM_USER + 1) and a full text
// that takes none; the picture control's paste into the composer.
TEST_F(MomentsMessagesTest, FacesForTheComposerAndTheRepliesAndPastedText) {
    // The face list is global and stays loaded for the whole process, so it is read only when no
    // earlier test has done so.
    if (g_faceList.faces.empty()) {
        const char* bin = std::getenv("VT_BIN_DIR");
        ASSERT_TRUE(bin && g_faceList.LoadFaceList("Face/FaceConfig.xml", std::string(bin) + "/"));
    }
    ASSERT_GE(g_faceList.faces.size(), 4u);
    CMomentsWnd* wnd = OpenMessages();
    PostMessages(wnd, true, {Message(40, kPeer, 1, 0)});
    CControlUI* item = wnd->FindMessageItem("40");
    ASSERT_NE(item, nullptr);
    static_cast<COptionUI*>(Sub(wnd, item, "optReplyMessage"))->Selected(true);
    auto* reply = static_cast<CRichEditEx*>(Sub(wnd, item, "msg_richEditContent"));
    const auto& face = g_faceList.faces[3];
    // Plays a click on the face with this index. The chooser hands the face back by a message, so
    // the queue has to run before the input is read.
    const auto choose = [&](int index) {
        TNotifyUI click;
        click.sType = "click";
        click.pSender = wnd->FaceChooser()->GetFaceCtrl();
        click.lParam = index;
        wnd->FaceChooser()->Notify(click);
        CTestDriver::Pump(std::chrono::milliseconds(30));
    };
    // Reads an input as it would be sent: a face becomes its name in brackets. Only the first
    // section is looked at, and an empty input gives an empty string.
    const auto sent = [](CRichEditEx* edit) {
        stMsgToSend msg;
        edit->GetMsgToSend(msg);
        return msg.sections.empty() ? std::string() : msg.sections[0]->text;
    };

    // the reply input's chooser: the face goes into that input
    ASSERT_TRUE(driver->Click("msg_emoji"));
    ASSERT_NE(wnd->FaceChooser(), nullptr);
    ASSERT_TRUE(IsWindowVisible(wnd->FaceChooser()->GetHWND()));
    const RECT chooser = [&] {
        RECT rc{};
        GetWindowRect(wnd->FaceChooser()->GetHWND(), &rc);
        return rc;
    }();
    // The window is exactly the grid of faces plus 12 in each direction, so it follows a change of
    // the face list's columns, rows or item size.
    EXPECT_EQ(chooser.right - chooser.left, g_faceList.col * g_faceList.itemWidth + 12);
    EXPECT_EQ(chooser.bottom - chooser.top, g_faceList.row * g_faceList.itemHeight + 12);
    // Removes the reply prompt, so that the face is all there is to send.
    reply->SetText("");
    choose(3);
    EXPECT_EQ(sent(reply), "[" + face->name + "]");

    // the composer's: its counter follows; a text of 500 takes no face
    ASSERT_TRUE(driver->Click("optCreate"));
    auto* composer = static_cast<CRichEditEx*>(driver->Find("richEditContent"));
    ASSERT_TRUE(driver->Click("emoji"));
    composer->SetText("");
    choose(3);
    EXPECT_EQ(sent(composer), "[" + face->name + "]");
    // A face counts as one character however long its name is: 500 - 1 = 499.
    EXPECT_EQ(driver->GetText("canSendNum"), "499");
    // At the full length there is no room for even one more, so the face is dropped and the text
    // stays as it was.
    composer->SetText(std::string(kMaxMomentText, 'a'));
    ASSERT_TRUE(driver->Click("emoji"));
    choose(3);
    EXPECT_EQ(sent(composer), std::string(kMaxMomentText, 'a'));

    // a reply input gone with its row takes nothing (and is not touched)
    ASSERT_TRUE(driver->Click("optMessage"));
    ASSERT_TRUE(driver->Click("msg_emoji"));
    // The chooser was opened for this row's input, which is now destroyed. Choosing a face must
    // notice that and not write through the old pointer.
    wnd->MessageList()->Remove(wnd->FindMessageItem("40"));
    choose(3);
    EXPECT_EQ(wnd->FindMessageItem("40"), nullptr);

    // pasted into the composer: doubled slashes undone around a face code; "/c[" texts refused;
    // another control's report is not the composer's
    const auto paste = [&](const std::string& pasted, UINT_PTR from) {
        momentstest::SendPaste(wnd->GetHWND(), pasted, from);
    };
    // The report names its control by the address of its ITextServices part. That can differ from
    // the address of the whole object, so the cast to the base has to come before the conversion
    // to a number.
    const auto self = reinterpret_cast<UINT_PTR>(static_cast<ITextServices*>(composer));
    const std::string code = "/s[\"" + std::to_string(face->id) + "\"]";
    composer->SetText("");
    // "a//b" becomes "a/b", while the code behind it, /s[ with the face's id, turns into the face
    // itself.
    paste("a//b " + code, self);
    EXPECT_EQ(sent(composer), "a/b [" + face->name + "]");
    composer->SetText("");
    paste("x /c[\"1\"]", self);
    // One more than the composer's own value, so it names no control of this window. The single
    // check below covers this paste and the refused one before it.
    paste("y " + code, self + 1);
    EXPECT_EQ(composer->GetText(), "");
}

}  // namespace
