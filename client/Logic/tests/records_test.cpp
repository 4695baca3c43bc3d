/*
 * Checks how the client's records are built from XML and turned into display text, and how the
 * organisation cache answers and behaves under threads. Most tests feed a small literal element or
 * a hand-filled record to one function and compare the fields or the text that comes out. The
 * preview tests also need a COrgCache, since names of senders and mentions are looked up there by
 * the number in front of the JID's "@". Expected times are worked out with mktime in the local
 * zone, so that test pins the zone first.
 */
#include <gtest/gtest.h>

#include <gloox/jid.h>
#include <gloox/parser.h>
#include <gloox/tag.h>

#include <thread>

#include "Common/IClientCore.h"
#include "Logic/HistoryMessage.h"
#include "Logic/MessageTexts.h"
#include "Logic/MomentXml.h"
#include "Logic/NoticeXml.h"
#include "Logic/OrgCache.h"
#include "Logic/PhoneContactParser.h"
#include "Records/Jid.h"
#include "testing/TempEnv.h"
#include "testing/XmlTree.h"

namespace {

using vt::test::ParseXml;

// The records' JIDs split prepared texts as gloox does.
TEST(JidTest, AgreesWithGlooxForPreparedTexts) {
    // The list covers a JID without a user, one without a resource, resources that hold a slash or
    // a space, and the empty text.
    for (const char* text :
         {"a@z/pc_win", "10001@z", "sec.z", "relnotice.z", "room1@group.z/nick/x", "u1001@z/pc win", ""}) {
        SCOPED_TRACE(text);
        gloox::JID theirs(text);
        CJid ours(text);
        EXPECT_EQ(ours.bare(), theirs.bare());
        EXPECT_EQ(ours.full(), theirs.full());
        EXPECT_EQ(ours.username(), theirs.username());
        EXPECT_EQ(ours.resource(), theirs.resource());
    }
}

TEST(MessageRecordsTest, FileStatusTexts) {
    CMessageStruct m;
    m.contentType = ContentType::File;
    for (auto [state, text] :
         {std::pair{3, "离线文件发送成功"}, {14, ""}, {16, ""}, {1, "接收失败"}, {13, "未下载"}}) {
        // Only the state changes between rounds. An empty text is the expected result for states
        // 14 and 16, not a missing case.
        m.state = static_cast<MessageState>(state);
        EXPECT_EQ(FileStatusText(nullptr, m), text) << state;
    }
}

TEST(MessageRecordsTest, SessionPreviews) {
    COrgCache cache;
    auto member = std::make_shared<stMemberSummary>();
    // The profile id is what ties the member to the sender 7@z/pc below.
    member->profileid = 7;
    member->name = "王五";
    cache.AddMember(member);

    CSessionStruct s;
    s.sender = CJid("7@z/pc");
    s.msgType = ConversationKind::GroupChat;
    s.contentType = ContentType::Announcement;
    s.content = "<a><content>公告</content></a>";
    // An announcement shows its content alone, without the sender's name, even in a group chat.
    EXPECT_EQ(SessionPreviewText(s, cache), "公告");
    s.contentType = ContentType::Text;
    s.content = "<sections><s type=\"0\">hi</s></sections>";
    // An ordinary group message gets the sender's name in front; the same content in a one-to-one
    // chat, checked next, does not.
    EXPECT_EQ(SessionPreviewText(s, cache), "王五：hi");
    s.msgType = ConversationKind::Chat;
    EXPECT_EQ(SessionPreviewText(s, cache), "hi");
    s.conversation = CJid("relnotice.z");
    s.content = "<raw>";
    // In the relnotice.z conversation the content is shown unparsed and the name comes back,
    // although the kind is still Chat.
    EXPECT_EQ(SessionPreviewText(s, cache), "王五：<raw>");
    s.sender = CJid("8@z");
    // Nobody with id 8 is in the cache, so the default display name stands in.
    EXPECT_EQ(SessionPreviewText(s, cache), std::string(COrgCache::kDefaultDisplayName) + "：<raw>");

    s.draft = "<sms><content>x</content></sms>";
    EXPECT_EQ(DraftPreviewText(s, cache), "<c #50d2b4>[短信]</c>x");
    // the sender's text is shown as it is, not as markup
    s.draft = "<sms><content>{x 2147483647}&lt;c #ff0000&gt;{{</content></sms>";
    // The preview is itself markup, so each "{" and "<" of the text is doubled to be shown
    // literally: "{x" becomes "{{x", "&lt;c" is first unescaped and then becomes "<<c", and "{{"
    // becomes four braces. The closing "}" and ">" stay single.
    EXPECT_EQ(DraftPreviewText(s, cache), "<c #50d2b4>[短信]</c>{{x 2147483647}<<c #ff0000>{{{{");
    s.draft = "<sections><s type=\"1\">p</s></sections>";
    EXPECT_EQ(DraftPreviewText(s, cache), "[图片]");
    // a mention's name in a preview is the cache's
    s.content = "<sections><s type=\"2\">7@z</s><s type=\"2\">all@z</s></sections>";
    // The conversation must change back from relnotice.z, or the sections would be shown as raw
    // text.
    s.conversation = CJid("7@z");
    s.msgType = ConversationKind::Chat;
    EXPECT_EQ(SessionPreviewText(s, cache), "@王五@全体成员");
    cache.Clear();
}

// A section ends at max and reaches back count entries, so it starts at max - count + 1. For 3 and
// 10 that is -6, which is raised to 0. A count of -1 or 50 is taken as 20, giving 100 - 20 + 1 =
// 81. A max of 0 adds no section, and a count of 0 gives the empty range [10,9]. The last case
// needs 64-bit numbers.
TEST(MessageRecordsTest, HistorySections) {
    struct Case {
        int64_t max;
        int count;
        std::string text;
    } const cases[] = {{0, 5, ""},
                       {3, 10, "[0,3]"},
                       {100, -1, "[81,100]"},
                       {100, 50, "[81,100]"},
                       {9, 1, "[9,9]"},
                       {9, 0, "[10,9]"},
                       {5000000000LL, 2, "[4999999999,5000000000]"}};
    for (const auto& c : cases) {
        CHistoryMessage h("a@z");
        h.AddSection(c.max, c.count);
        EXPECT_EQ(h.GetSequencesText(), c.text) << c.max << "/" << c.count;
    }
    // Sections pile up in the order they were added, joined by commas; they are not sorted.
    CHistoryMessage h("a@z");
    h.AddSection(20, 10);
    h.AddSection(5, 1);
    EXPECT_EQ(h.GetSequencesText(), "[11,20],[5,5]");
    EXPECT_EQ(h.GetRole(), "all");
}

TEST(MessageRecordsTest, MomentsMessageAndNotice) {
    vt::test::TempEnv env;  // pins TZ
    // The detail's CDATA marks are escaped, so they arrive as plain text and the reader has to
    // strip them itself. The msgId doesn't fit in 32 bits, and the unknown element must be passed
    // over.
    auto tag = ParseXml(
        "<msg><momentId>m1</momentId><msgId>9000000000</msgId><nextId>3</nextId>"
        "<fromjid>a@z/pc</fromjid><type>2</type><detail>&lt;![CDATA[d]]&gt;</detail>"
        "<time>20200102030405</time><flag>1</flag><unknown>x</unknown></msg>");
    CMomentsMessage m = ReadMomentsMessage(tag.get());
    EXPECT_EQ(m.momentId, "m1");
    EXPECT_EQ(m.messageId, 9000000000LL);
    EXPECT_EQ(m.nextId, 3);
    EXPECT_EQ(m.from.bare(), "a@z");
    EXPECT_EQ(m.detail, "d");
    EXPECT_EQ(m.flag, 1);
    struct tm t = {};
    // The year counts from 1900 and the month from 0, so this is 2020-01-02 03:04:05. The -1
    // leaves daylight saving to mktime. The notice below carries the same moment in another format
    // and is compared with the same value.
    t.tm_year = 120, t.tm_mon = 0, t.tm_mday = 2, t.tm_hour = 3, t.tm_min = 4, t.tm_sec = 5, t.tm_isdst = -1;
    EXPECT_EQ(m.time, static_cast<int64_t>(mktime(&t)));
    // An element not named msg is not read at all, so its msgId doesn't get through.
    auto other = ParseXml("<note><msgId>5</msgId></note>");
    EXPECT_EQ(ReadMomentsMessage(other.get()).messageId, 0);

    // The sequence and the date stand in the message's form, outside the notice element, so the
    // reader is given the whole message.
    auto msg = ParseXml(
        "<message><x xmlns=\"jabber:x:data\"><field var=\"date\"><value>2020-01-02 03:04:05</value>"
        "</field><field var=\"sequence\"><value>77</value></field></x><relnotice>"
        "<notice id=\"n1\" from=\"u1\" status=\"2\"><subject>S</subject></notice></relnotice></message>");
    stReliableNotice n;
    ReadReliableNotice(msg.get(), n);
    EXPECT_EQ(n.id, "n1");
    EXPECT_EQ(n.sequence, 77);
    EXPECT_EQ(n.datetime, static_cast<int32_t>(mktime(&t)));
    EXPECT_EQ(n.subject, "S");
    EXPECT_EQ(n.details, "");
    EXPECT_EQ(n.status, 2);
    // Neither the state nor the receive time is in the XML; the reader sets them. The status of 2
    // is a separate field, taken from the attribute.
    EXPECT_EQ(n.state, 3);
    EXPECT_GT(n.recvtime, 0);
}

TEST(MomentRecordsTest, ContentWritingAndReading) {
    stMomentContent c;
    // The type 2 file is added before the type 1 file, yet the output must list type 1 first and
    // the rich text last. The size is larger than 32 bits can hold.
    c.Files(2).push_back({"doc.pdf", 3000000000LL, "http://f/doc"});
    c.Files(1).push_back({"p.png", 10, "http://f/p"});
    c.richText = std::make_shared<stMomentRichText>();
    c.richText->title = "T";
    std::unique_ptr<gloox::Tag> content(MomentContentTag(c));
    EXPECT_EQ(content->name(), "content");
    // The sections travel as escaped text inside the content element, so they are parsed a second
    // time here.
    auto sections = ParseXml(content->cdata());
    ASSERT_TRUE(sections);
    auto children = sections->children();
    ASSERT_EQ(children.size(), 3u);
    auto it = children.begin();
    EXPECT_EQ((*it++)->findAttribute("type"), "1");
    EXPECT_EQ((*it)->findAttribute("fileSize"), "3000000000");
    ++it;
    EXPECT_EQ((*it)->children().size(), 6u);  // no roomJid

    stMomentContent back = ReadMomentContent(content->cdata());
    EXPECT_EQ(back.files[2].at(0).fileSize, 3000000000LL);
    EXPECT_EQ(back.files[1].at(0).url, "http://f/p");
    EXPECT_EQ(back.richText->title, "T");
    stMomentContent plain = ReadMomentContent("a few words");
    EXPECT_EQ(plain.text, "a few words");
    // Sections with the unknown types 7 and -1 are dropped without making an entry in files, and
    // the text section after them is still read.
    stMomentContent odd =
        ReadMomentContent("<sections><s type=\"7\">x</s><s type=\"-1\">y</s><s type=\"0\">t</s></sections>");
    EXPECT_EQ(odd.text, "t");
    EXPECT_TRUE(odd.files.empty());
}

TEST(MomentRecordsTest, MomentElement) {
    // A deletion carries neither comments nor likes. Their absence reads as -1 and a null list,
    // which keeps "not told" apart from a count of 0.
    auto del = ParseXml("<moment opt=\"delete\"><momentid>5</momentid><etag>e</etag></moment>");
    stMoment d = ReadMoment(del.get(), 1);
    EXPECT_EQ(d.opt, 2);
    EXPECT_EQ(d.momentId, "5");
    EXPECT_EQ(d.commentCount, -1);
    EXPECT_EQ(d.myLike, -1);
    EXPECT_FALSE(d.comments);
    EXPECT_EQ(d.source, 1);

    // The newer comment and the like with the higher etag come first in the XML, so the checks
    // below show that both lists are sorted in ascending order. The comment count is the size
    // attribute, 5, not the two comments listed.
    auto full = ParseXml(
        "<moment><momentid>6</momentid><comments size=\"5\">"
        "<comment><commentid>c2</commentid><createtime>20200102000000</createtime>"
        "<content>&lt;![CDATA[abc]]&gt;</content></comment>"
        "<comment opt=\"delete\"><commentid>c1</commentid><createtime>20200101000000</createtime>"
        "<content>x&lt;![CDATA[abc]]&gt;</content></comment></comments>"
        "<likes size=\"2\" mylike=\"1\"><like etag=\"20\">b@z</like><like etag=\"10\">a@z</like></likes>"
        "</moment>");
    stMoment m = ReadMoment(full.get(), 0);
    EXPECT_EQ(m.commentCount, 5);
    ASSERT_EQ(m.comments->size(), 2u);
    EXPECT_EQ((*m.comments)[0].commentId, "c1");
    EXPECT_EQ((*m.comments)[0].op, -1);
    // CDATA marks are stripped only when they enclose the whole text. Here an x stands before
    // them, so they stay.
    EXPECT_EQ((*m.comments)[0].content, "x<![CDATA[abc]]>");
    EXPECT_EQ((*m.comments)[1].content, "abc");
    EXPECT_EQ((*m.comments)[1].momentId, "6");
    ASSERT_EQ(m.likes->likes.size(), 2u);
    EXPECT_EQ(m.likes->likes[0].jid, "a@z");
    EXPECT_EQ(m.myLike, 1);
}

TEST(OrgCacheTest, LookupsAndDerivedNames) {
    COrgCache cache;
    int asked = 0;
    cache.SetMemberMissHandler([&](const std::string&) { ++asked; });
    EXPECT_FALSE(cache.FindMember(""));
    EXPECT_FALSE(cache.FindMember("5"));
    EXPECT_EQ(asked, 0);  // before the member list is loaded
    cache.SetMembersLoaded(true);
    cache.FindMember("5");
    cache.FindMember("5");
    // Once the members are loaded, a miss asks for the member, but a second miss for the same id
    // doesn't ask again.
    EXPECT_EQ(asked, 1);
    std::string avatar;
    EXPECT_EQ(cache.GetMemberNameAndAvatar("sec.z", &avatar, false), "Veltis小助手");
    EXPECT_EQ(avatar, "file='icon_sec.png'");
    EXPECT_TRUE(cache.CanAtAllInRoom("never@muc"));

    auto org = [](int64_t id, int type) {
        auto o = std::make_shared<stOrganization>();
        o->orgid = id;
        o->typeId = type;
        o->name = "org" + std::to_string(id);
        return o;
    };
    auto membership = [](int64_t org, int64_t profile, std::string name, std::string identity = "") {
        auto m = std::make_shared<stMemberOrg>();
        m->orgid = org;
        m->profileid = profile;
        m->name = std::move(name);
        m->identityname = std::move(identity);
        return m;
    };
    // Organisation 30 has type 1 and organisation 4 has type 3. Number 99 is among the own
    // memberships but is not added as an organisation, and 77 is neither, which sets up the empty
    // results below.
    cache.AddOrganization(org(30, 1));
    cache.AddOrganization(org(4, 3));
    cache.SetOwnMemberships({membership(30, 1, ""), membership(4, 1, ""), membership(99, 1, "")});
    cache.SetMemberships({membership(30, 2, "小明"), membership(4, 2, "Ming"), membership(30, 3, "小红"),
                          membership(30, 4, "王老师", "老师"), membership(77, 5, "outside")});
    cache.BuildOrgDisplayNames();
    EXPECT_EQ(cache.GetOrgDisplayName("2"), "");  // two memberships
    // Member 3 has a single membership, in a shared organisation and without an identity name, and
    // so gets a display name. Member 4 differs by the identity name and gets none.
    EXPECT_EQ(cache.GetOrgDisplayName("3"), "小红");
    EXPECT_EQ(cache.GetOrgDisplayName("4"), "");
    EXPECT_EQ(cache.GetOrgDisplayName("5"), "");
    std::vector<std::pair<std::string, std::string>> ids;
    cache.CollectOrgIds(ids);
    // Of the three own memberships, 30 is left out, 4 comes with its name, and 99 comes with an
    // empty name because the cache has no organisation for it.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], (std::pair<std::string, std::string>{"org4", "4"}));
    EXPECT_EQ(ids[1], (std::pair<std::string, std::string>{"", "99"}));
    // The handler refers to the local counter, which is destroyed before the cache, so it is taken
    // out first.
    cache.SetMemberMissHandler(nullptr);
    cache.Clear();
}

// The own memberships with what they enable last until the sign-out empties the cache.
TEST(OrgCacheTest, OwnMembershipsCallsAndNoticesLastUntilTheSignOut) {
    COrgCache cache;
    auto membership = std::make_shared<stMemberOrg>();
    membership->orgid = 7001;
    cache.SetOwnMemberships({membership});
    cache.SetOwnCallEnabled(true);
    cache.SetNoticeOrgIds({"7001"});
    ASSERT_EQ(cache.GetOwnMemberships().size(), 1u);
    EXPECT_EQ(cache.GetOwnMemberships()[0]->orgid, 7001);
    EXPECT_TRUE(cache.IsOwnCallEnabled());
    EXPECT_EQ(cache.GetNoticeOrgIds(), std::vector<std::string>{"7001"});
    // One call must reset all three values that were set separately above.
    cache.Clear();
    EXPECT_TRUE(cache.GetOwnMemberships().empty());
    EXPECT_FALSE(cache.IsOwnCallEnabled());
    EXPECT_TRUE(cache.GetNoticeOrgIds().empty());
}

TEST(OrgCacheTest, ThreadsReadAndWriteTogether) {
    COrgCache cache;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &cache] {
            for (int i = 0; i < 500; ++i) {
                auto m = std::make_shared<stMemberSummary>();
                // Each thread writes a range of its own, such as 1000 to 1499 for thread 1. The
                // lookup below asks for 0 to 499, so the other threads read what thread 0 is
                // adding.
                m->profileid = t * 1000 + i;
                m->name = "n";
                cache.AddMember(m);
                cache.FindMember(std::to_string(i));
                auto s = std::make_shared<stServiceInfo>();
                // Only ten ids exist across all threads, so services are added again and again
                // while others clear them. How many remain at the end depends on timing, hence the
                // upper bound of 10 below.
                s->serviceID = std::to_string(i % 10);
                cache.AddService(s);
                cache.GetSessionCacheInfo("a@z")->maxsequence += 1;
                if (i % 100 == 0)
                    cache.ClearServices();
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_LE(cache.GetServices().size(), 10u);
    // Four threads with 500 rounds each make 2000; a lost increment or a second info object for
    // the same JID would leave less.
    EXPECT_EQ(cache.GetSessionCacheInfo("a@z")->maxsequence, 2000);
    cache.Clear();
    EXPECT_EQ(cache.GetSessionCacheInfo("a@z")->maxsequence, 2000);  // kept across Clear
}

TEST(PhoneContactParserTest, Card) {
    CPhoneContactParser p(
        "<card><i name=\"name\">张三</i><i name=\"mobile\" description=\"work\">138</i>"
        "<i name=\"fax\" description=\"f\">1</i><i name=\"mobile\">139</i></card>");
    EXPECT_EQ(p.name, "张三");
    ASSERT_EQ(p.entries[1].size(), 2u);
    // Each pair holds the description first and the number second, and the entries keep the card's
    // order.
    EXPECT_EQ(p.entries[1][0], (std::pair<std::string, std::string>{"work", "138"}));
    EXPECT_EQ(p.entries[0].size(), 1u);
}

}  // namespace
