// The moments window over the service fakes: the feed and its paging, the sizes of items, the
// message tab with its badge and replies, pictures and files with their downloads, and the
// windows kept one per key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Common/MsgPayloads.h"
#include "Face/RichEditEx.h"
#include "Moments/MomentsWnd.h"
#include "MomentsTestWindows.h"
#include "Records/MomentsMessage.h"
#include "dui/TestDriver.h"
#include "testing/FakeServices.h"
#include "testing/TempEnv.h"

using namespace DuiLib;
namespace fs = std::filesystem;

namespace {

constexpr char kOwn[] = "5001@z";
constexpr char kPeer[] = "6001@z";

// The moments service's fake with the contents the test gives by their text.
class ContentMoments : public FakeMomentsService {
public:
    stMomentContent ReadContent(const std::string& text) override {
        auto it = contents.find(text);
        if (it != contents.end())
            return it->second;
        stMomentContent plain;
        plain.text = text;
        return plain;
    }
    std::map<std::string, stMomentContent> contents;
};

std::vector<stMomentFile> Files(int n, const std::string& prefix, const std::string& name = "p.png") {
    std::vector<stMomentFile> files;
    for (int i = 0; i < n; ++i)
        files.push_back(
            {std::to_string(i) + name, 2048 * (i + 1), "http://files/" + prefix + std::to_string(i)});
    return files;
}

class MomentsWndTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        fakes.account.ownJid = std::string(kOwn) + "/pc";
        fakes.account.online = true;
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
        bundle.moments = &moments;
        bundle.documents = &fakes.documents;
        bundle.windows = &windows;
    }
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
        wnd->SetPrompt([this](HWND, const std::string& text, const std::string&, uint32_t) {
            prompts.push_back(text);
            return answer;
        });
        wnd->SetDesktop(
            [this](const std::string& path) {
                opened.push_back(path);
                return true;
            },
            [this](const std::string& path) {
                shownInFolder.push_back(path);
                return true;
            },
            [this](std::string& path) {
                if (savePath.empty())
                    return false;
                path = savePath;
                return true;
            });
        EXPECT_TRUE(CTestDriver::WaitFor([&] { return Asked("moments refresh"); }));
        return wnd;
    }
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
        PostPayloadMessage<MSG_MOMENTS_PAGE>(wnd->GetHWND(), std::make_unique<std::vector<stMoment>>(list),
                                             kind);
        Settle(wnd);
    }
    void PostMessages(CMomentsWnd* wnd, bool refresh, std::vector<std::shared_ptr<CMomentsMessage>> list) {
        PostPayloadMessage<MSG_MOMENT_MESSAGES_PAGE>(
            wnd->GetHWND(), std::make_unique<std::vector<std::shared_ptr<CMomentsMessage>>>(list),
            refresh ? 1 : 0);
        Settle(wnd);
    }
    // The messages posted so far handled: a marker sent through the window's queue came back.
    void Settle(CMomentsWnd* wnd) {
        bool done = false;
        auto task = std::make_unique<INotify::Task>([&done] { done = true; });
        PostPayloadMessage<MSG_TASK>(wnd->GetHWND(), std::move(task));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return done; }));
    }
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
    ContentMoments moments;
    ClientServices bundle;
    momentstest::RecordingWindows windows{&bundle};
    std::vector<std::string> prompts, opened, shownInFolder;
    std::string savePath;
    int answer = 1;
};

}  // namespace

namespace {

TEST_F(MomentsWndTest, OneWindowPerKey) {
    CMomentsWnd* feed = Open();
    HWND first = feed->GetHWND();
    EXPECT_EQ(windows.moments.Show(std::string()), first);
    HWND peer = windows.moments.Show(kPeer);
    EXPECT_NE(peer, first);
    // files and shares always go to the whole feed's window
    EXPECT_EQ(windows.moments.ShowAt({}, "8001"), first);
    EXPECT_EQ(windows.moments.ShowForShare(stMomentRichText{"t", "a", "", "http://x", "", "", ""}), first);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return feed->PublishRequests().size() == 2; }));
    EXPECT_EQ(feed->PublishRequests()[0].receiver, "8001");
    ASSERT_TRUE(feed->PublishRequests()[1].share);
    EXPECT_EQ(feed->PublishRequests()[1].share->url, "http://x");
    // a closed window is made anew
    DestroyWindow(first);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(first); }));
    EXPECT_EQ(windows.moments.Find(std::string()), nullptr);
    HWND again = windows.moments.Show(std::string());
    EXPECT_TRUE(IsWindow(again));
    EXPECT_NE(windows.moments.Window(std::string()), nullptr);
}

TEST_F(MomentsWndTest, FeedPagesAndRefreshes) {
    CMomentsWnd* wnd = Open();
    EXPECT_EQ(ShownIds(wnd), (std::vector<std::string>{"row:加载中..."}));
    EXPECT_EQ(moments.requests.front(), "moments refresh w  ");
    Post(wnd, 1, {M("100005"), M("100004")});
    EXPECT_EQ(ShownIds(wnd), (std::vector<std::string>{"100005", "100004"}));
    // a refresh in flight is not asked again until its answer
    moments.requests.clear();
    PostMessage(wnd->GetHWND(), MSG_MOMENTS_REFRESH, 0, 0);
    Settle(wnd);
    EXPECT_TRUE(moments.requests.empty());
    // a kind-2 list of three lands in list order at the top; an unshown change older than the
    // first item is skipped
    Post(wnd, 2, {M("100008"), M("100007"), M("100006"), M("100001", kPeer, 1)});
    EXPECT_EQ(ShownIds(wnd), (std::vector<std::string>{"100008", "100007", "100006", "100005", "100004"}));
    PostMessage(wnd->GetHWND(), MSG_MOMENTS_REFRESH, 0, 0);
    Settle(wnd);
    EXPECT_EQ(moments.requests, (std::vector<std::string>{"moments refresh w 100008 "}));
    // an empty older page adds one "没有更多" and no second request
    moments.requests.clear();
    ASSERT_TRUE(wnd->MomentsList()->GetVerticalScrollBar());
    Post(wnd, 1, {});
    EXPECT_EQ(ShownIds(wnd).back(), "row:没有更多");
    Post(wnd, 1, {});
    const std::vector<std::string> rows = ShownIds(wnd);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "row:没有更多"), 1);
    // deleted moments go; changed ones take their counters
    stMoment liked = M("100007", kPeer, 1);
    liked.likeCount = 3;
    liked.myLike = 1;
    liked.commentCount = 2;
    Post(wnd, 2, {liked, M("100006", kPeer, 2)});
    EXPECT_EQ(ShownIds(wnd),
              (std::vector<std::string>{"100008", "100007", "100005", "100004", "row:没有更多"}));
    CControlUI* item = wnd->FindMomentItem("100007");
    EXPECT_EQ(Sub(wnd, item, "LikeOpt")->GetText(), "3");
    EXPECT_TRUE(static_cast<COptionUI*>(Sub(wnd, item, "LikeOpt"))->IsSelected());
    EXPECT_EQ(Sub(wnd, item, "CommentBtn")->GetText(), "2");
}

TEST_F(MomentsWndTest, ScrollingToTheEndAsksOneOlderPage) {
    CMomentsWnd* wnd = Open();
    std::vector<stMoment> page;
    for (int i = 0; i < 10; ++i)
        page.push_back(M(std::to_string(100020 - i)));
    Post(wnd, 3, page);
    CTestDriver driver(wnd->GetHWND());
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd->MomentsList()->GetScrollRange().cy > 0; }));
    moments.requests.clear();
    for (int i = 0; i < 2; ++i) {
        wnd->MomentsList()->SetScrollPos(SIZE{0, 1});
        wnd->MomentsList()->SetScrollPos(SIZE{0, wnd->MomentsList()->GetScrollRange().cy});
    }
    EXPECT_EQ(CountAsked("moments older w 100011"), 1u);
    // back at the top: the newest are asked for
    wnd->MomentsList()->SetScrollPos(SIZE{0, 0});
    EXPECT_EQ(CountAsked("moments refresh w 100020"), 1u);
}

TEST_F(MomentsWndTest, ItemSizesByContent) {
    struct Case {
        int pictures, tile, cell;
    } cases[] = {{1, 250, 250}, {3, 90, 80}, {4, 250, 123}, {5, 164, 80}, {9, 250, 80}};
    CMomentsWnd* wnd = Open();
    std::vector<stMoment> list;
    for (const Case& c : cases) {
        stMoment m = M("2000" + std::to_string(c.pictures));
        m.content = "pics " + std::to_string(c.pictures);
        stMomentContent content;
        content.files[1] = Files(c.pictures, "p" + std::to_string(c.pictures) + "_");
        moments.contents[m.content] = content;
        list.push_back(m);
    }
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
        EXPECT_EQ(Sub(wnd, item, "moment_content")->GetFixedHeight(), c.tile + 10);
        EXPECT_EQ(item->GetFixedHeight(), c.tile + 10 + 104);
    }
    CControlUI* item = wnd->FindMomentItem("300001");
    const int text = Sub(wnd, item, "momentRichedit")->GetFixedHeight();
    EXPECT_GE(text, 25);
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
            EXPECT_EQ(badge->GetBkImage(),
                      c.width == 15 ? "file='unreadmsgcount.png'" : "file='unreadmsgcount_1.png'");
        }
    }
    // on the message tab a count refreshes the list and leaves the badge alone
    ASSERT_TRUE(driver.Click("optMessage"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return Asked("messages refresh"); }));
    EXPECT_TRUE(Asked("read w"));
    EXPECT_FALSE(driver.Find("newMessage")->IsVisible());
    PostMessages(wnd, true, {});
    moments.requests.clear();
    PostMessage(wnd->GetHWND(), MSG_MOMENTS_UNREAD_COUNTS, 5, 0);
    Settle(wnd);
    EXPECT_TRUE(Asked("messages refresh"));
    EXPECT_FALSE(driver.Find("newMessage")->IsVisible());
}

}  // namespace
