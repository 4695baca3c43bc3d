// The directory namespaces: rooms with their change tags and changes, service accounts and
// advertisement spaces, presence probes, the system configuration and terminal reports.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include <gloox/tag.h>

#include "RawClient.h"
#include "service/ScriptedService.h"

using namespace vt::svc;
using rawclient::Connection;

namespace {

// The local time now in a strftime format.
std::string LocalNow(const char* format) {
    // The expanded text has to fit 31 characters and the terminating null. The longest format
    // passed in these tests, year down to seconds, takes 14. When the text does not fit, strftime
    // returns 0 and the buffer's contents can't be relied on, so a longer format needs a larger
    // buffer.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// Runs a service with one granted login and a connection already logged in as alice. Google Test
// builds a new fixture for each test, so rooms, tags, moments and violations start afresh, and the
// tests can expect fixed values such as room "g1" or tag "r1".
class DirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here ends SetUp and keeps the test body from running, so the tests use
        // the connection without checking it again.
        ASSERT_TRUE(svc.Start());
        svc.AddAccount({"alice", "pw", "", "pc_win"});
        // The grant has to be in place before the login below, which presents the same "T", "S"
        // and full JID.
        svc.SetGrant({"alice", "T", "S", "alice@z/pc_win"});
        c = rawclient::LoginWithToken(svc.xmppPort(), "S", "alice@z/pc_win", "T");
        ASSERT_TRUE(c);
    }
    // Sends a stanza and parses the answer's child (nullptr when there is none).
    std::unique_ptr<gloox::Tag> Ask(const std::string& xml) {
        // Sends one stanza and takes the next one received as its answer, without comparing ids. A
        // request whose answer is of no interest must still go through here: an answer left unread
        // would be taken for that of the following request.
        EXPECT_TRUE(c->Send(xml));
        std::optional<std::string> answer = c->Next();
        if (!answer)
            return nullptr;
        answerXml = *answer;
        return rawclient::Parse(*answer);
    }
    // Collects one attribute from the direct "item" children, in document order. An item without
    // the attribute gives an empty string, so the result has as many entries as there are items.
    // The parent must not be null.
    static std::vector<std::string> Attr(const gloox::Tag* parent, const std::string& name) {
        std::vector<std::string> out;
        for (const gloox::Tag* item : parent->findChildren("item"))
            out.push_back(item->findAttribute(name));
        return out;
    }
    // Declared before the connection so that it is destroyed after it: members are destroyed in
    // reverse order, and the client goes while the service still exists.
    ScriptedService svc;
    std::unique_ptr<Connection> c;
    std::string answerXml;
};

TEST_F(DirectoryTest, RoomListAndMembersAnswerOnlyWhenTheirTagsMoved) {
    // The service is already running and answers from this same data, so the tests reach into the
    // directory only inside Locked.
    svc.Locked([&] {
        DirectoryData::Room room;
        room.jid = "g9@conference.z";
        room.name = room.subject = "Class 1";
        // The number is the member's affiliation: 3 is the owner, 2 an ordinary member, as the
        // ownership transfer in the next test shows. Setting 0 through memmanage removes the
        // member.
        room.members = {{"alice@z", 3}, {"bob@z", 2}};
        svc.Directory().rooms.push_back(room);
    });
    auto rooms =
        Ask("<iq type='get' id='r1' to='conference.z'><query xmlns='conference.solvar' action='querymucs' "
            "etag=''/></iq>");
    ASSERT_TRUE(rooms);
    // Points into the tree that rooms owns, so it dangles once rooms is assigned the next answer.
    // The later checks start from rooms again for that reason.
    const gloox::Tag* query = rooms->findChild("query");
    ASSERT_TRUE(query);
    EXPECT_EQ(query->findAttribute("etag"), "r1");
    EXPECT_EQ(Attr(query, "jid"), std::vector<std::string>{"g9@conference.z"});
    // "numbers" is the member count: alice and bob make 2.
    EXPECT_EQ(Attr(query, "numbers"), std::vector<std::string>{"2"});
    // the same tag: nothing new
    rooms =
        Ask("<iq type='get' id='r2' to='conference.z'><query xmlns='conference.solvar' action='querymucs' "
            "etag='r1'/></iq>");
    EXPECT_TRUE(rooms->findChild("query")->findChildren("item").empty());

    auto members =
        Ask("<iq type='get' id='m1' to='conference.z'><query xmlns='conference.solvar' "
            "action='querymems' roomjid='g9@conference.z' etag=''/></iq>");
    // The extra parentheses keep the preprocessor from taking the comma inside the braces as the
    // end of a macro argument. The lists with a single element do without them.
    EXPECT_EQ(Attr(members->findChild("query"), "affiliation"), (std::vector<std::string>{"3", "2"}));
    // a removed member moves both tags
    Ask("<iq type='set' id='x1' to='conference.z'><query xmlns='conference.solvar' action='memmanage' "
        "roomjid='g9@conference.z'><item jid='bob@z' affiliation='0'/></query></iq>");
    // Sends "m1" as the tag from before the removal. Had memmanage not moved the members' tag, the
    // answer would hold no items and the check for alice would fail.
    members =
        Ask("<iq type='get' id='m2' to='conference.z'><query xmlns='conference.solvar' action='querymems' "
            "roomjid='g9@conference.z' etag='m1'/></iq>");
    EXPECT_EQ(Attr(members->findChild("query"), "jid"), std::vector<std::string>{"alice@z"});
    rooms =
        Ask("<iq type='get' id='r3' to='conference.z'><query xmlns='conference.solvar' action='querymucs' "
            "etag='r1'/></iq>");
    // "r1" brought no items earlier; the same tag now brings the room again, which shows that a
    // change of members counts as a change of the room list too.
    EXPECT_EQ(rooms->findChild("query")->findChildren("item").size(), 1u);
    // an unknown room is an error
    auto error =
        Ask("<iq type='get' id='m3' to='conference.z'><query xmlns='conference.solvar' action='atcount' "
            "roomjid='none@conference.z'/></iq>");
    EXPECT_EQ(error->findAttribute("type"), "error");
    // Asking for an unknown room is refused but not recorded as a violation. Violations are kept
    // for requests in a form the client does not send.
    EXPECT_TRUE(svc.Violations().empty());
}

TEST_F(DirectoryTest, RoomChangesReachTheDirectory) {
    auto created =
        Ask("<iq type='set' id='c1' to='conference.z'><query xmlns='conference.solvar' action='create' "
            "name='Team' createtype='2' needaudit='0'><item jid='bob@z' affiliation='2'/></query></iq>");
    ASSERT_TRUE(created);
    // Copied into a string because the later requests are built from it. The service picks the
    // address itself: the first room created gets "g1".
    const std::string room = created->findChild("query")->findChild("item")->findAttribute("jid");
    EXPECT_EQ(room, "g1@conference.z");
    // The start tag is left open on purpose. Each use appends its action and then closes it,
    // either with child elements or at once with "/>".
    const std::string q = "<query xmlns='conference.solvar' roomjid='" + room + "' ";
    Ask("<iq type='set' id='c2' to='conference.z'>" + q +
        "action='config'><config subject='Renamed'/></query></iq>");
    Ask("<iq type='set' id='c3' to='conference.z'>" + q +
        "action='memconfig'><config notice='0'/></query></iq>");
    // The transfer swaps the two roles. Alice became owner with 3 by creating the room and bob
    // joined with 2; afterwards alice has 2 and bob 3, which the check on the stored members
    // relies on.
    Ask("<iq type='set' id='c4' to='conference.z'>" + q + "action='transferowner' owner='bob@z'/></iq>");
    // The new subject is read back over the wire, while the notice flag and the members are
    // checked directly in the service's data below.
    auto config = Ask("<iq type='get' id='c5' to='conference.z'>" + q + "action='queryconfig'/></iq>");
    EXPECT_EQ(config->findChild("query")->findChild("config")->findAttribute("subject"), "Renamed");
    svc.Locked([&] {
        DirectoryData::Room* r = svc.Directory().FindRoom(room);
        // Inside a lambda a fatal assertion only returns from the lambda. It protects the
        // dereferences below it, but the test goes on with the next request.
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->notice);
        EXPECT_EQ(r->members, (std::vector<std::pair<std::string, int>>{{"alice@z", 2}, {"bob@z", 3}}));
    });
    Ask("<iq type='set' id='c6' to='conference.z'>" + q + "action='destroy'/></iq>");
    auto rooms =
        Ask("<iq type='get' id='c7' to='conference.z'><query xmlns='conference.solvar' action='querymucs' "
            "etag=''/></iq>");
    // A destroyed room stays in the list, marked delete='1', and is answered even to a request
    // with an empty tag.
    EXPECT_EQ(Attr(rooms->findChild("query"), "delete"), std::vector<std::string>{"1"});
    // a member given with a resource is not the client's form
    Ask("<iq type='set' id='c8' to='conference.z'><query xmlns='conference.solvar' action='create' name='x'>"
        "<item jid='bob@z/pc_win' affiliation='2'/></query></iq>");
    // Exactly one violation also proves that the earlier requests, from create to destroy, were
    // all accepted as well formed.
    EXPECT_EQ(svc.Violations().size(), 1u);
}

TEST_F(DirectoryTest, ServicesAdsPresencesConfigurationAndReports) {
    svc.Locked([&] {
        DirectoryData& d = svc.Directory();
        d.services.push_back({"news@service.z", "News", "http://n", "http://i", "r"});
        // Pictures and interval are stored under the location, so the key has to equal the
        // "location" attribute of the request below.
        d.adPictures["021"].push_back({"p1", "http://a", "http://f"});
        d.adIntervals["021"] = 5;
        // Presences are stored by full JID but asked for by bare JID. Bob's two resources should
        // both be found; carol is there to show that others are left out.
        d.presences = {{"bob@z/pc_win", 0}, {"bob@z/android", 2}, {"carol@z/pc_win", 5}};
        d.config = {{"$time", "20260102030405123"}, {"atmax-count", "3"}};
    });
    auto services =
        Ask("<iq type='get' id='s1' to='service.z'><query xmlns='service.solvar' type='getServiceList' "
            "etag=''/></iq>");
    const gloox::Tag* query = services->findChild("query");
    // With an empty etag the list is answered whole and says so as "fullScale".
    EXPECT_EQ(query->findAttribute("synType"), "fullScale");
    EXPECT_EQ(Attr(query, "jid"), std::vector<std::string>{"news@service.z"});
    auto ads =
        Ask("<iq type='get' id='s2' to='service.z'><query xmlns='service.solvar' type='getAdSpaceDetail' "
            "location='021' etag=''/></iq>");
    EXPECT_EQ(ads->findChild("query")->findAttribute("interval"), "5");
    EXPECT_EQ(Attr(ads->findChild("query"), "id"), std::vector<std::string>{"p1"});

    auto presences =
        Ask("<iq type='get' id='p1' to='presence.z'><query xmlns='presence.solvar'><item jid='bob@z'/>"
            "</query></iq>");
    // One item for each of bob's resources, android (2) before pc_win (0), although they were set
    // the other way round. A change to how presences are stored or ordered would show here.
    EXPECT_EQ(Attr(presences->findChild("query"), "status"), (std::vector<std::string>{"2", "0"}));

    auto config =
        Ask("<iq type='get' id='y1' to='system.z'><systemConfig xmlns='systemConfig.solvar' "
            "p='$time,webauthhosts'/></iq>");
    const gloox::Tag* values = config->findChild("systemConfig");
    ASSERT_TRUE(values);
    // The request names two settings separated by a comma. Only "$time" was set, so "webauthhosts"
    // is left out of the answer instead of coming back with an empty value.
    EXPECT_EQ(Attr(values, "name"), std::vector<std::string>{"$time"});
    EXPECT_EQ(Attr(values, "value"), std::vector<std::string>{"20260102030405123"});

    auto report =
        Ask("<iq type='set' id='t1' to='collection.z'><report xmlns='collection.solvar'><terminal>pc"
            "</terminal><os>Linux</os><version>1</version></report></iq>");
    EXPECT_EQ(report->findAttribute("type"), "result");
    // The result answer alone would not show that the report was kept, so the stored list is
    // checked as well.
    svc.Locked([&] { EXPECT_EQ(svc.Directory().reports.size(), 1u); });
    EXPECT_TRUE(svc.Violations().empty());
}

// "$time" is answered only when set, or from the service's clock when asked to.
TEST_F(DirectoryTest, TheServiceTimeComesFromTheClockWhenLive) {
    const std::string ask =
        "<iq type='get' id='y2' to='system.z'><systemConfig xmlns='systemConfig.solvar' "
        "p='$time'/></iq>";
    // Nothing is configured and the live clock is still off, so the answer has no item at all.
    EXPECT_TRUE(Attr(Ask(ask)->findChild("systemConfig"), "value").empty());

    auto today = [] { return LocalNow("%Y%m%d"); };
    svc.Locked([&] { svc.Directory().liveTime = true; });
    // Taken before the request, while the check below calls today() again after it. If midnight
    // falls between, say 20260102 before and an answer starting with 20260103, the second
    // comparison still matches.
    const std::string before = today();
    std::vector<std::string> live = Attr(Ask(ask)->findChild("systemConfig"), "value");
    ASSERT_EQ(live.size(), 1u);
    // Fourteen digits of date and time and three more, the same shape as the fixed value
    // "20260102030405123".
    EXPECT_EQ(live[0].size(), 17u);
    EXPECT_EQ(live[0].find_first_not_of("0123456789"), std::string::npos);
    EXPECT_TRUE(live[0].rfind(before, 0) == 0 || live[0].rfind(today(), 0) == 0) << live[0];

    // liveTime is still on here, so this shows that a configured value wins over the clock.
    svc.Locked([&] { svc.Directory().config = {{"$time", "20260102030405123"}}; });
    EXPECT_EQ(Attr(Ask(ask)->findChild("systemConfig"), "value"),
              std::vector<std::string>{"20260102030405123"});
}

}  // namespace

// A published moment and a comment on it carry the service's local time of their arrival as
// fourteen digits, as the detail answers them.
TEST_F(DirectoryTest, AMomentAndItsCommentAreStampedWhenTheyArrive) {
    // Fixed width with the largest unit first, so comparing the strings compares the times:
    // "20260102235959" sorts before "20260103000000".
    auto stamp = [] { return LocalNow("%Y%m%d%H%M%S"); };
    auto moments = [&](const std::string& oper, const std::string& item, const std::string& type) {
        return Ask("<iq type='" + type +
                   "' id='w2' to='workline.z'><workline xmlns='workline.solvar' oper='" + oper + "'>" + item +
                   "</workline></iq>");
    };
    // Taken before the first publish. Together with the stamp taken after the detail has arrived
    // it encloses both creation times, so the test needs no exact clock value and tolerates a slow
    // run.
    const std::string before = stamp();
    auto published = moments(
        "pubwmsg",
        "<item opt='moment'><content>&lt;sections/&gt;</content><receivers opt='receivers'/></item>", "set");
    ASSERT_TRUE(published);
    // The id is assigned by the service and only known from this answer; the comment and the
    // detail request both need it.
    const std::string id =
        published->findChild("workline")->findChild("item")->findChild("momentid")->cdata();
    ASSERT_TRUE(moments("publishcomment",
                        "<item><comment><momentid>" + id +
                            "</momentid><tojid/><pcommentid/>"
                            "<content>&lt;sections/&gt;</content></comment></item>",
                        "set"));
    auto detail = moments("qrywmsg", "<item opt='moment'><momentid>" + id + "</momentid></item>", "get");
    const std::string after = stamp();
    ASSERT_TRUE(detail);
    const gloox::Tag* moment = detail->findChild("workline")->findChild("item")->findChild("moment");
    ASSERT_TRUE(moment);
    const gloox::Tag* comment = moment->findChild("comments")->findChild("comment");
    ASSERT_TRUE(comment);
    // The moment and its comment have to meet the same bounds; the tag's name in the message tells
    // which of them failed.
    for (const gloox::Tag* tag : {moment, comment}) {
        const std::string time = tag->findChild("createtime")->cdata();
        EXPECT_EQ(time.size(), 14u) << tag->name();
        EXPECT_GE(time, before) << tag->name();
        EXPECT_LE(time, after) << tag->name();
    }
}

// The moments service: requests of the wrong type, without an item or of an unknown oper are
// violations; publishing moves the lists' etags, a refresh with a list's etag answers its deleted
// moments, an older page the moments below its anchor; a gone moment is answered "0000409" with
// the request echoed, and the next scripted error once.
TEST_F(DirectoryTest, MomentsAnswerTheirListsByEtagAndFlagMalformedRequests) {
    // Wraps an item in a workline request. The type defaults to "get", so operations that change
    // something must pass "set" or be recorded as violations. The last argument goes into the
    // workline start tag and therefore has to begin with a space.
    auto moments = [&](const std::string& oper, const std::string& item, const std::string& type = "get",
                       const std::string& attrs = "") {
        return Ask("<iq type='" + type +
                   "' id='w1' to='workline.z'><workline xmlns='workline.solvar' oper='" + oper + "'" + attrs +
                   ">" + item + "</workline></iq>");
    };
    auto published =
        moments("pubwmsg",
                "<item opt='moment'><content>&lt;sections/&gt;</content><receivers opt='receivers'/>"
                "</item>",
                "set");
    ASSERT_TRUE(published);
    EXPECT_EQ(published->findAttribute("type"), "result");
    EXPECT_EQ(published->findAttribute("from"), "workline.z");
    const std::string first =
        published->findChild("workline")->findChild("item")->findChild("momentid")->cdata();
    moments("pubwmsg", "<item opt='moment'><content/><receivers opt='receivers'/></item>", "set");
    std::string etag;
    svc.Locked([&] { etag = svc.Directory().moments.etags["feed"]; });
    // The feed starts at etag 1, and the two publishes take it to 2 and then 3.
    EXPECT_EQ(etag, "3") << "each publish moves the feed's etag";

    auto fresh = moments("queryrecmsg", "<item opt='refresh'><etag>1</etag></item>");
    ASSERT_TRUE(fresh);
    const gloox::Tag* item = fresh->findChild("workline")->findChild("item");
    // Etag 1 is out of date by now, so the refresh is answered as "new" with the current etag and
    // both moments, not as a difference.
    EXPECT_EQ(item->findAttribute("opt"), "new");
    EXPECT_EQ(item->findChild("moments")->findAttribute("etag"), "3");
    EXPECT_EQ(item->findChild("moments")->findChildren("moment").size(), 2u);

    auto deleted = moments("delwmsg", "<item opt='moment'><momentid>" + first + "</momentid></item>", "set");
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->findAttribute("type"), "result");
    // Puts the feed's etag back to the value the next request sends, whatever the deletion did to
    // it. Otherwise the request could count as outdated and get the "new" form instead of the
    // "refresh" form tested here.
    svc.Locked([&] { svc.Directory().moments.etags["feed"] = "3"; });
    auto unchanged = moments("queryrecmsg", "<item opt='refresh'><etag>3</etag></item>");
    item = unchanged->findChild("workline")->findChild("item");
    EXPECT_EQ(item->findAttribute("opt"), "refresh");
    ASSERT_EQ(item->findChild("moments")->findChildren("moment").size(), 1u);
    // With a matching etag the surviving moment is not repeated; the single entry reports the
    // deleted one.
    EXPECT_EQ(item->findChild("moments")->findChild("moment")->findAttribute("opt"), "delete");

    auto older = moments("queryrecmsg", "<item opt='load'><momentid>999999</momentid></item>");
    // The anchor 999999 lies above the ids given out, so the page could hold both moments. One was
    // deleted, which leaves 1.
    EXPECT_EQ(older->findChild("workline")->findChild("item")->findChild("moments")->children().size(), 1u);

    auto gone = moments("delwmsg", "<item opt='moment'><momentid>" + first + "</momentid></item>", "set");
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->findAttribute("type"), "error");
    EXPECT_EQ(gone->findChild("error")->findAttribute("code"), "0000409");
    // The error also carries the request's own workline, so the moment it was about can be read
    // from the answer.
    EXPECT_EQ(gone->findChild("workline")->findChild("item")->findChild("momentid")->cdata(), first);
    // The scripted error is used up by one request: the first readmsg gets "0000500", the
    // identical second one succeeds.
    svc.Locked([&] { svc.Directory().moments.nextError = "0000500"; });
    EXPECT_EQ(moments("readmsg", "<item/>", "set")->findChild("error")->findAttribute("code"), "0000500");
    EXPECT_EQ(moments("readmsg", "<item/>", "set")->findAttribute("type"), "result");
    // Must come before the malformed requests below. It shows that neither the refused deletion
    // nor the scripted error counts as a violation, and that the exact list at the end starts
    // empty.
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());

    // Four requests, each wrong in one way: wrong type, no item, unknown oper, and a publicjid
    // attribute. Their order matters because the violations are compared as an ordered list.
    moments("readmsg", "<item/>", "get");
    moments("querymsg", "");
    moments("shout", "<item/>");
    moments("queryrecmsg", "<item opt='refresh'/>", "get", " publicjid='bob@z'");
    EXPECT_EQ(svc.Violations(),
              (std::vector<std::string>{"moments readmsg sent as get", "moments querymsg without item",
                                        "unknown moments oper: shout", "queryrecmsg with publicjid"}));
}

// A forward quotes the moment it forwards: its content is the original's, its own words the
// transfer's text.
TEST_F(DirectoryTest, AForwardQuotesTheOriginalsContent) {
    auto publish = [&](const std::string& item) {
        auto answer =
            Ask("<iq type='set' id='w1' to='workline.z'><workline xmlns='workline.solvar' "
                "oper='pubwmsg'><item opt='moment'>" +
                item + "<receivers opt='receivers'/></item></workline></iq>");
        // A missing answer becomes an empty id, which the assertions after the calls report. The
        // id is returned as a string of its own because the parsed answer is destroyed when the
        // lambda ends.
        return answer ? answer->findChild("workline")->findChild("item")->findChild("momentid")->cdata()
                      : std::string();
    };
    // The sections travel as escaped text inside content. The service keeps them unescaped, which
    // is why the expected value below has real angle brackets.
    const std::string original =
        publish("<content>&lt;sections&gt;&lt;s type='0'&gt;原文&lt;/s&gt;&lt;/sections&gt;</content>");
    ASSERT_FALSE(original.empty());
    // the client sends a forward's content as sections without any; none at all reads the same
    for (const char* content : {"<content>&lt;sections/&gt;</content>", "<content/>"}) {
        // Both forms run the same checks, so the trace is what tells which content a failure
        // belongs to.
        SCOPED_TRACE(content);
        const std::string forward = publish(std::string(content) + "<transfer transferId='" + original +
                                            "' transferJid='u@z'>看看这个</transfer>");
        ASSERT_FALSE(forward.empty());
        svc.Locked([&] {
            const auto* quoted = svc.Directory().moments.Find(forward);
            ASSERT_NE(quoted, nullptr);
            // The forward itself was sent with empty content, so this text can only come from the
            // original, looked up by transferId. The forwarder's own words are kept apart, in
            // transferDetail.
            EXPECT_EQ(quoted->sections, "<sections><s type='0'>原文</s></sections>");
            EXPECT_EQ(quoted->transferId, original);
            EXPECT_EQ(quoted->transferDetail, "看看这个");
        });
    }
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}
