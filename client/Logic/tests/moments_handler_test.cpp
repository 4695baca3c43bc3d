// The moments handler against the scripted service with the account's real store: cache-first
// pages of moments and of moment messages, fresh lists per list, deleted moments, the detail with
// its cached copy, every request's result with its values and error codes, replies and pushes of
// other senders, and etags written only after all their rows.
#include <pthread.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <set>

#include <gloox/tag.h>

#include "LogFile/LogFile.h"
#include "LogFile/LogLevel.h"
#include "Logic/CoreManagers.h"
#include "Logic/CoreServices.h"
#include "Logic/MomentsHandler.h"
#include "service/Pushes.h"
#include "testing/CoreFixture.h"
#include "testing/SqliteRows.h"

using namespace coretest;
using namespace vt::svc;

namespace {

// One received message. Only the member that belongs to msg is filled; the rest stay empty or
// null. For messages with a payload, w is what the payload was taken by, so read the copied member
// and not w. For the publish result and the unread counts, w and l are the values themselves.
struct MomentSeen {
    UINT msg;
    WPARAM w;
    LPARAM l;
    std::vector<stMoment> moments;
    std::vector<std::shared_ptr<CMomentsMessage>> messages;
    MomentCommentList comments;
    std::shared_ptr<stMoment> moment;
    std::string text;
};

// A moments window: takes what each moments message carries.
class MomentsWnd : public RecorderWnd<MomentSeen> {
public:
    // Each payload is claimed here, once, while its message is handled. A new moments message that
    // carries a payload needs its own case, or it falls to the default and its payload is never
    // taken.
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) override {
        Seen s{msg, w, l, {}, {}, {}, nullptr, {}};
        switch (msg) {
        case MSG_MOMENTS_PAGE:
            if (auto p = TakeMessagePayload<MSG_MOMENTS_PAGE>(w))
                s.moments = *p;
            break;
        case MSG_MOMENT_MESSAGES_PAGE:
            if (auto p = TakeMessagePayload<MSG_MOMENT_MESSAGES_PAGE>(w))
                s.messages = *p;
            break;
        case MSG_MOMENT_COMMENTS:
            if (auto p = TakeMessagePayload<MSG_MOMENT_COMMENTS>(w))
                s.comments = *p;
            break;
        case MSG_MOMENT_DETAIL: s.moment = TakeMessagePayload<MSG_MOMENT_DETAIL>(w); break;
        case MSG_MOMENT_COMMENT_RESULT: Text<MSG_MOMENT_COMMENT_RESULT>(s); break;
        case MSG_MOMENT_COMMENT_DELETED: Text<MSG_MOMENT_COMMENT_DELETED>(s); break;
        case MSG_MOMENT_DELETED: Text<MSG_MOMENT_DELETED>(s); break;
        case MSG_MOMENT_LIKE_RESULT: Text<MSG_MOMENT_LIKE_RESULT>(s); break;
        // The publish result and the unread counts end up here: they need nothing beyond w and l.
        default: break;
        }
        // Recorded last, after the payload has been moved in, so a test that sees the count rise
        // also finds the contents.
        Record(std::move(s));
        return 0;
    }

private:
    template <UINT Msg>
    static void Text(Seen& s) {
        auto p = TakeMessagePayload<Msg>(s.w);
        // A missing payload reads "(none)", so it can't pass for an empty string, which is what a
        // successful comment is expected to carry.
        s.text = p ? *p : "(none)";
    }
};

// Keeps the order of the list, so comparing its result checks the sorting as well as the contents.
std::vector<std::string> Ids(const std::vector<stMoment>& moments) {
    std::vector<std::string> ids;
    for (const auto& m : moments)
        ids.push_back(m.momentId);
    return ids;
}

// Puts the service's moments in place before going online, then gives each test the real handler
// and one window of its own, besides the fixture's main window. Tests call the handler, pump
// messages with Wait, and compare what the window, the store and the service each saw.
class MomentsHandlerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // the service: moments 200001-200012 of the peer, 200013 of the user
        svc.Locked([&] {
            auto& data = svc.Directory().moments;
            // Thirteen moments are more than one page of ten, so a first page of the feed runs
            // from 200013 down to 200004 and leaves three behind. The peer's own first page starts
            // one lower, at 200012, because 200013 is the user's.
            for (int i = 1; i <= 13; ++i)
                data.moments.push_back(ServiceMoment(std::to_string(200000 + i), i == 13 ? kOwn : kPeer));
        });
        Online();
        moments = core->Managers().GetMoments();
        ASSERT_TRUE(moments);
    }
    void TearDown() override {
        // Lets go of this fixture's reference first, so that it does not keep the handler alive
        // while the base class takes the core down.
        moments.reset();
        CoreTest::TearDown();
    }
    static DirectoryData::Moment ServiceMoment(const std::string& id, const std::string& publisher) {
        DirectoryData::Moment m;
        m.id = id;
        m.publisher = publisher;
        // The same time for all of them, so the expected order of a page can come only from the
        // ids.
        m.time = "20260101100000";
        m.sections = "<sections><s type='0'>moment " + id + "</s></sections>";
        return m;
    }
    static CDataMgr& Store() { return *CDataMgr::GetInstance(); }
    // Source 0 puts a row in the feed, source 1 in its publisher's own list; the two are cached
    // and replaced apart from each other. A failed assertion ends this helper but not the calling
    // test, which runs on and is reported as failed.
    static void Cache(const std::string& id, int source, const std::string& publisher = kPeer,
                      const std::string& content = "cached") {
        stMoment m;
        m.momentId = id;
        m.source = source;
        m.publisherJid = publisher;
        m.content = content;
        ASSERT_TRUE(Store().Moments().AddOrUpdateMoment(&m));
    }
    // An empty publisher reads the feed. The limit of 100 is far above what a test stores, so the
    // result is the whole cached list and not a page of it. No result at all counts as an empty
    // list.
    static std::vector<std::string> CachedIds(const std::string& publisher) {
        auto page = Store().Moments().GetMoments("", publisher, 100);
        return page ? Ids(*page) : std::vector<std::string>{};
    }
    // The moments requests the service received with this oper, oldest first.
    std::vector<std::shared_ptr<const gloox::Tag>> Sent(const std::string& oper) {
        std::vector<std::shared_ptr<const gloox::Tag>> out;
        for (const Received& r : svc.AllReceived()) {
            if (!r.tag || r.name != "iq")
                continue;
            // Matching on the namespace too keeps out iqs for other purposes that happen to share
            // the element's name.
            const gloox::Tag* w = r.tag->findChild("workline", "xmlns", "workline.solvar");
            if (w && w->findAttribute("oper") == oper)
                out.push_back(r.tag);
        }
        return out;
    }
    // Takes tags that come from Sent, which has already found their workline child; that child is
    // not checked again here. "(none)" means the element is absent and "" that it was sent empty,
    // a difference the etag checks depend on.
    static std::string ItemText(const std::shared_ptr<const gloox::Tag>& iq, const std::string& name) {
        const gloox::Tag* item = iq->findChild("workline")->findChild("item");
        const gloox::Tag* child = item ? item->findChild(name) : nullptr;
        return child ? child->cdata() : "(none)";
    }
    // n is the total since the window was made, not the number of new messages: a test that has
    // seen two pages waits for 3 to get the next one. Pumping is what lets the window procedure
    // run while the test waits.
    bool Wait(MomentsWnd& w, UINT msg, size_t n) {
        return vt::test::PumpUntil([&] { return w.Count(msg) >= n; });
    }
    // Everything sent before has been answered and handled: a read mark goes after it, and the
    // unread query after that reaches the window.
    void Settle() {
        // Counted from the present total, so this can be called several times in a test. Each call
        // adds one unread counts message to wnd and one readmsg request at the service, which
        // tests counting those must include.
        const size_t before = wnd.Count(MSG_MOMENTS_UNREAD_COUNTS);
        moments->SetMessagesRead(wnd.hwnd);
        moments->QueryUnreadMessages(wnd.hwnd);
        ASSERT_TRUE(Wait(wnd, MSG_MOMENTS_UNREAD_COUNTS, before + 1));
    }

    MomentsWnd wnd;
    std::shared_ptr<CMomentsHandler> moments;
};

TEST_F(MomentsHandlerTest, RefreshShowsTheCachedPageThenTheServicesAndAFreshListReplacesOnlyItsOwnRows) {
    Cache("100001", 0);
    Cache("100002", 0);
    Cache("100003", 1);  // the peer's own list
    moments->QueryMoments(wnd.hwnd, "", true, "");
    // Two messages for one call: the cached page first, then the service's answer.
    ASSERT_TRUE(Wait(wnd, MSG_MOMENTS_PAGE, 2));
    auto pages = wnd.Of(MSG_MOMENTS_PAGE);
    // Across these tests l is 1 for an older page, 2 for a refresh that leaves the list standing
    // (the cached page, or an answer with only changes) and 3 when the answer is a fresh list that
    // replaces what the window shows.
    EXPECT_EQ(pages[0].l, 2);
    // Highest id first, and without 100003, which is cached under source 1 and so is not part of
    // the feed.
    EXPECT_EQ(Ids(pages[0].moments), (std::vector<std::string>{"100002", "100001"}));
    EXPECT_EQ(pages[1].l, 3) << "fresh list";
    ASSERT_EQ(pages[1].moments.size(), 10u);
    EXPECT_EQ(pages[1].moments.front().momentId, "200013");
    EXPECT_EQ(pages[1].moments.front().content, "<sections><s type='0'>moment 200013</s></sections>");
    // Exactly the ten new rows: 100001 and 100002 went when the fresh list came in.
    EXPECT_EQ(CachedIds("").size(), 10u);
    EXPECT_EQ(CachedIds("").back(), "200004") << "the feed's cached rows were replaced";
    EXPECT_EQ(CachedIds(kPeer), (std::vector<std::string>{"100003"})) << "another list's rows stay";
    EXPECT_EQ(Store().KeyValues().GetETag("moments_query"), "1");
    // Rows were cached but no etag was stored, so an empty one is sent and the service answers
    // with the whole list.
    EXPECT_EQ(ItemText(Sent("queryrecmsg")[0], "etag"), "");

    // the same list again: its etag goes along, the list is unchanged
    moments->QueryMoments(wnd.hwnd, "200013", true, "");
    // One more page and not two: with an anchor given, a refresh posts no cached page, only the
    // answer.
    ASSERT_TRUE(Wait(wnd, MSG_MOMENTS_PAGE, 3));
    EXPECT_EQ(wnd.Of(MSG_MOMENTS_PAGE)[2].l, 2);
    EXPECT_TRUE(wnd.Of(MSG_MOMENTS_PAGE)[2].moments.empty());
    EXPECT_EQ(ItemText(Sent("queryrecmsg")[1], "etag"), "1");
    EXPECT_EQ(Sent("queryrecmsg")[1]->findChild("workline")->findAttribute("publicjid"), "");

    // one publisher's fresh list deletes only that publisher's cached rows (source 1)
    Cache("100004", 1, "u1003@z");
    moments->QueryMoments(wnd.hwnd, "", true, kPeer);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENTS_PAGE, 5));
    // Index 3 is the peer's cached page and index 4 the service's answer, following the three feed
    // pages above.
    pages = wnd.Of(MSG_MOMENTS_PAGE);
    EXPECT_EQ(Ids(pages[3].moments), (std::vector<std::string>{"100003"}));
    EXPECT_EQ(pages[4].l, 3);
    ASSERT_EQ(pages[4].moments.size(), 10u);
    EXPECT_EQ(pages[4].moments.front().momentId, "200012");
    EXPECT_EQ(pages[4].moments.front().source, 1);
    EXPECT_EQ(CachedIds(kPeer).size(), 10u);
    const auto peers = CachedIds(kPeer);
    // The old row is checked by name as well, since a count of ten alone would not show which rows
    // they are.
    EXPECT_EQ(std::count(peers.begin(), peers.end(), "100003"), 0);
    EXPECT_EQ(CachedIds("u1003@z"), (std::vector<std::string>{"100004"}));
    EXPECT_EQ(CachedIds("").size(), 10u) << "the feed stays";
    // Each publisher's list keeps its etag under its own key, the feed's key with the publisher
    // appended, so refreshing one list can't make another look up to date.
    EXPECT_EQ(Store().KeyValues().GetETag("moments_query_u1002@z"), "1");
    auto sent = Sent("queryomsg");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->findChild("workline")->findAttribute("publicjid"), kPeer);

    // the user's own list
    moments->QueryMoments(wnd.hwnd, "", true, kOwn);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENTS_PAGE, 6));
    EXPECT_EQ(Ids(wnd.Of(MSG_MOMENTS_PAGE)[5].moments), (std::vector<std::string>{"200013"}));
    ASSERT_EQ(Sent("querymmsg").size(), 1u);
    // The attribute is absent here, while the feed's request carries it with an empty value. The
    // three kinds of list also use three different opers: queryrecmsg, queryomsg and querymmsg.
    EXPECT_FALSE(Sent("querymmsg")[0]->findChild("workline")->hasAttribute("publicjid"));
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

// An older page is served from the cache only when it is full, which is ten rows. The anchor
// itself is not counted: below 100011 lie 100010 to 100001, ten rows, but below 100010 only nine.
TEST_F(MomentsHandlerTest, AFullCachedOlderPageAsksNothingAndAShortOneAsksTheService) {
    for (int i = 1; i <= 10; ++i)
        Cache(std::to_string(100000 + i), 0);
    moments->QueryMoments(wnd.hwnd, "100011", false, "");
    ASSERT_TRUE(Wait(wnd, MSG_MOMENTS_PAGE, 1));
    EXPECT_EQ(wnd.Of(MSG_MOMENTS_PAGE)[0].l, 1);
    EXPECT_EQ(wnd.Of(MSG_MOMENTS_PAGE)[0].moments.size(), 10u);
    // A request can't be waited for when none is expected. Settle sends later requests and waits
    // for their answer, so a moments query sent before them would have shown up by now.
    Settle();
    EXPECT_TRUE(Sent("queryrecmsg").empty());

    // nine below the anchor: dropped, the service is asked below it
    moments->QueryMoments(wnd.hwnd, "100010", false, "");
    ASSERT_TRUE(Wait(wnd, MSG_MOMENTS_PAGE, 2));
    ASSERT_EQ(Sent("queryrecmsg").size(), 1u);
    EXPECT_EQ(ItemText(Sent("queryrecmsg")[0], "momentid"), "100010");
    EXPECT_EQ(Sent("queryrecmsg")[0]->findChild("workline")->findChild("item")->findAttribute("opt"), "load");
    // An empty answer is still posted, which is how the window learns that there is nothing older.
    EXPECT_EQ(wnd.Of(MSG_MOMENTS_PAGE)[1].l, 1);
    EXPECT_TRUE(wnd.Of(MSG_MOMENTS_PAGE)[1].moments.empty()) << "the service has none below 100010";

    // an older page of one publisher
    moments->QueryMoments(wnd.hwnd, "200005", false, kPeer);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENTS_PAGE, 3));
    EXPECT_EQ(Ids(wnd.Of(MSG_MOMENTS_PAGE)[2].moments),
              (std::vector<std::string>{"200004", "200003", "200002", "200001"}));
    ASSERT_EQ(Sent("queryomsg").size(), 1u);
    // no anchor: nothing at all
    moments->QueryMoments(wnd.hwnd, "", false, "");
    // With nothing to wait for, Settle gives a wrongly sent request or page the time to appear
    // before the counts are compared.
    Settle();
    EXPECT_EQ(wnd.Count(MSG_MOMENTS_PAGE), 3u);
    EXPECT_EQ(Sent("queryrecmsg").size(), 1u);
}

TEST_F(MomentsHandlerTest, ADeletedMomentLeavesTheCacheAndStillReachesTheWindow) {
    moments->QueryMoments(wnd.hwnd, "", true, "");
    // A single page, because an empty cache posts no page of its own before the service's.
    ASSERT_TRUE(Wait(wnd, MSG_MOMENTS_PAGE, 1));
    ASSERT_EQ(CachedIds("").size(), 10u);
    svc.Locked([&] { svc.Directory().moments.Find("200009")->deleted = true; });
    moments->QueryMoments(wnd.hwnd, "200013", true, "");
    ASSERT_TRUE(Wait(wnd, MSG_MOMENTS_PAGE, 2));
    const auto page = wnd.Of(MSG_MOMENTS_PAGE)[1];
    // The stored etag went along, so the answer holds just what changed, and l is 2: the window
    // has to apply the entry to its list and not replace the list with it.
    EXPECT_EQ(page.l, 2);
    ASSERT_EQ(page.moments.size(), 1u);
    EXPECT_EQ(page.moments[0].momentId, "200009");
    // opt 2 marks the entry as a deletion. It has to reach the window, which may still be showing
    // the moment, even though the row is already gone from the cache.
    EXPECT_EQ(page.moments[0].opt, 2);
    EXPECT_EQ(CachedIds("").size(), 9u);
    EXPECT_EQ(Store().Moments().GetMoment("200009"), nullptr);
}

// msgIds highest first, each with the nextId it names.
void CacheMessages(std::initializer_list<std::pair<int64_t, int64_t>> chain) {
    for (const auto& [id, next] : chain) {
        CMomentsMessage m;
        m.messageId = id;
        m.nextId = next;
        m.flag = 1;
        m.momentId = "200001";
        ASSERT_TRUE(CDataMgr::GetInstance()->Moments().AddOrUpdateMomentMessage(&m));
    }
}

// Keeps the order of the list, which for messages is highest id first.
std::vector<int64_t> MessageIds(const std::vector<std::shared_ptr<CMomentsMessage>>& list) {
    std::vector<int64_t> ids;
    for (const auto& m : list)
        ids.push_back(m->messageId);
    return ids;
}

TEST_F(MomentsHandlerTest, CachedMessagesAreCutAtTheFirstBreakOfTheirChain) {
    svc.Locked([&] {
        for (int64_t id : {39, 38, 37}) {
            DirectoryData::MomentMessage m;
            m.msgId = id;
            // Links the service's three messages to each other: 39 names 38, and 38 names 37.
            m.nextId = id - 1;
            m.owner = kOwn;
            m.from = kPeer;
            m.momentId = "200001";
            m.content = "reply " + std::to_string(id);
            svc.Directory().moments.messages.push_back(m);
        }
        // They were added from 39 downwards; this leaves the service's messages in ascending order
        // of msgId before the first query is made.
        std::sort(svc.Directory().moments.messages.begin(), svc.Directory().moments.messages.end(),
                  [](const auto& a, const auto& b) { return a.msgId < b.msgId; });
    });
    CacheMessages({{50, 40}, {40, 35}, {30, 20}, {20, 0}});
    moments->QueryMomentMessages(wnd.hwnd, "", false);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_MESSAGES_PAGE, 2));
    auto pages = wnd.Of(MSG_MOMENT_MESSAGES_PAGE);
    EXPECT_EQ(pages[0].l, 0);
    // 50 names 40, which is the next cached message, so the link holds. 40 names 35 but the next
    // one is 30, so messages may be missing between them. The page ends at 40, and 30 and 20 are
    // held back although they are cached.
    EXPECT_EQ(MessageIds(pages[0].messages), (std::vector<int64_t>{50, 40}));
    ASSERT_EQ(Sent("querymsg").size(), 1u);
    // The gap is filled from below the last message that was kept.
    EXPECT_EQ(ItemText(Sent("querymsg")[0], "msgid"), "40");
    EXPECT_EQ(pages[1].l, 0);
    EXPECT_EQ(MessageIds(pages[1].messages), (std::vector<int64_t>{39, 38, 37}));
    // the service's messages are stored with the list's etag
    std::unique_ptr<std::vector<std::shared_ptr<CMomentsMessage>>> stored(
        Store().Moments().GetMomentMessages("", 20));
    // The new rows fill the gap, while 30 and 20, left out of the page above, were never removed
    // from the store.
    EXPECT_EQ(MessageIds(*stored), (std::vector<int64_t>{50, 40, 39, 38, 37, 30, 20}));
    EXPECT_EQ(Store().KeyValues().GetETag("moments_query_message"), "1");

    // a refresh sends the stored etag; an unchanged list holds nothing
    moments->QueryMomentMessages(wnd.hwnd, "50", true);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_MESSAGES_PAGE, 3));
    EXPECT_EQ(ItemText(Sent("querymsg")[1], "etag"), "1");
    // l follows the refresh argument here: 0 for the two older pages above, 1 for this one. As
    // with moments, a refresh that has an anchor posts no cached page first.
    EXPECT_EQ(wnd.Of(MSG_MOMENT_MESSAGES_PAGE)[2].l, 1);
    EXPECT_TRUE(wnd.Of(MSG_MOMENT_MESSAGES_PAGE)[2].messages.empty());
}

TEST_F(MomentsHandlerTest, TwoCachedMessagesArePostedAndTheServiceIsAskedBelowTheFirst) {
    CacheMessages({{50, 40}, {40, 35}});
    moments->QueryMomentMessages(wnd.hwnd, "", false);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_MESSAGES_PAGE, 2));
    EXPECT_EQ(MessageIds(wnd.Of(MSG_MOMENT_MESSAGES_PAGE)[0].messages), (std::vector<int64_t>{50, 40}));
    ASSERT_EQ(Sent("querymsg").size(), 1u);
    // The link from 50 to 40 holds, but two messages are too few to go by, so the service is asked
    // below the first one, 50, and not below the last. The cached two are posted all the same.
    EXPECT_EQ(ItemText(Sent("querymsg")[0], "msgid"), "50");

    // an unbroken chain of three asks nothing
    CacheMessages({{70, 60}, {60, 50}});
    moments->QueryMomentMessages(wnd.hwnd, "", false);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_MESSAGES_PAGE, 3));
    // Joined with the two stored earlier: 70 to 60, 60 to 50 and 50 to 40 all hold. The 35 named
    // by the last message has no successor in the page to be compared with, so it breaks nothing.
    EXPECT_EQ(MessageIds(wnd.Of(MSG_MOMENT_MESSAGES_PAGE)[2].messages),
              (std::vector<int64_t>{70, 60, 50, 40}));
    Settle();
    EXPECT_EQ(Sent("querymsg").size(), 1u);
}

// Runs the chain rule directly on lists, with no store or service. The function shortens the page
// in place and returns the id below which to ask, or an empty string when there is nothing to ask.
TEST(MomentMessageChainTest, ThePageIsCutAfterTheFirstMessageWhoseNextIdBreaksTheChain) {
    struct Case {
        std::vector<std::pair<int64_t, int64_t>> page;  // msgId, nextId
        std::vector<int64_t> kept;
        std::string askBelow;
    };
    // In the second case 50 names 45 but 40 follows, so only 50 is kept and asked below. In the
    // fourth, 50 names 0 and not 40, yet both stay: with fewer than three messages the links are
    // not used for cutting and the first id is returned. An empty page asks nothing.
    const Case cases[] = {
        {{{50, 40}, {40, 35}, {30, 20}, {20, 0}}, {50, 40}, "40"},
        {{{50, 45}, {40, 30}, {30, 20}}, {50}, "50"},
        {{{50, 40}, {40, 30}, {30, 20}}, {50, 40, 30}, ""},
        {{{50, 0}, {40, 0}}, {50, 40}, "50"},
        {{{7, 0}}, {7}, "7"},
        {{}, {}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<CMomentsMessage>> page;
        for (const auto& [id, next] : c.page) {
            page.push_back(std::make_shared<CMomentsMessage>());
            page.back()->messageId = id;
            page.back()->nextId = next;
        }
        EXPECT_EQ(FindMessageChainBreak(page), c.askBelow) << c.page.size();
        // Compared after the call, because the call itself cuts the page.
        EXPECT_EQ(MessageIds(page), c.kept);
    }
}

TEST_F(MomentsHandlerTest, TheDetailComesCachedFirstThenStoredFromTheService) {
    svc.Locked([&] {
        auto* m = svc.Directory().moments.Find("200003");
        // Differs from the "7" stored for the cached copy below, so that the service's detail
        // counts as newer.
        m->etag = "8";
        m->comments = {{"c1", kPeer, kOwn, "", "first", "20260101110000"},
                       {"c2", "u1003@z", "", "c1", "second", "20260101120000"}};
        m->likes = {{kOwn, 10}, {kPeer, 20}};
    });
    Cache("200003", 0, kPeer, "old");
    stMomentComment old;
    old.commentId = "cOld";
    old.momentId = "200003";
    ASSERT_TRUE(Store().Moments().AddOrUpdateMomentComment(&old));
    // The etag of one moment's detail is kept under a key that ends in the moment's id, apart from
    // the etags of the lists.
    Store().KeyValues().SetETag("69_11_0_200003", "7");
    // the threads that write the moment's comments
    sqlite3* db = Store().GetDatabase()->getHandle();
    struct Writers {
        // Takes the hook off on every way out, including an assertion that ends the test early.
        // Without this, SQLite would go on calling the hook with a pointer to an object that no
        // longer exists.
        ~Writers() { sqlite3_update_hook(db, nullptr, nullptr); }
        sqlite3* db;
        std::mutex lock;
        std::set<std::string> names;
    } writers{db, {}, {}};
    // SQLite calls the hook on the thread that makes the change, so the current thread's name
    // tells who wrote the row. It is called for other tables too, hence the check of the table's
    // name.
    sqlite3_update_hook(
        db,
        [](void* arg, int, const char*, const char* table, sqlite3_int64) {
            if (std::string(table) != "momentComment")
                return;
            char name[32] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            auto* w = static_cast<Writers*>(arg);
            // The hook runs on the writing thread while the test's own thread reads the names, so
            // both take this lock.
            std::lock_guard guard(w->lock);
            w->names.insert(name);
        },
        &writers);

    moments->QueryMomentDetail("200003", wnd.hwnd, false);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_DETAIL, 2));
    auto details = wnd.Of(MSG_MOMENT_DETAIL);
    ASSERT_TRUE(details[0].moment && details[1].moment);
    EXPECT_EQ(details[0].moment->content, "old");
    EXPECT_EQ(details[1].moment->content, "<sections><s type='0'>moment 200003</s></sections>");
    // The user's own address is among the likes the service holds, and that is what sets this.
    EXPECT_EQ(details[1].moment->myLike, 1);
    ASSERT_TRUE(details[1].moment->comments);
    EXPECT_EQ(details[1].moment->comments->size(), 2u);
    ASSERT_EQ(Sent("qrywmsg").size(), 1u);
    EXPECT_EQ(ItemText(Sent("qrywmsg")[0], "etag"), "7");
    EXPECT_EQ(ItemText(Sent("qrywmsg")[0], "momentid"), "200003");

    // The store hands over a raw pointer that the caller must delete, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<std::vector<stMomentComment>> comments(
        Store().Moments().GetMomentComments("200003", 0, 10));
    ASSERT_TRUE(comments);
    std::vector<std::string> ids;
    for (const auto& c : *comments)
        ids.push_back(c.commentId);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"c1", "c2"})) << "the cached comments were replaced";
    // The queries that follow are not part of the thread check, so watching ends here, before the
    // names are examined.
    sqlite3_update_hook(db, nullptr, nullptr);
    {
        std::lock_guard guard(writers.lock);
        // The set holds distinct names, so a size of one means that every comment write came from
        // threads of one name. The next check tests the start of the name: something like
        // "WorkThread2" passes, the name of the test's own thread does not.
        ASSERT_EQ(writers.names.size(), 1u);
        EXPECT_EQ(writers.names.begin()->rfind("WorkThread", 0), 0u) << *writers.names.begin();
    }
    std::unique_ptr<stMomentLike> likes(Store().Moments().GetMomentLikes("200003"));
    ASSERT_TRUE(likes);
    EXPECT_EQ(likes->likes.size(), 2u);
    EXPECT_EQ(Store().KeyValues().GetETag("69_11_0_200003"), "8");
    EXPECT_EQ(Store().Moments().GetMoment("200003")->commentCount, 2) << "a cached moment follows the counts";

    // the service's copy only
    moments->QueryMomentDetail("200003", wnd.hwnd, true);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_DETAIL, 3));
    ASSERT_EQ(Sent("qrywmsg").size(), 2u);
    // The etag stored with the first answer, no longer the old "7".
    EXPECT_EQ(ItemText(Sent("qrywmsg")[1], "etag"), "8");
    // Without this the check could run too early to notice a second message, such as the cached
    // copy that this call must not post.
    Settle();
    EXPECT_EQ(wnd.Count(MSG_MOMENT_DETAIL), 3u);

    // a moment the service no longer has: no moment, nothing posted
    moments->QueryMomentDetail("299999", wnd.hwnd, false);
    // No message will come, so the test waits until the service has the request; Settle then lets
    // the answer be handled before the count is compared.
    ASSERT_TRUE(svc.WaitFor([&] { return Sent("qrywmsg").size() == 3; }, std::chrono::seconds(5)));
    Settle();
    EXPECT_EQ(wnd.Count(MSG_MOMENT_DETAIL), 3u);
}

TEST_F(MomentsHandlerTest, EachRequestPostsItsResultWithTheServicesValuesAndCodes) {
    stMomentPublish publish;
    publish.text = "new one";
    publish.receivers.push_back({"0", "", "42"});
    moments->SendMomentIq(publish, wnd.hwnd);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_PUBLISH_RESULT, 1));
    // The publish result reports success in w, unlike the comment, like and delete results, which
    // use l.
    EXPECT_EQ(wnd.Of(MSG_MOMENT_PUBLISH_RESULT)[0].w, 1u);
    // Applies to the next request only: the comment sent after the refused publish succeeds again.
    svc.Locked([&] { svc.Directory().moments.nextError = "0000500"; });
    moments->SendMomentIq(publish, wnd.hwnd);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_PUBLISH_RESULT, 2));
    EXPECT_EQ(wnd.Of(MSG_MOMENT_PUBLISH_RESULT)[1].w, 0u);

    stMomentComment comment;
    comment.momentId = "200002";
    comment.content = "well said";
    moments->SendComment(comment, wnd.hwnd);
    comment.momentId = "299999";
    moments->SendComment(comment, wnd.hwnd);
    // Both requests are sent before either answer is awaited. The results are then read in the
    // order of the requests.
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_COMMENT_RESULT, 2));
    auto results = wnd.Of(MSG_MOMENT_COMMENT_RESULT);
    EXPECT_EQ(results[0].l, 1);
    EXPECT_EQ(results[0].text, "");
    EXPECT_EQ(results[1].l, 0);
    // On failure the text is the service's error code, here for a moment it doesn't have; on
    // success it is empty.
    EXPECT_EQ(results[1].text, "0000409");

    moments->QueryComments("200002", "", wnd.hwnd);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_COMMENTS, 1));
    const auto listed = wnd.Of(MSG_MOMENT_COMMENTS)[0].comments;
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].content, "well said");
    EXPECT_EQ(listed[0].momentId, "200002");
    // Filled in on the way: the comment that was sent named no author.
    EXPECT_EQ(listed[0].commentJid, kOwn);

    moments->DeleteComment("200002", listed[0].commentId, wnd.hwnd);
    moments->DeleteComment("200002", listed[0].commentId, wnd.hwnd);
    moments->DeleteComment("200002", "", wnd.hwnd);  // sends nothing
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_COMMENT_DELETED, 2));
    results = wnd.Of(MSG_MOMENT_COMMENT_DELETED);
    EXPECT_EQ(results[0].l, 1);
    EXPECT_EQ(results[1].l, 0);
    // The same comment deleted a second time is refused with the code for something that is no
    // longer there.
    EXPECT_EQ(results[1].text, "0000409");
    EXPECT_EQ(ItemText(Sent("delcomment")[0], "commentid"), listed[0].commentId);

    moments->SetLike("200002", true, wnd.hwnd);
    moments->SetLike("200002", false, wnd.hwnd);
    moments->SetLike("299999", true, wnd.hwnd);
    moments->SetLike("", true, wnd.hwnd);  // sends nothing
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_LIKE_RESULT, 3));
    results = wnd.Of(MSG_MOMENT_LIKE_RESULT);
    EXPECT_EQ(results[0].l, 1);
    EXPECT_EQ(results[1].l, 1);
    EXPECT_EQ(results[2].l, 0);
    EXPECT_EQ(results[2].text, "0000409");
    // The request names who likes the moment, taken from the account and not from the caller.
    EXPECT_EQ(ItemText(Sent("publike")[0], "likejid"), kOwn);
    EXPECT_EQ(Sent("dellike").size(), 1u);

    svc.Locked([&] { svc.Directory().moments.unread[kOwn] = {3, 4}; });
    moments->QueryUnreadMessages(wnd.hwnd);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENTS_UNREAD_COUNTS, 1));
    // The pair {3, 4} arrives split: the first count in w, the second in l.
    EXPECT_EQ(wnd.Of(MSG_MOMENTS_UNREAD_COUNTS)[0].w, 3u);
    EXPECT_EQ(wnd.Of(MSG_MOMENTS_UNREAD_COUNTS)[0].l, 4);
    // without a window: every enabled window hears the counts
    moments->QueryUnreadMessages(nullptr);
    // The earlier query named a window and did not reach the main one, so this is the first count
    // it hears.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_MOMENTS_UNREAD_COUNTS) == 1; }));
    EXPECT_EQ(main.Of(MSG_MOMENTS_UNREAD_COUNTS)[0].w, 3u);
    Settle();  // the read mark posts nothing
    // One from the query that named this window and one from Settle. The read mark adds none, and
    // neither does the query without a window.
    EXPECT_EQ(wnd.Count(MSG_MOMENTS_UNREAD_COUNTS), 2u);
    EXPECT_EQ(Sent("readmsg").size(), 1u);
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

TEST_F(MomentsHandlerTest, ADeletedMomentLeavesTheCacheOnAResultOrAGoneCodeOnly) {
    Cache("200004", 0);
    Cache("200005", 0);
    Cache("200006", 0);
    moments->DeleteMoment("200004", wnd.hwnd);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_DELETED, 1));
    moments->DeleteMoment("200004", wnd.hwnd);  // already gone: "0000409"
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_DELETED, 2));
    // Cached again after the service has already reported it gone, so the row is expected to
    // outlast the deletions that follow.
    Cache("200004", 0);
    // A code other than the gone one tells nothing about whether the moment still exists, so the
    // cached row has to stay.
    svc.Locked([&] { svc.Directory().moments.nextError = "0000500"; });
    moments->DeleteMoment("200005", wnd.hwnd);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_DELETED, 3));
    // Deleted at the service behind the client's back. The request fails, but its code says that
    // the moment is gone, so the cached row goes as well.
    svc.Locked([&] { svc.Directory().moments.Find("200006")->deleted = true; });
    moments->DeleteMoment("200006", wnd.hwnd);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_DELETED, 4));

    const auto results = wnd.Of(MSG_MOMENT_DELETED);
    const std::pair<std::string, LPARAM> expected[] = {
        {"200004", 1}, {"200004", 0}, {"200005", 0}, {"200006", 0}};
    for (size_t i = 0; i < 4; ++i) {
        // The text is the moment's id on success and on failure alike; unlike the comment and like
        // results, this message carries no error code.
        EXPECT_EQ(results[i].text, expected[i].first) << i;
        EXPECT_EQ(results[i].l, expected[i].second) << i;
    }
    EXPECT_NE(Store().Moments().GetMoment("200004"), nullptr) << "cached again after its deletion";
    EXPECT_NE(Store().Moments().GetMoment("200005"), nullptr) << "another error keeps it";
    EXPECT_EQ(Store().Moments().GetMoment("200006"), nullptr) << "gone at the service";
}

TEST_F(MomentsHandlerTest, RepliesAndPushesOfAnotherSenderChangeNothingAndPostNothing) {
    // A recognisable value, so that any write of the etag by a reply from another sender would
    // show.
    Store().KeyValues().SetETag("moments_query", "keep");
    Cache("100001", 0);
    const std::string forged =
        "<iq type='result' id='{id}' from='workline.evil' to='{from}'>"
        "<workline xmlns='workline.solvar' oper='queryrecmsg'><item opt='new'><moments etag='x'>"
        "<moment><momentid>666</momentid></moment></moments></item></workline></iq>";
    // Queued before the query, since it takes the place of the service's answer to the next
    // request. The reply is meant to fit that request in everything but its sender.
    svc.QueueAnswer("workline", "workline.solvar", forged);
    // The anchor keeps the cached page from being posted, so any page that reaches the window
    // could only have come from the reply.
    moments->QueryMoments(wnd.hwnd, "100001", true, "");
    const std::string forgedMessages =
        "<iq type='result' id='{id}' from='u1002@z/pc_win' to='{from}'>"
        "<workline xmlns='workline.solvar' oper='querymsg'><item opt='refresh'><msgs etag='x'>"
        "<msg><msgId>99</msgId><flag>1</flag></msg></msgs></item></workline></iq>";
    svc.QueueAnswer("workline", "workline.solvar", forgedMessages);
    moments->QueryMomentMessages(wnd.hwnd, "5", true);
    ASSERT_TRUE(svc.WaitFor([&] { return Sent("querymsg").size() == 1; }, std::chrono::seconds(5)));
    svc.Push(kOwn, MomentsUnreadPush(kOwn, 7, 8, "evil"));
    // a push from the service whose payload carries no counts
    svc.Push(kOwn,
             "<iq type='set' id='p1' from='workline.z' to='" + std::string(kOwn) +
                 "'><workline xmlns='workline.solvar' oper='delwmsg'><item><momentid>1</momentid></item>"
                 "</workline></iq>");
    // Sent last, as a marker: once its counts have arrived, the two pushes before it have had
    // their turn and posted nothing.
    svc.Push(kOwn, MomentsUnreadPush(kOwn, 3, 4));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_MOMENTS_UNREAD_COUNTS) == 1; }));
    Settle();
    // 3 and 4 belong to the service's own push; 7 and 8 would mean that the other sender's had
    // been taken.
    EXPECT_EQ(main.Of(MSG_MOMENTS_UNREAD_COUNTS)[0].w, 3u);
    EXPECT_EQ(main.Of(MSG_MOMENTS_UNREAD_COUNTS)[0].l, 4);
    EXPECT_EQ(main.Count(MSG_MOMENTS_UNREAD_COUNTS), 1u);
    EXPECT_EQ(wnd.Count(MSG_MOMENTS_PAGE), 0u);
    EXPECT_EQ(wnd.Count(MSG_MOMENT_MESSAGES_PAGE), 0u);
    EXPECT_EQ(Store().KeyValues().GetETag("moments_query"), "keep");
    EXPECT_EQ(CachedIds(""), (std::vector<std::string>{"100001"}));
    EXPECT_EQ(Store().Moments().GetMomentMessages("", 20)->size(), 0u);
    EXPECT_EQ(Store().KeyValues().GetETag("moments_query_message"), "");
}

TEST_F(MomentsHandlerTest, AWriteFailingAmongTheRowsLeavesTheOldEtag) {
    Store().KeyValues().SetETag("moments_query", "old");
    sqlite3* db = Store().GetDatabase()->getHandle();
    vt::test::Rows(db,
                   "create trigger refuse before insert on moments when new.momentid = '200009' "
                   "begin select raise(abort, 'refused'); end");
    // Shows that the trigger really exists. Otherwise a mistake in its text would leave the test
    // running without any failing write.
    ASSERT_EQ(vt::test::Rows(db, "select name from sqlite_master where name = 'refuse'").size(), 1u);
    moments->QueryMoments(wnd.hwnd, "", true, "");
    ASSERT_TRUE(Wait(wnd, MSG_MOMENTS_PAGE, 1));
    EXPECT_EQ(wnd.Of(MSG_MOMENTS_PAGE)[0].moments.size(), 10u) << "the window gets the list all the same";
    // With the new etag stored, the next refresh would be told that nothing changed and 200009
    // would stay missing from the cache. The old etag makes the service send the list again.
    EXPECT_EQ(Store().KeyValues().GetETag("moments_query"), "old");
    EXPECT_EQ(Store().Moments().GetMoment("200009"), nullptr);
    // One refused row does not undo the others or stop them from being written.
    EXPECT_NE(Store().Moments().GetMoment("200010"), nullptr);

    vt::test::Rows(db, "drop trigger refuse");
    moments->QueryMoments(wnd.hwnd, "", true, "");
    // Two more pages this time, the nine rows cached by the first attempt and then the service's
    // list. All rows can now be written, so the new etag is stored.
    ASSERT_TRUE(Wait(wnd, MSG_MOMENTS_PAGE, 3));
    EXPECT_EQ(Store().KeyValues().GetETag("moments_query"), "1");
}

// The windows reach the handler through the moments service of the core's bundle.
TEST_F(MomentsHandlerTest, TheMomentsServiceHandsEveryRequestToTheHandler) {
    // Wraps the same core, so the calls below end in the handler that the other tests use
    // directly, and the same window messages come back.
    CCoreServices services(*core);
    IMomentsService* service = services.Bundle().moments;
    ASSERT_TRUE(service);
    Cache("100001", 0);
    service->QueryMoments(wnd.hwnd, "", true, "");
    ASSERT_TRUE(Wait(wnd, MSG_MOMENTS_PAGE, 2));
    EXPECT_EQ(Ids(wnd.Of(MSG_MOMENTS_PAGE)[0].moments), (std::vector<std::string>{"100001"}));
    EXPECT_EQ(wnd.Of(MSG_MOMENTS_PAGE)[1].l, 3);

    service->QueryMomentDetail("200005", wnd.hwnd, false);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_DETAIL, 2)) << "cached by the page, then the service's";
    // Not among the ten moments of the first page, and asked for from the service only, so exactly
    // one more detail is awaited.
    service->QueryMomentDetail("200002", wnd.hwnd, true);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_DETAIL, 3));
    stMomentComment comment;
    comment.momentId = "200002";
    comment.content = "hi";
    service->SendComment(comment, wnd.hwnd);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_COMMENT_RESULT, 1));
    service->QueryComments("200002", "", wnd.hwnd);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_COMMENTS, 1));
    // Needs the comment sent and listed above, because its id comes from the service. at() throws
    // on an empty list instead of reading past its end.
    service->DeleteComment("200002", wnd.Of(MSG_MOMENT_COMMENTS)[0].comments.at(0).commentId, wnd.hwnd);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_COMMENT_DELETED, 1));
    service->SetLike("200002", true, wnd.hwnd);
    service->SetLike("200002", false, wnd.hwnd);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_LIKE_RESULT, 2));
    // After the comment and like calls, which need 200002 to be still there.
    service->DeleteMoment("200002", wnd.hwnd);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_DELETED, 1));
    service->SendMomentIq(stMomentPublish(), wnd.hwnd);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_PUBLISH_RESULT, 1));
    service->QueryMomentMessages(wnd.hwnd, "", true);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENT_MESSAGES_PAGE, 1));
    service->SetMessagesRead(wnd.hwnd);
    service->QueryUnreadMessages(wnd.hwnd);
    ASSERT_TRUE(Wait(wnd, MSG_MOMENTS_UNREAD_COUNTS, 1));
    // One oper for each kind of request made above, so a method that did not pass its call on
    // shows up by name.
    for (const char* oper :
         {"queryrecmsg", "qrywmsg", "publishcomment", "qrycomment", "delcomment", "publike", "dellike",
          "delwmsg", "pubwmsg", "querymsg", "readmsg", "querymsgunread"})
        EXPECT_FALSE(Sent(oper).empty()) << oper;
    for (UINT msg : {MSG_MOMENT_COMMENT_RESULT, MSG_MOMENT_COMMENT_DELETED, MSG_MOMENT_DELETED})
        EXPECT_EQ(wnd.Of(msg)[0].l, 1) << msg;
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

// One test: the run log is opened once per process, in this test's folder.
TEST_F(MomentsHandlerTest, AReplyForAClosedWindowIsFreedAndLogged) {
    // Has to be in force before the query and until the answer has been handled, so it is put back
    // only after Settle.
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_DEBUG);
    {
        // Lives only in this block, so the window is already gone when the test begins to wait for
        // the request.
        MomentsWnd closed;
        moments->QueryMoments(closed.hwnd, "", true, "");
    }
    ASSERT_TRUE(svc.WaitFor([&] { return Sent("queryrecmsg").size() == 1; }, std::chrono::seconds(5)));
    // Runs on the fixture's window, which is still open, and so shows that the answer for the
    // closed one has been dealt with.
    Settle();
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_INFO);
    EXPECT_EQ(CachedIds("").size(), 10u) << "stored all the same";
    const std::string log = vt::test::ReadFile(CLogFile::GetInstance()->GetPath());
    EXPECT_NE(log.find("calledWnd = "), std::string::npos) << log;
}

}  // namespace
