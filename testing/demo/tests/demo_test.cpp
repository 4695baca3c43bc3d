// The demo service as a client meets it: each account's session list names the sample
// conversation, whose messages come back from the history service in the form the client reads,
// pictures go up to the file server and come down again, and the document service on the same
// port lists each account's own files and the organisation's.
#include <gtest/gtest.h>

#include <gloox/tag.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <tuple>

#include "DemoData.h"
#include "DemoFiles.h"
#include "DemoMeetings.h"
#include "DemoState.h"
#include "RawClient.h"
#include "service/GroupService.h"
#include "tavloservice/TavloService.h"
#include "testing/ChildProcess.h"
#include "testing/SqliteRows.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"

namespace {

using rawclient::Connection;

// Gives each test a running service of its own, filled with the accounts but not yet with the
// shop, the rooms, the moments or the sample history. Tests that need those fill them in
// afterwards, against the service already running, and before they ask for them.
class DemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        demo::Fill(svc);
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to talk to a
        // service that did not start.
        ASSERT_TRUE(svc.Start());
    }
    // The grant has to be set before the login, which presents the same tokens. They carry the
    // account's node ("T1001", "S1001" for 1001@z/pc_win), so both accounts can be signed in at
    // the same time without sharing a token. A null result means the login failed, and callers
    // assert on it.
    std::unique_ptr<Connection> Login(const demo::DemoUser& user) {
        const std::string full = user.account.node + "@z/pc_win";
        svc.SetGrant({user.account.login, "T" + user.account.node, "S" + user.account.node, full});
        return rawclient::LoginWithToken(svc.xmppPort(), "S" + user.account.node, full,
                                         "T" + user.account.node);
    }
    // Takes the very next stanza as the answer and does not compare ids. It therefore fits
    // connections on which no push is waiting; a test that expects pushes has to read the stream
    // itself. Null stands for no stanza as well as for one that does not parse.
    static std::unique_ptr<gloox::Tag> Ask(Connection& c, const std::string& xml) {
        EXPECT_TRUE(c.Send(xml));
        auto next = c.Next();
        return next ? rawclient::Parse(*next) : nullptr;
    }
    vt::svc::ScriptedService svc;
};

TEST_F(DemoTest, EachSessionListNamesTheSampleConversationAndItsMessagesReadAsClientsSendThem) {
    // Runs the same checks from both ends of the one conversation: the session row first, then the
    // whole history, whose messages are unpacked and sorted by body type. The counts and pointers
    // gathered in the loop are judged after it, once for each account.
    const auto& users = demo::Users();
    ASSERT_EQ(users.size(), 2u);
    // Started before the history is filled, because the file messages carry addresses with this
    // server's port and the test downloads them.
    demo::DemoFiles files;
    files.Start();
    demo::FillHistory(svc, files);
    // three pages of the history panel (50 a page)
    const size_t n = demo::SampleHistorySize();
    // With 50 messages a page, 101 to 150 messages make exactly three pages: 101 is 50 + 50 + 1,
    // and 151 would open a fourth.
    ASSERT_GT(n, 100u);
    ASSERT_LE(n, 150u);
    const std::string last = std::to_string(n);
    struct Case {
        size_t user;
        std::string row;      // jid, flag, maxsequence, status (unread)
        std::string notices;  // Bob's notice centre: Alice's two notices
    } cases[] = {{0, "1002@z,0," + last + ",0", ""}, {1, "1001@z,0," + last + ",1", "relnotice.z,0,2,0"}};
    httplib::Client http("127.0.0.1", files.port());
    for (const Case& c : cases) {
        SCOPED_TRACE(users[c.user].name);
        auto conn = Login(users[c.user]);
        ASSERT_TRUE(conn);
        auto sessions =
            Ask(*conn,
                "<iq type='get' id='s1' to='session.z'><x xmlns='session.solvar' action='negotiate' "
                "dataid='0004'><lastAnchor/></x></iq>");
        ASSERT_TRUE(sessions);
        const gloox::Tag* x = sessions->findChild("x", "xmlns", "session.solvar");
        ASSERT_TRUE(x && x->findChild("item"));
        std::vector<std::string> rows;
        // The rows come as comma-separated text and are compared as a whole list, so an additional
        // session, a missing one or another order fails too. Alice expects one row, Bob two.
        for (const gloox::Tag* r : x->findChild("item")->findChildren("r"))
            rows.push_back(r->cdata());
        std::vector<std::string> expected{c.row};
        if (!c.notices.empty())
            expected.push_back(c.notices);
        EXPECT_EQ(rows, expected);

        // The first cell of the row is the other party's address: "1002@z,0,..." gives "1002@z".
        // The history is asked for under the name the session list gave, as a client would do it.
        const std::string peer = c.row.substr(0, c.row.find(','));
        auto history = Ask(*conn,
                           "<iq type='get' id='h1' to='history.z'><query xmlns='history.solvar' orgid='-1'>"
                           "<item><jid>" +
                               peer + "</jid><sequences>[1," + last +
                               "]</sequences><role>all</role></item></query></iq>");
        ASSERT_TRUE(history);
        const gloox::Tag* query = history->findChild("query", "xmlns", "history.solvar");
        ASSERT_TRUE(query);
        // The range asked for runs from 1 to the maxsequence of the row, so the number of items
        // proves that the session list and the history service agree on where the conversation
        // ends.
        ASSERT_EQ(query->children().size(), n);
        std::map<std::string, int> kinds;  // body type -> messages
        std::set<std::string> days, senders;
        std::vector<std::string> fileNames;
        int64_t sequence = 0;
        const gloox::Tag* link = nullptr;
        const gloox::Tag* card = nullptr;
        const gloox::Tag* invitation = nullptr;
        std::vector<std::unique_ptr<gloox::Tag>> bodies;
        for (const gloox::Tag* item : query->children()) {
            // Each item holds its message as escaped text, and the body of that message holds its
            // content as escaped text again. That is why there are two more parses here, one for
            // the message and one for the body.
            auto message = rawclient::Parse(item->cdata());
            ASSERT_TRUE(message);
            senders.insert(message->findAttribute("from"));
            const gloox::Tag* body = message->findChild("body");
            ASSERT_TRUE(body);
            const std::string type = body->findAttribute("type");
            ++kinds[type];
            for (const gloox::Tag* field : message->findChild("x")->findChildren("field")) {
                const std::string value = field->findChild("value")->cdata();
                // Cuts the value at its first space, which leaves the day of a date and time. The
                // set then counts the distinct days the conversation spans.
                if (field->findAttribute("var") == "date")
                    days.insert(value.substr(0, value.find(' ')));
                if (field->findAttribute("var") == "sequence") {
                    // Starting from 0, the first message has to be number 1 and each later one
                    // exactly one more. This catches gaps, repeats and a wrong order in one check.
                    EXPECT_EQ(std::stoll(value), sequence + 1);
                    sequence = std::stoll(value);
                }
            }
            auto content = rawclient::Parse(body->cdata());
            ASSERT_TRUE(content) << body->cdata();
            if (type == "1") {
                // a text: the sections of a text message, one text section
                EXPECT_EQ(content->name(), "sections");
                ASSERT_EQ(content->children().size(), 1u);
                EXPECT_EQ(content->children().front()->findAttribute("type"), "0");
                EXPECT_FALSE(content->children().front()->cdata().empty());
            } else if (type == "3") {
                // a file the file server serves whole
                EXPECT_EQ(content->name(), "file");
                const std::string url = content->findChild("fileUrl")->cdata();
                ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
                auto got = http.Get(url.substr(url.find('/', 7)));
                ASSERT_TRUE(got) << url;
                EXPECT_EQ(got->status, 200) << url;
                // The size the message states is compared with the bytes that really arrive, since
                // a client takes the stated size for the one to expect.
                EXPECT_EQ(std::to_string(got->body.size()), content->findAttribute("fileSize")) << url;
                EXPECT_GT(got->body.size(), 0u);
                fileNames.push_back(content->findAttribute("fileName"));
            } else {
                ASSERT_EQ(type, "5");
                ASSERT_EQ(content->name(), "richText");
                EXPECT_TRUE(content->findChild("title")) << body->cdata();
                // Three kinds of card share body type 5 and are told apart by their children: one
                // with a roomJid is the invitation, one with a url but no roomJid the link, and
                // one with neither a colleague's card.
                const gloox::Tag* room = content->findChild("roomJid");
                const gloox::Tag* url = content->findChild("url");
                (room ? invitation : url ? link : card) = content.get();
            }
            // The three card pointers point into these parsed trees, so the trees have to outlive
            // the loop. Moving the unique_ptr hands over ownership without moving the tag, and the
            // pointers stay valid.
            bodies.push_back(std::move(content));
        }
        EXPECT_EQ(senders, (std::set<std::string>{"1001@z/pc_win", "1002@z/pc_win"}));
        EXPECT_GE(days.size(), 5u);
        EXPECT_GE(fileNames.size(), 5u);
        // The set drops repeated names, so equal sizes mean that no two sample files share a name.
        EXPECT_EQ(std::set<std::string>(fileNames.begin(), fileNames.end()).size(), fileNames.size());
        EXPECT_GT(kinds["1"], 100);
        // a link card to a web page (opened), a colleague's card (forwarded), an invitation to the room
        ASSERT_TRUE(link && card && invitation);
        EXPECT_EQ(link->findChild("url")->cdata().rfind("https://", 0), 0u);
        EXPECT_EQ(invitation->findChild("roomJid")->cdata(), demo::kRoomJid);
        // Together with the three pointers found above, a count of exactly 3 means one card of
        // each kind and no second one that merely replaced a pointer.
        EXPECT_EQ(kinds["5"], 3);
    }
}

// A client names a person's session from the organisation service's profile of the person.
// The account window's pages have content: balances, goods, orders in each state, orders to
// invoice, invoices, records.
TEST_F(DemoTest, TheAccountServicesAnswerEveryPageOfTheAccountWindow) {
    // Filled while the service is already running, but before the login, so that the first request
    // finds the shop's data. The table below then sends one request for each page and counts the
    // rows at the path where that page's answer carries them.
    demo::FillShop(svc);
    auto conn = Login(demo::Users()[0]);
    ASSERT_TRUE(conn);
    struct Page {
        const char* request;  // the "ecommerce" element
        const char* path;     // where its rows are
        size_t rows;
    };
    // The pairs of entries show what the parameters do. The order list has 4 rows, and 3 with
    // para='1'. For one phone the voice records come as 7 rows with an empty "end", 3 more after
    // "A7" and none after "A10", so "end" is where the next portion starts. Two phones in
    // "allPhone" give 4 rows.
    for (const Page& p : {
             Page{"<ecommerce xmlns='account.solvar' action='query-account'/>", "/iq/ecommerce/b", 1},
             Page{"<ecommerce xmlns='product.solvar' action='queryProductByArea'/>", "/iq/ecommerce/table/r",
                  4},
             Page{"<ecommerce xmlns='order.solvar' action='qryorderlist'><item opt='refresh'/></ecommerce>",
                  "/iq/ecommerce/item/orderlist/orderinfo", 4},
             Page{"<ecommerce xmlns='order.solvar' action='qryorderlist' para='1'><item "
                  "opt='qry'/></ecommerce>",
                  "/iq/ecommerce/item/orderlist/orderinfo", 3},
             Page{"<ecommerce xmlns='order.solvar' action='qryordercount' para='0'/>",
                  "/iq/ecommerce/item/ordercount", 1},
             Page{"<ecommerce xmlns='invoice.solvar' action='qryinvoicelist' opt='refresh'/>",
                  "/iq/ecommerce/item", 4},
             Page{"<ecommerce xmlns='account.solvar' action='query-bill-terminal' type='voice'/>",
                  "/iq/ecommerce/table/item/r", 12},
             Page{"<ecommerce xmlns='account.solvar' action='query-bill-terminal' type='sms'/>",
                  "/iq/ecommerce/table/item/r", 12},
             Page{
                 "<ecommerce xmlns='account.solvar' action='query-record-terminal' type='voice'><table><item>"
                 "<filter type='end' value=''/><filter type='myPhone' value='13800000001'/></item></table>"
                 "</ecommerce>",
                 "/iq/ecommerce/table/item/r", 7},
             Page{
                 "<ecommerce xmlns='account.solvar' action='query-record-terminal' type='voice'><table><item>"
                 "<filter type='end' value='A7'/><filter type='myPhone' value='13800000001'/></item></table>"
                 "</ecommerce>",
                 "/iq/ecommerce/table/item/r", 3},
             Page{
                 "<ecommerce xmlns='account.solvar' action='query-record-terminal' type='voice'><table><item>"
                 "<filter type='end' value='A10'/><filter type='myPhone' value='13800000001'/></item></table>"
                 "</ecommerce>",
                 "/iq/ecommerce/table/item/r", 0},
             Page{
                 "<ecommerce xmlns='account.solvar' action='query-record-terminal' type='voice'><table><item>"
                 "<filter type='allPhone' value='13800000001,13800000002'/><filter type='end' value=''/>"
                 "</item></table></ecommerce>",
                 "/iq/ecommerce/table/item/r", 4},
         }) {
        SCOPED_TRACE(p.request);
        auto answer =
            Ask(*conn, std::string("<iq type='get' id='s1' to='ecommerce.z'>") + p.request + "</iq>");
        ASSERT_TRUE(answer);
        // Needed besides the row count: one entry expects 0 rows, which an error answer would have
        // as well. The result type tells an empty page from a refused request.
        EXPECT_EQ(answer->findAttribute("type"), "result");
        EXPECT_EQ(answer->findTagList(p.path).size(), p.rows) << answer->xml();
    }
    // Asks once more for the orders the table counted as 3 with para='1', this time for their
    // fees, compared in the order the service lists them.
    auto invoicable = Ask(*conn,
                          "<iq type='get' id='s2' to='ecommerce.z'><ecommerce xmlns='order.solvar' "
                          "action='qryorderlist' para='1'><item opt='qry'/></ecommerce></iq>");
    ASSERT_TRUE(invoicable);
    std::vector<std::string> fees;
    for (const gloox::Tag* fee : invoicable->findTagList("/iq/ecommerce/item/orderlist/orderinfo/generalfee"))
        fees.push_back(fee->cdata());
    EXPECT_EQ(fees, (std::vector<std::string>{"241.95", "157.98", "100.07"}));  // 500.00 in all
    // Checked last, so that it covers the requests of the table and the one after it.
    EXPECT_TRUE(svc.Violations().empty());
}

TEST_F(DemoTest, TheWebPagesOfTheDemosOwnServicesAreAuthorised) {
    // One setting is asked for by name, and the answer repeats the name beside the value. The
    // value is the bare host without a port, which suits services whose ports are settled only
    // when they start.
    auto conn = Login(demo::Users()[0]);
    ASSERT_TRUE(conn);
    auto answer = Ask(*conn,
                      "<iq type='get' id='y1' to='system.z'><systemConfig xmlns='systemConfig.solvar' "
                      "p='webauthhosts'/></iq>");
    ASSERT_TRUE(answer);
    const gloox::Tag* values = answer->findChild("systemConfig");
    ASSERT_TRUE(values) << answer->xml();
    const gloox::Tag* value = values->findChild("item");
    ASSERT_TRUE(value) << answer->xml();
    EXPECT_EQ(value->findAttribute("name"), "webauthhosts");
    EXPECT_EQ(value->findAttribute("value"), "127.0.0.1");
}

// The centre's badge starts at 0 with the demo's notices read; one sent while the demo runs is the
// receiver's one unread notice.
TEST_F(DemoTest, ANoticeSentWhileTheDemoRunsIsTheReceiversOneUnread) {
    const auto& users = demo::Users();
    // Both sign in before the notice goes out, so that it reaches Bob's open connection as a push
    // instead of waiting for his next session list.
    auto alice = Login(users[0]);
    auto bob = Login(users[1]);
    ASSERT_TRUE(alice && bob);
    ASSERT_TRUE(
        alice->Send("<message type='headline' id='n1' to='relnotice.z'><relnotice "
                    "xmlns='relnotice.solvar' type='notice' orgid='" +
                    std::string(demo::kOrgId) + "'><notice><users><user>" + users[1].account.node +
                    "</user></users><subject>新通知</subject><details>一条</details></notice>"
                    "</relnotice></message>"));
    std::unique_ptr<gloox::Tag> notice;
    // Other stanzas may come before the notice, so up to 20 are read and those without the
    // notice's namespace are passed over. A connection that falls silent ends the test at the
    // assertion; the bound ends it when unrelated stanzas keep coming.
    for (int i = 0; i < 20 && !notice; ++i) {
        auto next = bob->Next();
        ASSERT_TRUE(next) << "no notice for Bob";
        if (next->find("relnotice.solvar") != std::string::npos)
            notice = rawclient::Parse(*next);
    }
    ASSERT_TRUE(notice);
    const gloox::Tag* rel = notice->findChild("relnotice");
    const gloox::Tag* item = rel ? rel->findChild("notice") : nullptr;
    ASSERT_TRUE(item) << notice->xml();
    // The status carries the unread count. Older notices counted in would make it more than 1.
    EXPECT_EQ(item->findAttribute("status"), "1") << notice->xml();
}

// The accounts, the people of the live classes (whom a room may hold) and the other people of the
// demo meeting (whose member lists name them) alike.
TEST_F(DemoTest, TheOrganisationServiceAnswersEachAccountsAndClassMembersProfileWithItsName) {
    const auto& users = demo::Users();
    auto conn = Login(users[0]);
    ASSERT_TRUE(conn);
    // Collects node and name of everybody first, so that one loop puts the same question about
    // each. The class members come from the shared table, which keeps this test in step with the
    // demo's data.
    std::vector<std::pair<std::string, std::string>> people;
    for (const demo::DemoUser& u : users)
        people.emplace_back(u.account.node, u.name);
    for (const demo::DemoPerson& p : demo::kClassPeople)
        people.emplace_back(p.node, p.name);
    for (const auto& [node, name] :
         {std::pair{"2005", "Dana Price"}, {"2006", "Evan Wu"}, {"2007", "Frank Li"}})
        people.emplace_back(node, name);
    for (const auto& [node, name] : people) {
        SCOPED_TRACE(name);
        // The operation passes its argument as a small table: the header "profile-id" and one row
        // with the node. The answer has the same shape, a header and a row read by position.
        auto answer = Ask(*conn,
                          "<iq type='get' id='p1' to='group.z'><operate xmlns='jabber:iq:group' "
                          "app='profile' oper='get-profile' user='" +
                              users[0].account.node + "' version='2'><item><table><h>profile-id</h><r>" +
                              node + "</r></table></item></operate></iq>");
        ASSERT_TRUE(answer);
        const gloox::Tag* op = answer->findChild("operate");
        const gloox::Tag* item = op ? op->findChild("item") : nullptr;
        const gloox::Tag* table = item ? item->findChild("table") : nullptr;
        ASSERT_TRUE(table) << answer->xml();
        const std::string header = table->findChild("h")->cdata();
        const gloox::Tag* row = table->findChild("r");
        ASSERT_TRUE(row) << answer->xml();
        // rfind with position 0 is a test for a prefix. The header fixes the first three columns,
        // so the row for 2005 has to begin "2005,2005,Dana Price,"; the closing comma makes sure
        // that the name ends there and is not just the start of a longer one.
        EXPECT_EQ(header.rfind("profile-id,user-name,name,", 0), 0u) << header;
        EXPECT_EQ(row->cdata().rfind(node + "," + node + "," + name + ",", 0), 0u) << row->cdata();
    }
}

// The organisation's record names its logo, which the file server serves; both memberships take
// its notices; a new name Alice gives herself is pushed to Bob ("1000017").
TEST(DemoOrganisationTest, ItsLogoItsNoticesAndARenameTold) {
    // Set up by hand instead of with the fixture, because Fill takes the file server here. It is
    // started first, since the logo's address names its port.
    demo::DemoFiles files;
    files.Start();
    vt::svc::ScriptedService svc;
    demo::Fill(svc, &files);
    ASSERT_TRUE(svc.Start());
    // Keeps both connections open to the end of the test: Alice asks all the questions, and Bob's
    // connection is there to receive the push about her new name.
    std::map<std::string, std::unique_ptr<Connection>> conns;
    for (const demo::DemoUser& u : demo::Users()) {
        const std::string full = u.account.node + "@z/pc_win";
        svc.SetGrant({u.account.login, "T" + u.account.node, "S" + u.account.node, full});
        conns[u.account.node] =
            rawclient::LoginWithToken(svc.xmppPort(), "S" + u.account.node, full, "T" + u.account.node);
        ASSERT_TRUE(conns[u.account.node]);
    }
    const std::string alice = demo::Users()[0].account.node, bob = demo::Users()[1].account.node;
    Connection& a = *conns[alice];
    // Sends as Alice whatever the operation is about and takes her next stanza as the answer. It
    // relies on no push to Alice coming between request and answer.
    auto ask = [&](const std::string& type, const std::string& attrs, const std::string& h,
                   const std::string& r) {
        EXPECT_TRUE(a.Send("<iq type='" + type + "' id='o1' to='group.z'><operate xmlns='jabber:iq:group' " +
                           attrs + " user='" + alice + "'><item><table><h>" + h + "</h><r>" + r +
                           "</r></table></item></operate></iq>"));
        auto next = a.Next();
        return next ? rawclient::Parse(*next) : nullptr;
    };
    // Keeps empty cells, so that positions still match the header: "a,,b" gives "a", "" and "b".
    // The list starts with one empty cell, so an empty text gives one cell and not none.
    auto split = [](const std::string& text) {
        std::vector<std::string> out(1);
        for (char c : text) {
            if (c == ',')
                out.emplace_back();
            else
                out.back().push_back(c);
        }
        return out;
    };
    // the cell of the column in the first row of an item's table
    auto cell = [&](const gloox::Tag* item, const std::string& column) {
        const gloox::Tag* table = item ? item->findChild("table") : nullptr;
        // Answers with "(none)" for an incomplete table instead of following a null pointer, so
        // the failure shows up in the comparison that uses the cell.
        if (!table || !table->findChild("h") || !table->findChild("r"))
            return std::string("(none)");
        const std::vector<std::string> h = split(table->findChild("h")->cdata()),
                                       r = split(table->findChild("r")->cdata());
        // The header gives the column's position and the row is read at the same position. For an
        // unknown column the position is the header's length, which lies past the end of a row no
        // longer than the header and so gives "(none)" as well.
        const size_t at = size_t(std::find(h.begin(), h.end(), column) - h.begin());
        return at < r.size() ? r[at] : std::string("(none)");
    };

    auto org = ask("get", "app='org' oper='get-org'", "org-id", demo::kOrgId);
    ASSERT_TRUE(org && org->findChild("operate"));
    const std::string logo = cell(org->findChild("operate")->findChild("item"), "logo");
    ASSERT_EQ(logo.rfind("http://127.0.0.1:", 0), 0u) << logo;
    // With the host and its colon cut off, "4003/logo.bmp" would be left of an address on port
    // 4003; the path starts at the first slash of that.
    const std::string rest = logo.substr(std::string("http://127.0.0.1:").size());
    httplib::Client http("127.0.0.1", files.port());
    auto picture = http.Get(rest.substr(rest.find('/')));
    ASSERT_TRUE(picture);
    // A BMP file starts with the bytes "BM", so this tells a picture from an error page without
    // comparing its content.
    EXPECT_EQ(picture->body.substr(0, 2), "BM");

    for (const std::string& who : {alice, bob}) {
        auto profile = ask("get", "app='org' oper='get-member-profile'", "profile-id", who);
        ASSERT_TRUE(profile && profile->findChild("operate"));
        const gloox::TagList items = profile->findChild("operate")->findChildren("item");
        // The number of items is asserted before the second one is reached through std::next,
        // which would otherwise step past the end of a shorter list.
        ASSERT_EQ(items.size(), 3u);
        // the memberships: one of them the organisation's, taking its notices
        const gloox::Tag* table = (*std::next(items.begin()))->findChild("table");
        ASSERT_TRUE(table && table->findChild("h"));
        const std::vector<std::string> h = split(table->findChild("h")->cdata());
        // The columns are looked up by name, so their order may change. A column that is not there
        // gets the header's length as its position, and the bounds tests in the loop then find no
        // match.
        const size_t notice = size_t(std::find(h.begin(), h.end(), "enable-notice") - h.begin());
        const size_t orgId = size_t(std::find(h.begin(), h.end(), "org-id") - h.begin());
        bool notices = false;
        for (const gloox::Tag* r : table->findChildren("r")) {
            const std::vector<std::string> v = split(r->cdata());
            // One row that names the organisation and takes its notices is enough. The user's
            // other memberships may say something else.
            notices |= notice < v.size() && orgId < v.size() && v[notice] == "1" && v[orgId] == demo::kOrgId;
        }
        EXPECT_TRUE(notices) << who;
    }

    // The values stand in the order of the header, the new name first and then the profile id.
    auto renamed = ask("set", "app='org' oper='modify-member' ser='SelfInfo_modify'", "name,profile-id",
                       "Alice Chen," + alice);
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->findAttribute("type"), "result");
    // Read from Bob's connection and not from Alice's: her own answer was the result above, while
    // the change is told to the other member. The push has to be the next stanza Bob gets.
    auto push = conns[bob]->Next();
    ASSERT_TRUE(push);
    EXPECT_NE(push->find("action-code='1000017'"), std::string::npos) << *push;
}

TEST_F(DemoTest, TheAccountsAreFriendsWhosePhoneContactsTheOrganisationServiceMatches) {
    const auto& users = demo::Users();
    for (size_t i = 0; i < users.size(); ++i) {
        // With two accounts, 1 - i is the index of the other one: 0 gives 1 and 1 gives 0. The
        // friendship is thus checked from both sides.
        const std::string self = users[i].account.node + "@z", other = users[1 - i].account.node + "@z";
        // Asks the service's sync data directly, without a connection. The list "0003" has to hold
        // the other account and nobody else, while "0002" has three entries for either user.
        const vt::svc::SyncAnswer friends = svc.Sync().Contacts(self, "0003", "");
        ASSERT_EQ(friends.rows.size(), 1u);
        EXPECT_EQ(friends.rows[0].at("jid"), other);
        EXPECT_EQ(svc.Sync().Contacts(self, "0002", "").rows.size(), 3u);
    }
    auto conn = Login(users[0]);
    ASSERT_TRUE(conn);
    // Sends two numbers in one table, Bob's login and one that belongs to nobody. The p attribute
    // names the columns wanted back, and the answer's header repeats them in that order.
    auto answer =
        Ask(*conn,
            "<iq type='get' id='m1' to='group.z'><operate xmlns='jabber:iq:group' app='profile' "
            "oper='get-profile-mobile'><item><table p='invalid,profile-id,name,avatar,mobile'><h>mobile</h>"
            "<r>" +
                users[1].account.login + "</r><r>13700001111</r></table></item></operate></iq>");
    ASSERT_TRUE(answer);
    const gloox::Tag* op = answer->findChild("operate");
    const gloox::Tag* table =
        op && op->findChild("item") ? op->findChild("item")->findChild("table") : nullptr;
    ASSERT_TRUE(table) << answer->xml();
    EXPECT_EQ(table->findChild("h")->cdata(), "invalid,profile-id,name,avatar,mobile");
    const gloox::TagList rows = table->findChildren("r");
    ASSERT_EQ(rows.size(), 1u) << answer->xml();  // the stranger's number has no user
    // The avatar is empty, so its place stays as two commas in a row: "0,1002," then the name,
    // ",," and the number. Dropping the empty cell would move the number into the avatar's column.
    EXPECT_EQ(rows.front()->cdata(),
              "0," + users[1].account.node + "," + users[1].name + ",," + users[1].account.login);
}

// The number of a message as the service gave it back to its sender, or -1.
int64_t SequenceOfEcho(Connection& c, const std::string& id) {
    // Reads until the message with this id comes back and throws away what arrives before it.
    // Answers or pushes a test still needs must therefore not be outstanding when this is called.
    // The -1 is reached when the connection delivers nothing more.
    while (auto next = c.Next()) {
        auto tag = rawclient::Parse(*next);
        if (!tag || tag->name() != "message" || tag->findAttribute("id") != id)
            continue;
        // A message without the data form offers no fields, and one whose form has no sequence is
        // passed over as well, so the reading goes on until a numbered echo comes.
        const gloox::Tag* form = tag->findChild("x", "xmlns", "jabber:x:data");
        for (const gloox::Tag* field : form ? form->findChildren("field") : gloox::TagList{})
            if (field->findAttribute("var") == "sequence" && field->findChild("value"))
                return std::stoll(field->findChild("value")->cdata());
    }
    return -1;
}

// The user signed in to the service as a client would (a grant of its own).
std::unique_ptr<Connection> SignIn(vt::svc::ScriptedService& svc, const demo::DemoUser& user) {
    // Uses the same two tokens whoever the user is, unlike the fixture's Login. That is enough for
    // tests that sign in one user.
    const std::string full = user.account.node + "@z/pc_win";
    svc.SetGrant({user.account.login, "T", "S", full});
    return rawclient::LoginWithToken(svc.xmppPort(), "S", full, "T");
}

// A text in the form clients send it, of type "chat" or "groupchat".
bool SendText(Connection& c, const std::string& to, const std::string& id, const std::string& type,
              const std::string& text) {
    // The sections are escaped, because the body carries them as text that the receiver parses
    // again. The text itself goes in unchanged, so it must not contain markup characters. The
    // thread repeats the id after "gloox", as the other messages in these tests do.
    return c.Send("<message to='" + to + "' id='" + id + "' type='" + type +
                  "'><body type='1'>&lt;sections&gt;&lt;s type='0'&gt;" + text +
                  "&lt;/s&gt;&lt;/sections&gt;</body><thread>gloox" + id + "</thread></message>");
}

// A state folder of a run before that kept these messages (user, conversation, sequence).
std::string StateKeeping(vt::test::TempEnv& env,
                         const std::vector<std::tuple<std::string, std::string, int>>& messages) {
    const std::string folder = env.path("service").string();
    {
        // Opening a state creates the folder and the tables of its history file. The inner block
        // closes it again before the rows are written through a connection of their own, so the
        // test need not know the table definitions.
        demo::DemoState made;
        EXPECT_TRUE(made.Open(folder));
    }
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open((folder + "/history.db").c_str(), &db), SQLITE_OK);
    // The rows are put straight into the table, past the service, which allows histories a normal
    // run would hardly produce, such as one side holding more than the other. Two quotes stand for
    // one inside an SQL string: sequence 5 is stored as <message id='k5'/>.
    for (const auto& [user, conversation, sequence] : messages)
        vt::test::Rows(db, "insert into message(user, conversation, sequence, xml) values('" + user + "', '" +
                               conversation + "', " + std::to_string(sequence) + ", '<message id=''k" +
                               std::to_string(sequence) + "''/>')");
    sqlite3_close(db);
    return folder;
}

// The number of the first message after the sample conversation.
int FirstAfterSample() { return static_cast<int>(demo::SampleHistorySize()) + 1; }

// The demo as a run of the program starts it on its state folder: filled, the state attached.
bool StartOnState(demo::DemoState& state, vt::svc::ScriptedService& svc, const std::string& folder) {
    // The order matters: the service is filled, then the state is attached, which continues the
    // numbering from the kept messages, and only then does the service start. Callers declare the
    // state before the service, so that the service, which goes on using the state's tables, is
    // destroyed first.
    if (!state.Open(folder))
        return false;
    demo::DemoFiles files;  // names the sample files' addresses; nothing fetches them here
    demo::Fill(svc);
    demo::FillHistory(svc, files);
    state.Attach(svc);
    return svc.Start();
}

// A demo restarted on its state folder serves the history of the runs before, numbers each
// conversation on after it (never a sequence twice, which would overwrite a client's stored message)
// and listens on the ports of its last run.
// Both accounts' moments with pictures and a file the file server serves, a shared link, comments
// and likes, and each account's chained moment messages and unread counts.
TEST_F(DemoTest, TheRoomServiceListsTheSelfBuiltRoomAndTheOrganisationsWithTheirAvatarsAndMembers) {
    // The file server runs before the rooms are filled, because their avatar addresses name its
    // port and are fetched below.
    demo::DemoFiles files;
    files.Start();
    demo::FillRooms(svc, files);
    auto conn = Login(demo::Users()[0]);
    ASSERT_TRUE(conn);
    auto rooms = Ask(*conn,
                     "<iq type='get' id='r1' to='conference.z'><query xmlns='conference.solvar' "
                     "action='querymucs'/></iq>");
    ASSERT_TRUE(rooms && rooms->findChild("query"));
    std::map<std::string, const gloox::Tag*> items;
    for (const gloox::Tag* item : rooms->findChild("query")->findChildren("item"))
        items[item->findAttribute("jid")] = item;
    // The size is checked before the look-ups, since operator[] adds an entry for a key it does
    // not find. An unknown room gives a null pointer, which the assertion after the look-ups
    // catches.
    ASSERT_EQ(items.size(), 2u);
    const gloox::Tag* self = items[demo::kRoomJid];
    const gloox::Tag* org = items[demo::kOrgRoomJid];
    ASSERT_TRUE(self && org);
    // The type separates the two rooms: 2 for the one users built themselves and 1 for the
    // organisation's, which also names the organisation it belongs to.
    EXPECT_EQ(self->findAttribute("type"), "2");
    EXPECT_EQ(org->findAttribute("type"), "1");
    EXPECT_EQ(org->findAttribute("orgid"), demo::kOrgId);
    for (const gloox::Tag* item : {self, org}) {
        EXPECT_EQ(item->findAttribute("numbers"), "2");
        const std::string avatar = item->findAttribute("avatar");
        ASSERT_EQ(avatar.rfind("http://127.0.0.1:", 0), 0u) << avatar;
        // Drops the host and port and keeps the path from the first slash, as the client below is
        // already bound to that server.
        const std::string rest = avatar.substr(std::string("http://127.0.0.1:").size());
        httplib::Client http("127.0.0.1", files.port());
        auto picture = http.Get(rest.substr(rest.find('/')));
        ASSERT_TRUE(picture) << avatar;
        EXPECT_EQ(picture->status, 200);
        EXPECT_EQ(picture->body.substr(0, 2), "BM");
    }
    auto members =
        Ask(*conn, std::string("<iq type='get' id='r2' to='conference.z'><query xmlns='conference.solvar' "
                               "action='querymems' roomjid='") +
                       demo::kRoomJid + "'/></iq>");
    ASSERT_TRUE(members && members->findChild("query"));
    // Joins address and affiliation into one text for each member, so a single comparison checks
    // who is in the room, in which order and with which standing: Alice with 3, Bob with 2.
    std::vector<std::string> list;
    for (const gloox::Tag* item : members->findChild("query")->findChildren("item"))
        list.push_back(item->findAttribute("jid") + "/" + item->findAttribute("affiliation"));
    EXPECT_EQ(list, (std::vector<std::string>{demo::Users()[0].account.node + "@z/3",
                                              demo::Users()[1].account.node + "@z/2"}));
}

TEST_F(DemoTest, TheMomentsServiceServesBothAccountsMomentsAndEachOnesMessages) {
    // The pictures and the file named in the moments are fetched below, so their server has to be
    // up before the moments are filled with its addresses.
    demo::DemoFiles files;
    files.Start();
    demo::FillMoments(svc, files);
    auto conn = Login(demo::Users()[0]);
    ASSERT_TRUE(conn);
    auto feed =
        Ask(*conn,
            "<iq type='get' id='m1' to='workline.z'><workline xmlns='workline.solvar' oper='queryrecmsg'>"
            "<item opt='refresh'><etag/></item></workline></iq>");
    ASSERT_TRUE(feed);
    const gloox::Tag* item =
        feed->findChild("workline") ? feed->findChild("workline")->findChild("item") : nullptr;
    ASSERT_TRUE(item && item->findChild("moments"));
    EXPECT_EQ(item->findAttribute("opt"), "new");
    // Publisher and content are kept in the order of the feed. The checks after the loop pick
    // moments by position, so they depend on that order.
    std::vector<std::string> publishers, contents;
    for (const gloox::Tag* m : item->findChild("moments")->findChildren("moment")) {
        publishers.push_back(m->findChild("publicjid")->cdata());
        contents.push_back(m->findChild("content")->cdata());
    }
    // Fatal, because the lines below index up to contents[3] and must not run on a shorter feed.
    ASSERT_EQ(publishers.size(), 5u);
    EXPECT_EQ(std::count(publishers.begin(), publishers.end(), "1002@z"), 2);
    // The section type in the content tells what a moment carries. Position 3 has a section of
    // type 1, position 2 one of type 2 and position 1 one of type 3.
    EXPECT_NE(contents[3].find("type='1'"), std::string::npos) << contents[3];
    EXPECT_NE(contents[2].find("type='2'"), std::string::npos) << contents[2];
    EXPECT_NE(contents[1].find("type='3'"), std::string::npos) << contents[1];

    // the pictures and the file come down from the file server
    httplib::Client http("127.0.0.1", files.port());
    for (const char* name : {"bars.bmp", "bars2.bmp", "notes.txt"}) {
        const std::string path = std::string("/moments/") + name;
        // Fails only when neither moment names the file. npos behaves like -1 in unsigned
        // arithmetic, so two misses add up to exactly 2 * npos. A hit at 40 and a miss add up to
        // 39, which differs, and so does the sum of two hits.
        EXPECT_NE(contents[3].find(path) + contents[2].find(path), 2 * std::string::npos) << name;
        auto down = http.Get(path);
        ASSERT_TRUE(down) << name;
        EXPECT_EQ(down->status, 200) << name;
    }
    const std::string bmp = http.Get("/moments/bars.bmp")->body;
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // The picture is drawn again with the same width and height and only the lengths are compared,
    // which is enough to notice a truncated download.
    EXPECT_EQ(bmp.size(), demo::DemoPicture(320, 180, 0).size());
    EXPECT_EQ(http.Get("/moments/none.bmp")->status, 404);

    // The feed gives a list, while this request asks for a single moment by its id, with the
    // comments and likes under it.
    auto detail =
        Ask(*conn,
            "<iq type='get' id='m2' to='workline.z'><workline xmlns='workline.solvar' oper='qrywmsg'>"
            "<item opt='moment'><momentid>100005</momentid><etag/></item></workline></iq>");
    ASSERT_TRUE(detail);
    const gloox::Tag* moment = detail->findChild("workline")->findChild("item")->findChild("moment");
    ASSERT_TRUE(moment);
    EXPECT_EQ(moment->findChild("comments")->findChildren("comment").size(), 2u) << "a comment and its reply";
    EXPECT_EQ(moment->findChild("likes")->findAttribute("size"), "1");

    auto messages =
        Ask(*conn,
            "<iq type='get' id='m3' to='workline.z'><workline xmlns='workline.solvar' oper='querymsg'>"
            "<item opt='refresh'><etag/></item></workline></iq>");
    ASSERT_TRUE(messages);
    std::vector<std::string> chain;
    // Writes each message as "id>next id". The next id of one entry has to be the id of the
    // following one, and 0 ends the chain: 14 leads to 12, and 12 to nothing.
    for (const gloox::Tag* m :
         messages->findChild("workline")->findChild("item")->findChild("msgs")->children())
        chain.push_back(m->findChild("msgId")->cdata() + ">" + m->findChild("nextId")->cdata());
    EXPECT_EQ(chain, (std::vector<std::string>{"14>12", "12>0"}));
    auto unread = Ask(*conn,
                      "<iq type='set' id='m4' to='workline.z'><workline xmlns='workline.solvar' "
                      "oper='querymsgunread'><item/></workline></iq>");
    ASSERT_TRUE(unread);
    // Matches the two messages of the chain above, neither of which has been read.
    EXPECT_EQ(unread->findChild("workline")->findChild("item")->findAttribute("recnewmsg"), "2");
    EXPECT_TRUE(svc.Violations().empty()) << testing::PrintToString(svc.Violations());
}

// A moment the first account publishes, with a picture it put on the demo's file server, is in
// the second account's feed.
TEST_F(DemoTest, AMomentOneAccountPublishesIsInTheOthersFeed) {
    demo::DemoFiles files;
    files.Start();
    demo::FillMoments(svc, files);
    // The picture goes up before the moment is published, since the moment carries nothing but the
    // address that the upload returns.
    httplib::Client http("127.0.0.1", files.port());
    httplib::MultipartFormDataItems items = {{"file", demo::DemoPicture(64, 48, 1), "p.bmp", "image/bmp"}};
    auto up = http.Post("/upload?category=pub&type=workline&fileName=p.bmp&cursor=0&needIcon=true", items);
    ASSERT_TRUE(up);
    ASSERT_EQ(up->status, 200);
    // The address is cut out of the JSON reply by hand: it starts right after this key and ends at
    // the next quotation mark. For a reply beginning {"url":"http, the key is found at 1, and with
    // its 7 characters the value starts at 8.
    const std::string key = "\"url\":\"";
    const size_t at = up->body.find(key);
    ASSERT_NE(at, std::string::npos) << up->body;
    const std::string url =
        up->body.substr(at + key.size(), up->body.find('"', at + key.size()) - at - key.size());

    auto alice = Login(demo::Users()[0]);
    ASSERT_TRUE(alice);
    const std::string own = demo::Users()[0].account.node + "@z";
    // The content is escaped like a chat message's body: a text section, then a picture section
    // whose text is the uploaded address. The service has to hand that text on to the other
    // account's feed unchanged.
    auto published = Ask(*alice,
                         "<iq type='set' id='p1' to='workline.z'><workline xmlns='workline.solvar' "
                         "oper='pubwmsg'><item opt='moment'><content>&lt;sections&gt;&lt;s "
                         "type='0'&gt;演示发布&lt;/s&gt;&lt;s type='1' fileName='p.bmp' "
                         "fileSize='9'&gt;" +
                             url + "&lt;/s&gt;&lt;/sections&gt;</content><receivers><receiver type='2' id='" +
                             own + "' orgId=''/></receivers></item></workline></iq>");
    ASSERT_TRUE(published);
    EXPECT_EQ(published->findAttribute("type"), "result");
    // Alice is signed out before Bob signs in, so what Bob reads comes from what the service kept
    // and not from a push that happened to reach him.
    alice.reset();

    auto bob = Login(demo::Users()[1]);
    ASSERT_TRUE(bob);
    auto feed = Ask(*bob,
                    "<iq type='get' id='m1' to='workline.z'><workline xmlns='workline.solvar' "
                    "oper='queryrecmsg'><item opt='refresh'><etag/></item></workline></iq>");
    ASSERT_TRUE(feed);
    const gloox::Tag* item =
        feed->findChild("workline") ? feed->findChild("workline")->findChild("item") : nullptr;
    ASSERT_TRUE(item && item->findChild("moments"));
    // findChild returns the first match, so this also checks that the newest moment comes first in
    // the feed, ahead of the sample ones.
    const gloox::Tag* newest = item->findChild("moments")->findChild("moment");
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->findChild("publicjid")->cdata(), own);
    EXPECT_NE(newest->findChild("content")->cdata().find(url), std::string::npos);
    EXPECT_EQ(http.Get(url.substr(url.find('/', 7)))->status, 200);
}

TEST(DemoStateTest, ARestartedDemoNumbersOnAfterItsHistoryOnTheSamePorts) {
    const int after = FirstAfterSample();
    vt::test::TempEnv env;
    const std::string folder = env.path("service").string();
    const demo::DemoUser& alice = demo::Users()[0];
    const demo::DemoUser& bob = demo::Users()[1];
    std::optional<demo::DemoPorts> first;
    // Three runs cover the three situations: an empty folder, one kept message and several. The
    // state and the service are made anew in each run, so what carries over can only come from the
    // folder.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        demo::DemoState state;
        ASSERT_TRUE(state.Open(folder));
        std::optional<demo::DemoPorts> last = state.LastPorts();
        // The first run has to find no ports, since nothing has saved any in the new folder yet.
        // Later runs have to find those the run before saved.
        ASSERT_EQ(last.has_value(), run > 0);
        // Without saved ports the options keep their defaults. With them the service is asked for
        // the very same ports, and the comparisons below show whether it got them.
        vt::svc::ScriptedService::Options options;
        if (last) {
            options.lookupPort = last->lookup;
            options.xmppPort = last->xmpp;
        }
        vt::svc::ScriptedService svc(options);
        demo::DemoFiles files;
        demo::Fill(svc);
        demo::FillHistory(svc, files);
        // After the sample history is in place and before the start: the kept messages continue
        // the sample conversation, and the service must not number anything before it knows where
        // they end.
        state.Attach(svc);
        std::string error;
        ASSERT_TRUE(svc.Start(&error)) << error;
        // No file server is started here, so 1 stands in its place. It has to be a valid port,
        // because the text is read back in the next run and gives no ports at all when one of the
        // first three is not valid.
        const demo::DemoPorts ports{svc.lookupPort(), svc.xmppPort(), 1};
        if (first) {
            EXPECT_EQ(ports.lookup, first->lookup);
            EXPECT_EQ(ports.xmpp, first->xmpp);
        } else {
            first = ports;
        }
        state.SavePorts(ports);

        const std::string full = alice.account.node + "@z/pc_win";
        svc.SetGrant({alice.account.login, "T", "S", full});
        auto conn = rawclient::LoginWithToken(svc.xmppPort(), "S", full, "T");
        ASSERT_TRUE(conn);
        char id[33];
        // 32 hexadecimal digits and the terminator fill the 33 bytes. The run is added to the
        // constant, so each run sends under an id of its own and the echo cannot be mistaken for a
        // kept message.
        std::snprintf(id, sizeof id, "%032X", 0xA11CE00 + run);
        ASSERT_TRUE(conn->Send("<message to='" + bob.account.node + "@z' id='" + id +
                               "' type='chat'><body type='1'>&lt;sections&gt;&lt;s type='0'&gt;run " +
                               std::to_string(run) + "&lt;/s&gt;&lt;/sections&gt;</body><thread>gloox" + id +
                               "</thread></message>"));
        // each run adds one after the sample conversation and the runs before
        EXPECT_EQ(SequenceOfEcho(*conn, id), after + run);

        ASSERT_TRUE(
            conn->Send("<iq type='get' id='h1' to='history.z'><query xmlns='history.solvar' "
                       "orgid='-1'><item><jid>" +
                       bob.account.node + "@z</jid><sequences>[" + std::to_string(after) + "," +
                       std::to_string(after + run) + "]</sequences><role>all</role></item></query></iq>"));
        // Stanzas that come before the answer are passed over by their id. If the answer never
        // comes, the last stanza read is still in the variable, and the check for the query
        // element is what rejects it.
        std::unique_ptr<gloox::Tag> history;
        while (auto next = conn->Next())
            if ((history = rawclient::Parse(*next)) && history->findAttribute("id") == "h1")
                break;
        ASSERT_TRUE(history);
        const gloox::Tag* query = history->findChild("query", "xmlns", "history.solvar");
        ASSERT_TRUE(query);
        // The range begins after the sample conversation, so the answer holds one message from
        // each run so far: 1, then 2, then 3.
        EXPECT_EQ(query->children().size(), static_cast<size_t>(run + 1));
        EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();
        // Stopped before the end of the loop body, so that the ports are free and the history file
        // is no longer written to when the next run opens them.
        svc.Stop();
    }
    // each message kept once for each of the two users, in the file of the folder
    EXPECT_EQ(
        vt::test::Rows(folder + "/history.db", "select user, sequence from message order by sequence, user"),
        (std::vector<std::vector<std::string>>{{"1001@z", std::to_string(after)},
                                               {"1002@z", std::to_string(after)},
                                               {"1001@z", std::to_string(after + 1)},
                                               {"1002@z", std::to_string(after + 1)},
                                               {"1001@z", std::to_string(after + 2)},
                                               {"1002@z", std::to_string(after + 2)}}));
}

// A conversation numbers on after the newest message any of its two users keeps, whichever user's
// rows are read last: a history holding more of one side (a message kept for its sender only)
// never has a number given twice.
TEST(DemoStateTest, AConversationNumbersOnAfterTheNewestEitherUserKeeps) {
    // If the sample had 120 messages, this would be 121: both users keep 121, one of them also
    // 122, and the next message has to get 123. Taking the end from the other user's rows would
    // give 122 a second time.
    const int after = FirstAfterSample();
    const demo::DemoUser& alice = demo::Users()[0];
    const demo::DemoUser& bob = demo::Users()[1];
    const std::string a = alice.account.node + "@z", b = bob.account.node + "@z";
    // Runs with either user ahead, because a numbering that simply took the last row it read could
    // pass in one direction by chance.
    for (const bool aliceAhead : {true, false}) {
        SCOPED_TRACE(aliceAhead ? "the first user's rows go further" : "the second user's rows go further");
        vt::test::TempEnv env;
        const std::string folder = StateKeeping(
            env, {{a, b, after}, {b, a, after}, {aliceAhead ? a : b, aliceAhead ? b : a, after + 1}});

        demo::DemoState state;
        vt::svc::ScriptedService svc;
        ASSERT_TRUE(StartOnState(state, svc, folder));
        auto conn = SignIn(svc, alice);
        ASSERT_TRUE(conn);
        const std::string id = "0123456789ABCDEF0123456789ABCDEF";
        ASSERT_TRUE(SendText(*conn, b, id, "chat", "on"));
        // The kept messages end at after + 1, so the new one is numbered one above that.
        EXPECT_EQ(SequenceOfEcho(*conn, id), after + 2);
        svc.Stop();
    }
}

// Each room of the demo numbers on after the messages its members keep, as a person's conversation
// does (the organisation's room was numbered from 1 again after a restart).
TEST(DemoStateTest, EachRoomNumbersOnAfterItsKeptMessagesAcrossARestart) {
    const demo::DemoUser& alice = demo::Users()[0];
    const demo::DemoUser& bob = demo::Users()[1];
    const std::string a = alice.account.node + "@z", b = bob.account.node + "@z";
    // Each room gets a folder and a service of its own, so the numbering of one cannot help or
    // hide that of the other.
    for (const std::string room : {demo::kRoomJid, demo::kOrgRoomJid}) {
        SCOPED_TRACE(room);
        vt::test::TempEnv env;
        // Both members keep number 5 and nothing before it: the numbering follows the highest
        // number kept, not how many rows there are.
        const std::string folder = StateKeeping(env, {{a, room, 5}, {b, room, 5}});

        demo::DemoState state;
        vt::svc::ScriptedService svc;
        ASSERT_TRUE(state.Open(folder));
        demo::DemoFiles files;
        demo::Fill(svc);
        demo::FillHistory(svc, files);
        // This is why the start is written out here instead of using StartOnState: the rooms have
        // to exist before the state is attached, or there would be nothing for their kept messages
        // to continue.
        demo::FillRooms(svc, files);
        state.Attach(svc);
        ASSERT_TRUE(svc.Start());
        auto conn = SignIn(svc, alice);
        ASSERT_TRUE(conn);
        const std::string id = "0123456789ABCDEF0123456789ABCDE0";
        ASSERT_TRUE(SendText(*conn, room, id, "groupchat", "on"));
        // One above the kept 5. A room whose kept messages were ignored would not arrive at this
        // number.
        EXPECT_EQ(SequenceOfEcho(*conn, id), 6);
        svc.Stop();
    }
}

// A message recalled in one run keeps its recall text in the next: its rows take the new text in
// place (one row per user and sequence, no second copy). The commands that tell each member of the
// recall wait in the next run too, as they were sent, until the member acknowledges them (a
// service killed before Bob fetched his lost them, and Bob's store kept the withdrawn text).
TEST(DemoStateTest, ARecalledMessageKeepsItsRecallTextAndItsCommandsAcrossARestart) {
    // The runs divide the story: the first sends and recalls, the second shows Bob's command still
    // waiting and acknowledges it, the third shows it gone while Alice's, which nobody
    // acknowledged, is still there. The recalled text is checked in each of them.
    const int after = FirstAfterSample();
    vt::test::TempEnv env;
    const std::string folder = env.path("service").string();
    const demo::DemoUser& alice = demo::Users()[0];
    const demo::DemoUser& bob = demo::Users()[1];
    const std::string bobBare = bob.account.node + "@z";
    const std::string full = alice.account.node + "@z/pc_win";
    const std::string id = "0000000000000000000000000DE4EC11";
    std::vector<std::string> bobsCommands;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        demo::DemoState state;
        vt::svc::ScriptedService svc;
        ASSERT_TRUE(StartOnState(state, svc, folder));
        svc.SetGrant({alice.account.login, "T", "S", full});
        auto conn = rawclient::LoginWithToken(svc.xmppPort(), "S", full, "T");
        ASSERT_TRUE(conn);
        if (run == 0) {
            ASSERT_TRUE(
                conn->Send("<message to='" + bobBare + "' id='" + id +
                           "' type='chat'><body type='1'>&lt;sections&gt;&lt;s type='0'&gt;oops&lt;/s&gt;"
                           "&lt;/sections&gt;</body><thread>gloox" +
                           id + "</thread></message>"));
            // Waiting for the echo makes sure the service has stored and numbered the message
            // before the recall names its id.
            ASSERT_EQ(SequenceOfEcho(*conn, id), after);
            // The recall names the message by sender, id and receiver, so it needs no sequence
            // number. The service turns it into a command for each of the two members.
            ASSERT_TRUE(conn->Send(
                "<iq type='set' id='r1' to='command.z'><command xmlns='command.solvar' "
                "level='0' action='add'><item name='command-name' value='message-recall'>"
                "<params name='from-jid' ptype='pub'>" +
                full + "</params><params name='id' ptype='pub'>" + id +
                "</params><params name='to-jid' ptype='pub'>" + bobBare + "</params></item></command></iq>"));
            // The service handles the stanza on its own thread, so the test waits for the effect
            // instead of looking right after sending.
            ASSERT_TRUE(
                svc.WaitFor([&] { return !svc.PendingCommands(bobBare).empty(); }, std::chrono::seconds(5)));
            // Kept outside the loop, so that the second run can compare the commands text by text.
            // A command rebuilt under a new id after the restart would not match.
            bobsCommands = svc.PendingCommands(bobBare);
            EXPECT_EQ(svc.PendingCommands(alice.account.node + "@z").size(), 1u);
        } else if (run == 1) {
            EXPECT_EQ(svc.PendingCommands(bobBare), bobsCommands);
            ASSERT_EQ(bobsCommands.size(), 1u);
            // The id is the 32 characters after "id='", and the 4 added skip those opening
            // characters. Bob's acknowledgement has to name exactly this command.
            const std::string commandId = bobsCommands[0].substr(bobsCommands[0].find("id='") + 4, 32);
            // Alice is signed in with "T" and "S" at this moment, so Bob gets tokens of his own.
            svc.SetGrant({bob.account.login, "T2", "S2", bobBare + "/pc_win"});
            auto bobConn = rawclient::LoginWithToken(svc.xmppPort(), "S2", bobBare + "/pc_win", "T2");
            ASSERT_TRUE(bobConn);
            // told at the sign-in, as the client asks for its commands only when told
            bool told = false;
            // Other stanzas at the sign-in are passed over. The first command stanza decides the
            // result: it has to be the notice that commands are waiting, not the commands
            // themselves.
            while (auto next = bobConn->Next())
                if (auto tag = rawclient::Parse(*next);
                    tag && tag->findChild("command", "xmlns", "command.solvar")) {
                    told = tag->findChild("command")->findAttribute("action") == "notify";
                    break;
                }
            EXPECT_TRUE(told);
            ASSERT_TRUE(
                bobConn->Send("<iq type='set' id='a1' to='command.z'><command xmlns='command.solvar' "
                              "level='0' action='ack'><item id='" +
                              commandId + "' value='message-recall'/></command></iq>"));
            // The test waits until the command is gone before it stops the service, so that the
            // removal has been handled when the next run opens the folder.
            ASSERT_TRUE(
                svc.WaitFor([&] { return svc.PendingCommands(bobBare).empty(); }, std::chrono::seconds(5)));
        } else {
            EXPECT_TRUE(svc.PendingCommands(bobBare).empty());
            EXPECT_EQ(svc.PendingCommands(alice.account.node + "@z").size(), 1u);
        }
        // Asks for the one sequence number of the recalled message. In the first run this comes
        // after the recall on the same connection, so even there the new text is expected.
        ASSERT_TRUE(
            conn->Send("<iq type='get' id='h1' to='history.z'><query xmlns='history.solvar' "
                       "orgid='-1'><item><jid>" +
                       bobBare + "</jid><sequences>" + std::to_string(after) +
                       "</sequences><role>all</role></item></query></iq>"));
        std::unique_ptr<gloox::Tag> history;
        while (auto next = conn->Next())
            if ((history = rawclient::Parse(*next)) && history->findAttribute("id") == "h1")
                break;
        ASSERT_TRUE(history);
        const gloox::Tag* query = history->findChild("query", "xmlns", "history.solvar");
        const gloox::Tag* item = query ? query->findChild("item") : nullptr;
        ASSERT_TRUE(item);
        EXPECT_NE(item->cdata().find("你撤回了一条消息"), std::string::npos) << item->cdata();
        // The withdrawn text must be gone, not just joined by the recall text.
        EXPECT_EQ(item->cdata().find("oops"), std::string::npos);
        EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();
        svc.Stop();
    }
    // Two rows in the whole table, one for each user, although the message was first stored and
    // then changed. The search text leaves out the first character of the phrase checked above, so
    // that it fits both users' rows.
    EXPECT_EQ(
        vt::test::Rows(folder + "/history.db",
                       "select user, sequence, instr(xml, '撤回了一条消息') > 0 from message order by user"),
        (std::vector<std::vector<std::string>>{{"1001@z", std::to_string(after), "1"},
                                               {"1002@z", std::to_string(after), "1"}}));
}

// What a user had not read is counted on in the next run, and the session list names it; what the
// user read (the conversation shown) stays read.
// An account registered with the demo's code signs in at once and after a restart, which also keeps
// a demo account's new password (the old one no longer signs in); the next registration gets an id
// of its own.
TEST(DemoStateTest, RegisteredAccountsAndNewPasswordsSignInAcrossARestart) {
    vt::test::TempEnv env;
    const std::string folder = env.path("service").string();
    const demo::DemoUser& alice = demo::Users()[0];
    // one operation of the organisation service on a stream before login; the answer's type
    auto ask = [](rawclient::Connection& c, const std::string& type, const std::string& attrs,
                  const std::string& columns, const std::string& values) {
        // The operations here need no login, so the request names no user. It passes its arguments
        // as a header and one row, the values in the order of the columns.
        EXPECT_TRUE(c.Send("<iq type='" + type + "' id='r1' to='group.z'><operate xmlns='jabber:iq:group' " +
                           attrs + "><item><table><h>" + columns + "</h><r>" + values +
                           "</r></table></item></operate></iq>"));
        auto answer = c.Next();
        auto tag = answer ? rawclient::Parse(*answer) : nullptr;
        return tag ? tag->findAttribute("type") : std::string("none");
    };
    // Follows a client's registration: open a stream without signing in, ask for a verification
    // code for the number, then send number, password and code together. The code is the demo's
    // fixed one, so the test need not read a message. The connection closes when the function
    // ends.
    auto registerNumber = [&](int port, const std::string& number, const std::string& password) {
        rawclient::Connection plain(port);
        EXPECT_TRUE(
            plain.Send("<?xml version='1.0' ?><stream:stream to='z' xmlns='jabber:client' "
                       "xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>"));
        EXPECT_EQ(ask(plain, "get", "app='sys' oper='get-vc'", "mobile", number), "result");
        EXPECT_EQ(ask(plain, "set", "app='profile' oper='add-profile'", "mobile,password,vc",
                      number + "," + password + "," + demo::kDemoVerifyCode),
                  "result");
    };
    std::string registered;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        demo::DemoState state;
        ASSERT_TRUE(state.Open(folder));
        vt::svc::ScriptedService svc;
        // The organisation service is kept and handed to Attach, because it holds the profiles and
        // passwords. With the accounts restored in the sign-in service alone, the profile look-up
        // below would not know the registered number.
        std::shared_ptr<vt::svc::GroupService> groups = demo::Fill(svc);
        state.Attach(svc, groups.get());
        ASSERT_TRUE(svc.Start());
        if (run == 0) {
            registerNumber(svc.xmppPort(), "13900000077", "abc12345");
            // Alice's password is changed on a stream that is not signed in, by naming her profile
            // id. This happens in the first run only; the second has to know the new password from
            // the folder.
            rawclient::Connection plain(svc.xmppPort());
            ASSERT_TRUE(
                plain.Send("<?xml version='1.0' ?><stream:stream to='z' xmlns='jabber:client' "
                           "xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>"));
            EXPECT_EQ(ask(plain, "set", "app='profile' oper='modify-profile'", "password,profile-id",
                          "newpass9," + alice.account.node),
                      "result");
        }
        const std::string jid = rawclient::GrantFor(svc.xmppPort(), "13900000077", "abc12345");
        // A sign-in that works gives an address such as "1001@z/pc_win", a refused one a text that
        // starts with "error". The search for "@z/" tells them apart and prints the text if it was
        // an error.
        ASSERT_NE(jid.find("@z/"), std::string::npos) << jid;
        // The first run remembers the address that was given out, and the second has to give the
        // same one for the same number. In the first run the comparison below holds by itself.
        if (run == 0)
            registered = jid;
        EXPECT_EQ(jid, registered);
        EXPECT_EQ(rawclient::GrantFor(svc.xmppPort(), alice.account.login, "newpass9"),
                  alice.account.node + "@z/pc_win");
        // The new password replaces the old one and is not merely accepted beside it. In the
        // second run this also shows that filling in the demo's accounts does not bring the old
        // password back.
        EXPECT_EQ(rawclient::GrantFor(svc.xmppPort(), alice.account.login, alice.account.password),
                  "error 0210101");
        // the profile of the registered account is known to the organisation service
        EXPECT_EQ(groups->Profile(jid.substr(0, jid.find('@'))).at("mobile"), "13900000077");
        // Registers another number after the restart. A service that counted its ids from the
        // beginning again would hand out the id the first number already has.
        if (run == 1) {
            registerNumber(svc.xmppPort(), "13900000078", "xyz12345");
            const std::string next = rawclient::GrantFor(svc.xmppPort(), "13900000078", "xyz12345");
            ASSERT_NE(next.find("@z/"), std::string::npos) << next;
            EXPECT_NE(next, registered);
        }
        EXPECT_TRUE(groups->Violations().empty()) << testing::PrintToString(groups->Violations());
        svc.Stop();
    }
}

TEST(DemoStateTest, UnreadCountsGoOnAcrossARestart) {
    vt::test::TempEnv env;
    const std::string folder = env.path("service").string();
    const demo::DemoUser& alice = demo::Users()[0];
    const demo::DemoUser& bob = demo::Users()[1];
    const std::string aliceBare = alice.account.node + "@z", bobBare = bob.account.node + "@z";
    // The rows continue one another: the sample leaves 1 unread, and 2 messages make 3. The next
    // run starts at 3, and 1 message makes 4, which Bob then reads. The last run starts at 0, and
    // 1 message makes 1.
    const struct Run {
        int sends;        // Alice's messages to Bob
        bool bobReads;    // Bob shows the conversation afterwards
        int listed;       // the unread count Bob's session list names at the start
        int64_t counted;  // Bob's count after Alice's messages
    } runs[] = {{2, false, 1, 3}, {1, true, 3, 4}, {1, false, 0, 1}};
    // Counts on across the runs, so that no message id is used twice in the same history.
    int sent = 0;
    for (const Run& r : runs) {
        SCOPED_TRACE("run with " + std::to_string(r.listed) + " listed");
        demo::DemoState state;
        vt::svc::ScriptedService svc;
        ASSERT_TRUE(StartOnState(state, svc, folder));
        // Read before anything is sent, so the count listed is purely what the folder brought from
        // the last run.
        std::vector<vt::svc::Columns> rows = svc.Sync().Sessions(bobBare, "").rows;
        // the sample conversation, then the notice centre
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1]["jid"], "relnotice.z");
        EXPECT_EQ(rows[0]["status"], std::to_string(r.listed));
        auto login = [&](const demo::DemoUser& u) {
            const std::string full = u.account.node + "@z/pc_win";
            svc.SetGrant({u.account.login, "T", "S", full});
            return rawclient::LoginWithToken(svc.xmppPort(), "S", full, "T");
        };
        auto conn = login(alice);
        ASSERT_TRUE(conn);
        for (int i = 0; i < r.sends; ++i) {
            char id[33];
            std::snprintf(id, sizeof id, "%032X", 0xB0B00 + ++sent);
            ASSERT_TRUE(conn->Send("<message to='" + bobBare + "' id='" + id +
                                   "' type='chat'><body type='1'>&lt;sections&gt;&lt;s type='0'&gt;unread " +
                                   std::to_string(sent) + "&lt;/s&gt;&lt;/sections&gt;</body><thread>gloox" +
                                   id + "</thread></message>"));
            // Waiting for the echo also means the message has been processed, which is why the
            // count can be compared below without waiting for it.
            ASSERT_GT(SequenceOfEcho(*conn, id), 0);
        }
        EXPECT_EQ(svc.Unread(bobBare, aliceBare), r.counted);
        if (r.bobReads) {
            auto bobConn = login(bob);
            ASSERT_TRUE(bobConn);
            // Stands for Bob showing the conversation: the stanza names the other party, and the
            // service then clears his count for that party alone.
            auto answer = bobConn->Send(
                "<iq type='set' id='p1' to='publish.z'><publish xmlns='publish.solvar'>"
                "<item><jid>" +
                aliceBare + "</jid><action>1</action></item></publish></iq>");
            ASSERT_TRUE(answer);
            // The count has to reach 0 before the service stops, or the next run could still find
            // the old one in the folder.
            ASSERT_TRUE(
                svc.WaitFor([&] { return svc.Unread(bobBare, aliceBare) == 0; }, std::chrono::seconds(5)));
        }
        EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();
        svc.Stop();
    }
}

TEST(DemoStateTest, PortsTextReadsBackAndAnIncompleteOneIsNone) {
    // Five different numbers, so that two ports swapped in writing or reading would show up.
    const demo::DemoPorts ports{4001, 4002, 4003, 4004, 4005};
    const std::string text = demo::PortsText(ports);
    // run.sh reads the web service's address and the link's port from it
    EXPECT_NE(text.find("\nweb http://127.0.0.1:4004/\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nlink 4005\n"), std::string::npos) << text;
    std::optional<demo::DemoPorts> back = demo::ParsePorts(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->lookup, 4001);
    EXPECT_EQ(back->xmpp, 4002);
    EXPECT_EQ(back->files, 4003);
    EXPECT_EQ(back->web, 4004);
    EXPECT_EQ(back->link, 4005);
    // a file of an earlier run names neither: none
    back = demo::ParsePorts("lookup 4001\nxmpp 4002\nfiles 4003\n");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->web, 0);
    EXPECT_EQ(back->link, 0);
    // One text for each way to fail: nothing at all, the files line absent, a port of 0, and
    // 70000, which is above the highest port, 65535.
    for (const char* text : {"", "lookup 4001\nxmpp 4002\n", "lookup 0\nxmpp 4002\nfiles 4003\n",
                             "lookup 70000\nxmpp 4002\nfiles 4003\n"})
        EXPECT_FALSE(demo::ParsePorts(text)) << text;
}

TEST(DemoFilesTest, AnUploadedPictureComesDownAgainAndOversizeIsRefused) {
    demo::DemoFiles files;
    files.Start();
    httplib::Client http("127.0.0.1", files.port());
    // A client asks whether it may upload before it sends any bytes, so this answer has to be
    // positive for a picture's name and type.
    auto pre = http.Get("/preupload?category=pub&type=im&fileName=a.png");
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->status, 200);
    EXPECT_NE(pre->body.find("\"status\":200"), std::string::npos) << pre->body;

    // The length is given because the content has a NUL in the middle: the 9 bytes up to and
    // including it and the 7 of "picture" make 16. Without the length the string would end at the
    // NUL, and the test would not show that binary data survives.
    const std::string picture("\x89PNG\r\n\x1a\n\0picture", 16);
    httplib::MultipartFormDataItems items = {{"file", picture, "a.png", "application/octet-stream"}};
    auto up = http.Post("/upload?category=pub&type=im&fileName=a.png&cursor=0", items);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->status, 200);
    // The port is part of the text searched for, so a reply naming another server would not be
    // found. What follows up to the closing quotation mark is the path to download.
    const std::string prefix = "\"url\":\"http://127.0.0.1:" + std::to_string(files.port());
    const size_t at = up->body.find(prefix);
    ASSERT_NE(at, std::string::npos) << up->body;
    const size_t pathAt = at + prefix.size();
    const std::string path = up->body.substr(pathAt, up->body.find('"', pathAt) - pathAt);
    auto down = http.Get(path);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->status, 200);
    EXPECT_EQ(down->body, picture);

    EXPECT_EQ(http.Get("/download?fileId=99")->status, 404);
    // a chat file of 50 MiB goes up (an offline file's limit), one byte more is refused
    for (const size_t size : {demo::DemoFiles::kMaxUpload, demo::DemoFiles::kMaxUpload + 1}) {
        // Built inside the loop, since each size needs a body of its own. Both bodies are made
        // completely in memory, some 50 MiB each.
        httplib::MultipartFormDataItems big = {
            {"file", std::string(size, 'x'), "big.bin", "application/octet-stream"}};
        auto answer = http.Post("/upload?fileName=big.bin", big);
        ASSERT_TRUE(answer);
        // The limit itself is still accepted; one byte more is answered with 413, the HTTP status
        // for a body that is too large.
        EXPECT_EQ(answer->status, size == demo::DemoFiles::kMaxUpload ? 200 : 413) << size;
    }
}

// The avatar choosers' lists: people and rooms apart, each entry downloadable as a picture, nothing
// new for a list asked again since the time it gave; the document listing on the same path is
// still the document service's.
TEST(DemoFilesTest, TheDefaultAvatarListsNameDownloadablePicturesAndAreNotRepeated) {
    demo::DemoFiles files;
    files.Start();
    httplib::Client http("127.0.0.1", files.port());
    struct Case {
        const char* type;
        int count;
    };
    // Filled across both lists with the content of the pictures and not their ids, so two entries
    // that showed the same picture would count once.
    std::set<std::string> pictures;
    for (const Case& c : {Case{"avatar", 6}, Case{"mucAvatar", 4}}) {
        SCOPED_TRACE(c.type);
        const std::string query = std::string("/list?token=t&category=sys&type=") + c.type + "&updateTime=";
        auto list = http.Get(query);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->status, 200);
        EXPECT_NE(list->body.find("\"result\":\"200\""), std::string::npos) << list->body;
        std::vector<std::string> ids;
        // The searched text has 10 characters, so the id starts 10 after the hit and runs to the
        // next quotation mark. Searching on from one past the hit finds the following entry, and
        // npos ends the loop.
        for (size_t at = list->body.find("\"fileId\":\""); at != std::string::npos;
             at = list->body.find("\"fileId\":\"", at + 1)) {
            const size_t from = at + 10;
            ids.push_back(list->body.substr(from, list->body.find('"', from) - from));
        }
        ASSERT_EQ(static_cast<int>(ids.size()), c.count) << list->body;
        for (const std::string& id : ids) {
            auto down = http.Get(std::string("/download?token=t&category=sys&type=") + c.type +
                                 "&fileName=x&fileId=" + id);
            ASSERT_TRUE(down);
            ASSERT_EQ(down->status, 200) << id;
            EXPECT_EQ(down->body.substr(0, 2), "BM") << id;
            pictures.insert(down->body);
        }
        // The searched text has 14 characters, and the time follows them directly. This is the
        // mark a client keeps and sends with its next request.
        const size_t timeAt = list->body.find("\"updateTime\":\"") + 14;
        const std::string time = list->body.substr(timeAt, list->body.find('"', timeAt) - timeAt);
        // The time can contain a space, which must not stand in a request line as it is, so each
        // one is sent as "%20".
        std::string since;
        for (char ch : time)
            since += ch == ' ' ? std::string("%20") : std::string(1, ch);
        auto again =
            http.Get(std::string("/list?token=t&category=sys&type=") + c.type + "&updateTime=" + since);
        ASSERT_TRUE(again);
        // Nothing has changed since the time the list itself gave, so the second list must not
        // name a single picture.
        EXPECT_EQ(again->body.find("fileId"), std::string::npos) << again->body;
        EXPECT_EQ(
            http.Get(std::string("/download?token=t&category=sys&type=") + c.type + "&fileId=none")->status,
            404);
    }
    // 6 for people and 4 for rooms, with no picture shared within a list or between the two.
    EXPECT_EQ(pictures.size(), 10u) << "every default avatar is a picture of its own";
    EXPECT_EQ(http.Get("/list?category=sys&type=avatar")->status, 400) << "no token";
    auto documents = http.Get("/list?token=t&category=pri&type=doc&updateTime=");
    ASSERT_TRUE(documents);
    EXPECT_EQ(documents->body.find("person1"), std::string::npos) << documents->body;
}

// A number the guest binds is answered with the demo's login code and handed on, so that the
// client's sign-in after the binding (number and code) is known to the service.
TEST(DemoWebServiceTest, TheBindAnswerNamesTheNumberAndTheLoginCodeAndHandsTheNumberOn) {
    vt::test::TavloService web;
    std::vector<std::string> bound;
    // The callback takes the place of the code that would make the number known to the sign-in
    // service. Here it only records, so that the test can see what was handed on and how often.
    demo::FillWebService(web, [&bound](const std::string& mobile) { bound.push_back(mobile); });
    const std::string base = web.base();
    // The last colon is the one before the port, the first belonging to "http:". atoi stops at the
    // slash after the digits, so "4004/" gives 4004.
    const size_t portAt = base.rfind(':') + 1;
    httplib::Client http("127.0.0.1", std::atoi(base.c_str() + portAt));
    auto reply = http.Post("/Tavlo/account/bind.do", "{\"mobile\":\"13900000009\",\"returnResult\":true}",
                           "application/json");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_NE(reply->body.find("\"mobile\":\"13900000009\""), std::string::npos) << reply->body;
    EXPECT_NE(reply->body.find(std::string("\"loginCode\":\"") + demo::kDemoLoginCode + "\""),
              std::string::npos)
        << reply->body;
    // Compared as a whole list: the number has to be handed on exactly once, and that has to have
    // happened by the time the reply is there.
    EXPECT_EQ(bound, std::vector<std::string>{"13900000009"});
}

// A number the guest bound signs in with the login code as the guest, whose profile now names the
// number and is a guest's no more.
TEST(DemoWebServiceTest, ABoundNumberSignsInAsTheGuestWhoIsAGuestNoMore) {
    vt::svc::ScriptedService svc;
    std::shared_ptr<vt::svc::GroupService> groups = demo::Fill(svc);
    ASSERT_TRUE(svc.Start());
    const std::string guest = demo::Guest().account.node;
    // Type "4" is how a guest's profile is marked here. It is checked before the binding, so that
    // the change at the end means something.
    EXPECT_EQ(groups->Profile(guest).at("type"), "4");
    // The login code alone does not open the door: before the number is bound, the same pair is
    // refused. The binding is then made while the service is running.
    EXPECT_EQ(rawclient::GrantFor(svc.xmppPort(), "13900000099", demo::kDemoLoginCode), "error 0210101");
    demo::AddBoundNumber(svc, *groups, "13900000099");
    // The address is the guest's own, so the number leads to the account that exists already and
    // what the guest did before stays with it. No new account is made for the number.
    EXPECT_EQ(rawclient::GrantFor(svc.xmppPort(), "13900000099", demo::kDemoLoginCode), guest + "@z/pc_win");
    EXPECT_NE(groups->Profile(guest).at("type"), "4");
    EXPECT_EQ(groups->Profile(guest).at("mobile"), "13900000099");
}

// The demo's live classes: the school with its logo, both classes of the school and their members,
// Alice the piano class's head teacher.
TEST(DemoWebServiceTest, TheLiveClassesAnswerTheSchoolItsClassesAndTheirMembers) {
    vt::test::TavloService web;
    demo::FillLiveClasses(web);
    const std::string base = web.base();
    const size_t portAt = base.rfind(':') + 1;
    httplib::Client http("127.0.0.1", std::atoi(base.c_str() + portAt));
    // Gives the body of a good reply and an empty text for none or for an error status, so a check
    // that looks for some text in it fails in those cases too.
    auto post = [&](const std::string& op, const std::string& body) {
        auto reply = http.Post("/Tavlo/complex/" + op + ".do", body, "application/json");
        return reply && reply->status == 200 ? reply->body : std::string();
    };
    const std::string schools = post("getSchoolsOfProfile", R"({"etag":"","profileId":"1001"})");
    EXPECT_NE(schools.find(R"("schoolId":"8001")"), std::string::npos) << schools;
    EXPECT_NE(schools.find("晨星艺术学校"), std::string::npos) << schools;
    // The base address ends in a slash, so the path is joined without one. The picture is then
    // fetched under the same path from the same server.
    const std::string logo = base + "demo/tavlo/school-8001.bmp";
    EXPECT_NE(schools.find(logo), std::string::npos) << schools;
    auto picture = http.Get("/demo/tavlo/school-8001.bmp");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->body.substr(0, 2), "BM");
    const std::string classes =
        post("getClassesOfProfile", R"({"etag":"","profileId":"1001","schoolId":"8001"})");
    EXPECT_NE(classes.find(R"("classId":"800101")"), std::string::npos) << classes;
    EXPECT_NE(classes.find(R"("classId":"800102")"), std::string::npos) << classes;
    EXPECT_EQ(post("getClassesOfProfile", R"({"etag":"","profileId":"1001","schoolId":"9"})").find("classId"),
              std::string::npos);
    const std::string piano = post("getClassMembers", R"({"classId":"800101","etag":""})");
    EXPECT_NE(
        piano.find(
            R"("profileId":"1001","schoolId":"8001","classId":"800101","name":"Alice","role":"班主任")"),
        std::string::npos)
        << piano;
    EXPECT_NE(post("getClassMembers", R"({"classId":"800102","etag":""})").find("周老师"), std::string::npos);
    EXPECT_NE(post("getClass", R"({"classId":"800102"})").find("少儿绘画班"), std::string::npos);
}

// The meeting core's record sync is answered with the demo's two records, then nothing new from
// their anchor.
TEST(DemoMeetingsTest, TheRecordSyncAnswersTheDemosRecordsOnce) {
    vt::test::ScriptedMeetingService meetings;
    // The answers are delivered from a thread of the meeting service, so the list is touched only
    // under this lock, by the callback as well as by the test.
    std::mutex mutex;
    std::vector<std::string> answers;
    meetings.SetDelivery([&](const std::string& xml) {
        std::lock_guard lock(mutex);
        answers.push_back(xml);
    });
    demo::FillMeetings(meetings);
    auto sync = [&](const std::string& anchor) {
        // The anchor goes into the request's id as well, which keeps the two requests apart: "s"
        // for the first and "sdemo-1" for the second.
        meetings.Receive("<iq type='get' id='s" + anchor +
                         "' from='1001@z/pc_win' to='meeting.z'>"
                         "<meeting xmlns='meeting.solvar' action='syn' data-id='001'><lastAnchor>" +
                         anchor + "</lastAnchor></meeting></iq>");
    };
    // Waits for at least n answers and takes the lock anew for each look, so that the callback can
    // add one in between.
    auto answered = [&](size_t n) {
        return vt::test::WaitUntil([&] {
            std::lock_guard lock(mutex);
            return answers.size() >= n;
        });
    };
    sync("");
    // The second request goes out only after the first answer is there, so answers[0] belongs to
    // the first sync and answers[1] to the second.
    ASSERT_TRUE(answered(1));
    sync("demo-1");
    ASSERT_TRUE(answered(2));
    std::lock_guard lock(mutex);
    EXPECT_NE(answers[0].find("<meet-id>demo-m1</meet-id>"), std::string::npos) << answers[0];
    EXPECT_NE(answers[0].find("<meet-id>demo-m2</meet-id>"), std::string::npos) << answers[0];
    EXPECT_NE(answers[0].find("to='1001@z/pc_win'"), std::string::npos) << answers[0];
    EXPECT_EQ(answers[1].find("<meet-info>"), std::string::npos) << answers[1];
    // The anchor comes back unchanged when there is nothing new, so a client can go on asking with
    // the same one.
    EXPECT_NE(answers[1].find("<lastAnchor>demo-1</lastAnchor>"), std::string::npos) << answers[1];
    // The callback refers to the list and the mutex, which were declared after the service and are
    // therefore destroyed before it. Taking it away first keeps a late answer from reaching them.
    meetings.SetDelivery(nullptr);
}

// The meeting service of the demo, asked as the clients' meeting cores ask it.
class DemoMeetingServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Answers and pushes for all users end up in this one list, in the order they were
        // delivered. The receiver is recognised by the "to" attribute in the text, not by separate
        // lists.
        meetings.SetDelivery([this](const std::string& xml) {
            std::lock_guard lock(mutex);
            answers.push_back(xml);
        });
        demo::FillMeetings(meetings);
    }
    // The list and the mutex are declared after the service and destroyed before it, so the
    // callback that uses them has to be gone by then.
    void TearDown() override { meetings.SetDelivery(nullptr); }
    // Sends a meeting request from the user node and returns what came back (count stanzas).
    std::vector<std::string> Ask(const std::string& node, const std::string& action, const std::string& inner,
                                 size_t count = 1) {
        size_t before = 0;
        {
            std::lock_guard lock(mutex);
            // The length before the request is where its own stanzas begin. The caller has to
            // count the pushes it causes as well: one that is not waited for can arrive later and
            // would be taken for the first stanza of the next request.
            before = answers.size();
        }
        meetings.Receive("<iq type='get' id='q" + std::to_string(++sent) + "' from='" + node +
                         "@z/pc_win' to='meeting.z'><meeting xmlns='meeting.solvar' action='" + action +
                         "' data-id='002'>" + inner + "</meeting></iq>");
        EXPECT_TRUE(vt::test::WaitUntil([&] {
            std::lock_guard lock(mutex);
            return answers.size() >= before + count;
        }));
        std::lock_guard lock(mutex);
        // Hands back everything that came since the request, which can be more than the count, as
        // the wait is for at least that many. This is why several tests compare the size with the
        // exact number.
        return {answers.begin() + static_cast<long>(before), answers.end()};
    }
    static bool Has(const std::string& xml, const std::string& part) {
        return xml.find(part) != std::string::npos;
    }

    vt::test::ScriptedMeetingService meetings;
    std::mutex mutex;
    std::vector<std::string> answers;
    int sent = 0;
};

// The accounts' record lists hold the running meeting (Alice as its host) beside their own records;
// its information carries what entering needs, with a member count that makes it a meeting (more
// than 2), not a small call; its members are the three accounts, host first.
TEST_F(DemoMeetingServiceTest, TheScriptsMeetingRunsForBothAccounts) {
    const demo::DemoMeetingScript script = demo::DemoMeetingScriptFile();
    // Fatal, because the checks below spell the id out in the meeting's address.
    ASSERT_EQ(script.runningId, "81234567");
    const std::string meetId = "<meet-id>" + script.runningId + "</meet-id>";
    // The same meeting is seen from both sides: Alice has role 0, the host, and Bob role 1. Of the
    // ended records, demo-m2 is Alice's alone.
    const struct {
        const char* node;
        const char* role;
        bool m2;
    } cases[] = {{"1001", "<role>0</role>", true}, {"1002", "<role>1</role>", false}};
    for (const auto& c : cases) {
        const std::string list = Ask(c.node, "syn", "<lastAnchor></lastAnchor>").at(0);
        EXPECT_TRUE(Has(list, meetId + "<meet-subject>Tavlo demo meeting</meet-subject><jid>1001@z</jid>"))
            << list;
        EXPECT_TRUE(Has(list, c.role)) << list;
        EXPECT_TRUE(Has(list,
                        "<meet-id>demo-m1</meet-id><meet-subject>产品评审会</meet-subject>"
                        "<start-time>2024-05-06 10:00:00</start-time>"))
            << list;
        EXPECT_EQ(Has(list, "<meet-id>demo-m2</meet-id>"), c.m2) << list;
        // an ended record: Alice's, with both accounts, of its subject's series
        EXPECT_TRUE(
            Has(list,
                "<end-time>2024-05-06 10:45:00</end-time><jid>1001@z</jid><member-count>2</member-count>"
                "<meet-tag>产品评审会</meet-tag><m-status>0</m-status>"))
            << list;
    }
    // an ended meeting's members are the accounts whose records hold it, its host first
    const std::string ended = Ask("1002", "syn", "<meet-id>demo-m1</meet-id>").at(0);
    EXPECT_TRUE(Has(ended, "<jid>1001@z</jid><resource>pc_win</resource><role>0</role>")) << ended;
    EXPECT_TRUE(Has(ended, "<jid>1002@z</jid>")) << ended;
    // Asks about two meetings at once, one of them unknown. The answer must describe the known one
    // and stay silent about "x".
    const std::string info =
        Ask("1002", "query-meeting-info", "<item>" + meetId + "</item><item><meet-id>x</meet-id></item>")
            .at(0);
    EXPECT_TRUE(Has(info, "<item>" + meetId)) << info;
    EXPECT_TRUE(Has(info, "<public-url>https://meet.example.com/r/81234567</public-url>")) << info;
    EXPECT_TRUE(Has(info, "<host-pswd>")) << info;
    EXPECT_TRUE(Has(info, "<member-count>3</member-count>")) << info;
    // The second search starts just after the first "<item>", so npos means that there is exactly
    // one.
    EXPECT_EQ(info.find("<item>", info.find("<item>") + 1), std::string::npos) << info;
    // The same action "syn" answers two questions: with a meeting's id it lists the members, with
    // an anchor the records of the user who asks.
    const std::string members = Ask("1002", "syn", meetId).at(0);
    EXPECT_TRUE(Has(members, "<jid>1001@z</jid><resource>pc_win</resource><role>0</role>")) << members;
    EXPECT_TRUE(Has(members, "<jid>1002@z</jid><resource>pc_win</resource><role>1</role>")) << members;
    EXPECT_TRUE(Has(members, "<jid>1003@z</jid><resource>pc_win</resource><role>1</role>")) << members;
    EXPECT_TRUE(Has(Ask("1003", "syn", "<lastAnchor></lastAnchor>").at(0), meetId));
}

// A created meeting gets an id of its own, its information is known afterwards, and the video call
// of its host (a transparent message) reaches the account it names from the host.
TEST_F(DemoMeetingServiceTest, ACreatedMeetingIsCalledThroughTheTransparentMessage) {
    // Two stanzas are awaited, the answer and the push telling the host that the list of records
    // has changed. The test reads the first, but leaving out the second would spoil the next
    // request.
    const std::string created = Ask("1001", "create", "<meet-subject>Call</meet-subject>", 2).at(0);
    EXPECT_TRUE(Has(created, "<meet-id>demo-c1</meet-id><meet-subject>Call</meet-subject>")) << created;
    EXPECT_TRUE(Has(Ask("1001", "query-meeting-info", "<item><meet-id>demo-c1</meet-id></item>").at(0),
                    "<jid>1001@z</jid>"));
    // The message is not interpreted by the service: what stands in params has to reach the
    // receiver as it was, with the sender added as operator. Two stanzas are expected, the result
    // for Alice and the message for Bob.
    const std::vector<std::string> call =
        Ask("1001", "transparent",
            "<tos><jid>1002@z</jid></tos><params code='201'><meet-id>demo-c1</meet-id></params>"
            "<trans-strategy>1</trans-strategy>",
            2);
    ASSERT_EQ(call.size(), 2u);
    EXPECT_TRUE(Has(call[0], "type='result'")) << call[0];
    EXPECT_TRUE(Has(call[1], "to='1002@z'")) << call[1];
    EXPECT_TRUE(Has(call[1], "<operator>1001@z/pc_win</operator><params code='201'>")) << call[1];
    // Sent without any meeting id. Such requests still have to be answered with a result, so that
    // a client is not left waiting for one.
    for (const char* action : {"change-status", "close", "set-role"})
        EXPECT_TRUE(Has(Ask("1001", action, "").at(0), "type='result'")) << action;
}

// An account that entered a created meeting is told when its host closes it; the host is not. Both
// are told that their record lists changed.
TEST_F(DemoMeetingServiceTest, AClosedMeetingIsToldToTheMembersThatEnteredIt) {
    ASSERT_TRUE(Has(Ask("1001", "create", "<meet-subject>Call</meet-subject>", 2).at(0), "demo-c1"));
    const std::string id = "<meet-id>demo-c1</meet-id>";
    // Bob's entry makes him a member, and it gives two stanzas: his answer and the push about his
    // own list.
    EXPECT_TRUE(Has(Ask("1002", "change-status", id + "<p-m-status>0</p-m-status><role>1</role>", 2).at(0),
                    "type='result'"));
    // Four stanzas: the host's answer, the closing told to Bob, and one list change for each of
    // the two. The first two are checked by position, the last two just for their kind, so their
    // order between the users is left open.
    const std::vector<std::string> closed = Ask("1001", "close", id + "<reason>1</reason>", 4);
    ASSERT_EQ(closed.size(), 4u);
    EXPECT_TRUE(Has(closed[0], "type='result'")) << closed[0];
    EXPECT_TRUE(Has(closed[1], "to='1002@z'")) << closed[1];
    EXPECT_TRUE(Has(closed[1], "action='close'><meet-id>demo-c1</meet-id><operator>1001@z/pc_win</operator>"))
        << closed[1];
    for (size_t i = 2; i < closed.size(); ++i)
        EXPECT_TRUE(Has(closed[i], "action='meetlistupdate'")) << closed[i];
    // a meeting nobody else entered closes with the answer and its host's list change
    ASSERT_TRUE(Has(Ask("1001", "create", "<meet-subject>Alone</meet-subject>", 2).at(0), "demo-c2"));
    const std::vector<std::string> alone = Ask("1001", "close", "<meet-id>demo-c2</meet-id>", 2);
    // Nobody but the host is involved, so there is no stanza about the closing itself. An
    // additional one would show in the exact size.
    ASSERT_EQ(alone.size(), 2u);
    EXPECT_TRUE(Has(alone[1], "to='1001@z'><meeting xmlns='meeting.solvar' action='meetlistupdate'>"))
        << alone[1];
}

// A created meeting is a running record of its host at once and of a member once it entered; after
// its close it is an ended record of both. Each change is told, and a sync from the anchor it answered
// has nothing new until the next change.
TEST_F(DemoMeetingServiceTest, TheRecordListsFollowACreatedMeetingUntilItsClose) {
    const std::string running =
        "<meet-id>demo-c1</meet-id><meet-subject>Call</meet-subject><jid>1001@z</jid>";
    // Asks for what is new since the anchor. The test uses Alice's anchors for Bob's requests too,
    // so an anchor has to mark the same moment for both accounts.
    auto records = [&](const std::string& node, const std::string& anchor) {
        return Ask(node, "syn", "<lastAnchor>" + anchor + "</lastAnchor>").at(0);
    };
    auto anchorOf = [](const std::string& list) {
        // "<lastAnchor>" has 12 characters, so the value starts 12 after it and ends where the
        // closing tag begins: "<lastAnchor>demo-1</lastAnchor>" gives "demo-1".
        const size_t at = list.find("<lastAnchor>") + 12;
        return list.substr(at, list.find("</lastAnchor>") - at);
    };
    // The starting point: the list is free of the new meeting, and its anchor leads to an empty
    // answer. What appears from here on is caused by the steps below.
    const std::string first = records("1001", "");
    EXPECT_FALSE(Has(first, "demo-c1")) << first;
    EXPECT_FALSE(Has(records("1001", anchorOf(first)), "<meet-info>"));

    const std::vector<std::string> created = Ask("1001", "create", "<meet-subject>Call</meet-subject>", 2);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_TRUE(Has(created[1], "to='1001@z'><meeting xmlns='meeting.solvar' action='meetlistupdate'>"))
        << created[1];
    const std::string hosted = records("1001", anchorOf(first));
    EXPECT_TRUE(Has(hosted, running + "<start-time>")) << hosted;
    // A status of 1 marks a meeting that is still running, and role 0 marks its host.
    EXPECT_TRUE(Has(hosted, "<m-status>1</m-status><role>0</role>")) << hosted;
    // Bob has not entered yet, so the meeting must not show in his list, although the anchor is
    // older than its creation.
    EXPECT_FALSE(Has(records("1002", anchorOf(first)), "demo-c1"));

    const std::vector<std::string> entered =
        Ask("1002", "change-status", "<meet-id>demo-c1</meet-id><p-m-status>0</p-m-status>", 2);
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_TRUE(Has(entered[1], "to='1002@z'><meeting xmlns='meeting.solvar' action='meetlistupdate'>"))
        << entered[1];
    // Asked from the anchor that followed the creation, so the meeting turns up because Bob
    // entered it and not because it was new. His role is 1, that of a member.
    const std::string member = records("1002", anchorOf(hosted));
    EXPECT_TRUE(Has(member, running)) << member;
    EXPECT_TRUE(Has(member, "<m-status>1</m-status><role>1</role>")) << member;

    ASSERT_EQ(Ask("1001", "close", "<meet-id>demo-c1</meet-id>", 4).size(), 4u);
    // Both accounts are asked from the anchor before the close, so the closed meeting has to count
    // as a change for each. It now has status 0, two members and its subject as its tag; from the
    // anchor of that answer there is nothing more.
    for (const char* node : {"1001", "1002"}) {
        const std::string ended = records(node, anchorOf(member));
        EXPECT_TRUE(Has(ended, running)) << ended;
        EXPECT_TRUE(
            Has(ended, "<member-count>2</member-count><meet-tag>Call</meet-tag><m-status>0</m-status>"))
            << ended;
        EXPECT_FALSE(Has(records(node, anchorOf(ended)), "<meet-info>"));
    }
    // a second close changes nothing
    EXPECT_EQ(Ask("1001", "close", "<meet-id>demo-c1</meet-id>").size(), 1u);
}

// A renamed meeting answers its new subject from then on, and its members, the renaming host too, are
// told that its information changed; an unknown meeting's rename is answered alone.
TEST_F(DemoMeetingServiceTest, ARenamedMeetingIsToldToItsMembers) {
    ASSERT_TRUE(Has(Ask("1001", "create", "<meet-subject>Call</meet-subject>", 2).at(0), "demo-c1"));
    const std::string id = "<meet-id>demo-c1</meet-id>";
    // Bob enters first, so that there is a second member to be told about the rename.
    EXPECT_TRUE(Has(Ask("1002", "change-status", id + "<p-m-status>0</p-m-status><role>1</role>", 2).at(0),
                    "type='result'"));
    // Three stanzas: the answer and one push for each member, Alice before Bob. The pushes name
    // the meeting but are not checked for the new subject, which the query after them asks for.
    const std::vector<std::string> renamed = Ask(
        "1001", "modify-meeting-info",
        "<item>" + id + "<modify-type>1</modify-type><meet-subject>周会 &amp; more</meet-subject></item>", 3);
    ASSERT_EQ(renamed.size(), 3u);
    EXPECT_TRUE(Has(renamed[0], "type='result'")) << renamed[0];
    EXPECT_TRUE(Has(renamed[1], "to='1001@z'")) << renamed[1];
    EXPECT_TRUE(Has(renamed[2], "to='1002@z'")) << renamed[2];
    for (size_t i = 1; i < renamed.size(); ++i)
        EXPECT_TRUE(Has(renamed[i], "<meeting xmlns='meeting.solvar' action='meetinfoupdate'>" + id))
            << renamed[i];
    // The subject has a non-ASCII part and an escaped "&". It has to come back escaped exactly
    // once: an "&" on its own would be invalid XML, and "&amp;amp;" would show the escape to the
    // user.
    const std::string info = Ask("1002", "query-meeting-info", "<item>" + id + "</item>").at(0);
    EXPECT_TRUE(Has(info, id + "<meet-subject>周会 &amp; more</meet-subject>")) << info;
    // The service has no member to tell about a meeting it does not know, so the exact size of 1
    // shows that no push went out.
    EXPECT_EQ(
        Ask("1001", "modify-meeting-info", "<item><meet-id>x</meet-id><meet-subject>y</meet-subject></item>")
            .size(),
        1u);
}

TEST(DemoMeetingScriptTest, RefusesBrokenServiceLinesNamingTheLine) {
    // One script for each refusal. In the first the time is set off by a space instead of the "T",
    // in the second the number belongs to no demo account, the third has a second running line,
    // and the fourth has a running line with no meeting line before it.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"meeting 5 S\nrecord 13800000001 m1 2024-05-06 10:00 S\n", "line 2: a record needs"},
        {"meeting 5 S\nrecord 13900000000 m1 2024-05-06T10:00:00 S\n", "line 2: no demo account 13900000000"},
        {"meeting 5 S\nrunning 13800000001\nrunning 13800000002\n", "line 3: one running line"},
        {"running 13800000001\n", "line 1: a running line needs the meeting line"},
    };
    for (const auto& c : cases) {
        demo::DemoMeetingScript script;
        std::string error;
        EXPECT_FALSE(demo::ReadMeetingScript(c.text, &script, &error)) << c.text;
        // A position of 0 means that the message begins with the expected text, line number
        // included. The rest of the wording may change without breaking the test.
        EXPECT_EQ(error.find(c.error), 0u) << c.text << " gave " << error;
    }
    demo::DemoMeetingScript script;
    std::string error;
    // The same kinds of line in a correct script, with a "self" line between them that has to be
    // accepted as well. A subject runs to the end of its line, so it may contain spaces.
    ASSERT_TRUE(
        demo::ReadMeetingScript("meeting 9 Sub ject\nself 1 host X\nrunning 13800000002 13800000001\n"
                                "record 13800000002 r1 2024-01-02T03:04:05 A b\n",
                                &script, &error))
        << error;
    EXPECT_EQ(script.runningId, "9");
    EXPECT_EQ(script.runningSubject, "Sub ject");
    // The numbers keep the order of the line, so a script can name another account first than the
    // demo's own does.
    EXPECT_EQ(script.runningLogins, (std::vector<std::string>{"13800000002", "13800000001"}));
    ASSERT_EQ(script.records.size(), 1u);
    // The "T" that joins date and time in the script becomes a space, the form the record lists
    // use.
    EXPECT_EQ(script.records[0].startTime, "2024-01-02 03:04:05");
    EXPECT_EQ(script.records[0].subject, "A b");
}

// With a hold file the answer to an upload waits until the file goes; the picture is then kept as
// any other.
TEST(DemoFilesTest, AnUploadIsAnsweredOnlyOnceTheHoldFileIsGone) {
    vt::test::TempEnv env;
    const std::filesystem::path hold = env.path("hold");
    vt::test::WriteFile(hold, "");
    demo::DemoFiles files;
    // Set before the start, so that no upload can be answered without the hold being looked at.
    files.SetUploadHold(hold.string());
    files.Start();
    // The upload runs on a thread of its own, because the call does not return until the server
    // answers. It gives -1 when no answer came at all, which no HTTP status can be.
    std::future<int> answer = std::async(std::launch::async, [&] {
        httplib::Client http("127.0.0.1", files.port());
        httplib::MultipartFormDataItems items = {{"file", "held", "held.png", "application/octet-stream"}};
        auto up = http.Post("/upload?category=pub&type=im&fileName=held.png&cursor=0", items);
        return up ? up->status : -1;
    });
    // Waits until the server itself reports the upload as held. Without this the check below could
    // pass simply because the request had not arrived yet.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return files.HeldUploads() == 1; }, std::chrono::seconds(10)));
    // A wait of zero only asks whether the answer is there already. It must not be, as the hold
    // file still exists.
    EXPECT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    std::filesystem::remove(hold);
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(answer.get(), 200);
    // The counter has to go down again, or a later wait for a held upload would be satisfied by
    // this one.
    EXPECT_EQ(files.HeldUploads(), 0);
    httplib::Client http("127.0.0.1", files.port());
    // The first upload of a new server gets the id 1, so the file can be fetched without reading
    // the reply.
    auto down = http.Get("/download?fileId=1");
    ASSERT_TRUE(down);
    EXPECT_EQ(down->body, "held");
}

// The demo program as run.sh starts it, on a state folder: its ports once it listens.
class DemoProgram {
public:
    explicit DemoProgram(std::string folder) : m_folder(std::move(folder)) {}
    // Stops the program even when a failed assertion leaves the test early, so that no process
    // stays behind holding the ports.
    ~DemoProgram() { Stop(); }
    std::optional<demo::DemoPorts> Start() {
        // The programs are looked for in VT_BIN_DIR, or in the current folder when the variable is
        // not set.
        const std::string program =
            std::string(getenv("VT_BIN_DIR") ? getenv("VT_BIN_DIR") : ".") + "/veltis-demo-service";
        const std::string ports = m_folder + "/ports.txt";
        // Removed first, because the wait below takes a readable ports file as the sign that the
        // program listens. One left by the run before would end the wait at once, before the new
        // program is up.
        std::filesystem::remove(ports);
        std::vector<std::string> args = {program, "--ports-file", ports, "--state", m_folder + "/state"};
        std::vector<char*> argv;
        // The pointers refer to the strings in args, which therefore must not change until the
        // program has been spawned. posix_spawn expects the list to end with a null pointer.
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            return std::nullopt;
        std::optional<demo::DemoPorts> found;
        // An absent or incomplete file gives no ports, so the loop simply tries again until the
        // text is complete. After 20 seconds without success the result is empty, and the tests
        // assert on it.
        vt::test::WaitUntil([&] { return (found = demo::ParsePorts(vt::test::ReadFile(ports))).has_value(); },
                            std::chrono::seconds(20));
        return found;
    }
    void Stop() {
        // Makes a second call harmless: the tests stop the program themselves, and the destructor
        // calls this again. Once stopped, or if it never started, there is no process to signal.
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        // An exit code of 0 is expected after SIGTERM, so the program has to catch the signal and
        // end in its own way instead of being killed by it.
        EXPECT_EQ(vt::test::WaitChild(m_pid), 0);
        m_pid = -1;
    }

private:
    std::string m_folder;
    pid_t m_pid = -1;
};

// A file sent in one run of the demo loads in the next: the file server keeps it in the state
// folder and listens on the same port, which the address the sender got names.
TEST(DemoFilesTest, AFileOfOneRunLoadsInTheNextFromTheSameAddress) {
    vt::test::TempEnv env;
    // The given length keeps the NUL in the middle, so the comparison after the restart also
    // covers bytes behind it.
    const std::string content("a file of the first run\n\0 and its bytes", 40);
    std::string address;  // "/download?fileId=N" on the port of the first run
    std::optional<demo::DemoPorts> first;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // A new process for each run, always on the same folder. Nothing but that folder can carry
        // the file over.
        DemoProgram program(env.path("demo").string());
        std::optional<demo::DemoPorts> ports = program.Start();
        ASSERT_TRUE(ports);
        httplib::Client http("127.0.0.1", ports->files);
        if (run == 0) {
            first = ports;
            httplib::MultipartFormDataItems items = {
                {"file", content, "notes.txt", "application/octet-stream"}};
            auto up = http.Post("/upload?category=pub&type=im&fileName=notes.txt&cursor=0", items);
            ASSERT_TRUE(up);
            const std::string prefix = "\"url\":\"http://127.0.0.1:" + std::to_string(ports->files);
            const size_t at = up->body.find(prefix);
            ASSERT_NE(at, std::string::npos) << up->body;
            // Keeps the path without host and port. The second run asks its own port for it, and
            // the comparison of the two ports shows that the full address is still good.
            address = up->body.substr(at + prefix.size(),
                                      up->body.find('"', at + prefix.size()) - at - prefix.size());
        } else {
            EXPECT_EQ(ports->files, first->files) << "the file server took another port";
            auto down = http.Get(address);
            ASSERT_TRUE(down);
            EXPECT_EQ(down->status, 200);
            EXPECT_EQ(down->body, content);
            // a new file gets an id of its own: the kept one stays
            httplib::MultipartFormDataItems items = {{"file", "second", "b.txt", "application/octet-stream"}};
            auto up = http.Post("/upload?category=pub&type=im&fileName=b.txt&cursor=0", items);
            ASSERT_TRUE(up);
            // The closing quotation mark is part of the search, so that an address ending in 1 is
            // not found inside one ending in 10.
            EXPECT_EQ(up->body.find(address + "\""), std::string::npos) << up->body;
            EXPECT_EQ(http.Get(address)->body, content);
        }
        // Stopped within the run, so that the next program finds the ports free and the folder no
        // longer in use.
        program.Stop();
    }
    // an id is a number: nothing else of the folder is served
    demo::DemoFiles files;
    // Opens the folder the program used with a file server inside the test. The program has been
    // stopped by then, so the two never share it.
    ASSERT_TRUE(files.KeepIn(env.path("demo/state/files").string()));
    files.Start();
    httplib::Client http("127.0.0.1", files.port());
    // Ids that are not plain numbers: a path leading out of the folder, a name with an ending,
    // nothing at all, and twenty nines, which are digits but do not fit into 64 bits. Each has to
    // be answered like an unknown file.
    for (const char* id : {"../history.db", "1.part", "", "99999999999999999999"})
        EXPECT_EQ(http.Get(std::string("/download?fileId=") + id)->status, 404) << id;
}

// The demo restarted on its state folder listens where the clients of the last run look: the same
// load balancer, XMPP, file, web-service and link ports, and the web service there answers the
// meeting core's token request (a client that kept its "-ms" address enters a meeting).
TEST(DemoStateTest, ARestartedDemoListensOnEveryPortOfItsLastRun) {
    vt::test::TempEnv env;
    std::optional<demo::DemoPorts> first;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        DemoProgram program(env.path("demo").string());
        std::optional<demo::DemoPorts> ports = program.Start();
        ASSERT_TRUE(ports);
        // A web or link port of 0 means that there is none, and two runs without them would agree
        // as well. This makes sure that there is something to compare.
        EXPECT_GT(ports->web, 0);
        EXPECT_GT(ports->link, 0);
        if (!first) {
            first = ports;
        } else {
            EXPECT_EQ(ports->lookup, first->lookup);
            EXPECT_EQ(ports->xmpp, first->xmpp);
            EXPECT_EQ(ports->files, first->files);
            EXPECT_EQ(ports->web, first->web) << "the web service took another port";
            EXPECT_EQ(ports->link, first->link) << "the meeting link took another port";
        }
        // Asked in both runs: that the port is the same does not show that the web service behind
        // it answers again.
        httplib::Client web("127.0.0.1", ports->web);
        auto token = web.Get(demo::kMeetingTokenPath);
        ASSERT_TRUE(token);
        EXPECT_EQ(token->status, 200);
        EXPECT_EQ(token->body, demo::kMeetingTokenReply);
        program.Stop();
    }
}

// The file ids a document service's reply names.
std::vector<std::string> FileIdsIn(const std::string& body) {
    // Returns the ids in the order of the text and keeps repeats, so the size of the result is the
    // number of files listed. The searched text has 10 characters, which is why the id starts 10
    // after each hit.
    std::vector<std::string> ids;
    for (size_t at = body.find("\"fileId\":\""); at != std::string::npos;
         at = body.find("\"fileId\":\"", at + 1)) {
        const size_t from = at + 10;
        ids.push_back(body.substr(from, body.find('"', from) - from));
    }
    return ids;
}

// Each account's token lists its own folder and the organisation's token the organisation's, on
// the port that also takes pictures; a user never reaches another's files.
TEST(DemoFilesTest, TheDocumentServiceListsEachAccountsOwnFilesAndTheOrganisations) {
    demo::DemoFiles files;
    files.Start();
    vt::test::DocService& docs = files.documents();
    httplib::Client http("127.0.0.1", files.port());
    const demo::DemoUser& alice = demo::Users()[0];
    const demo::DemoUser& bob = demo::Users()[1];
    // Worked out the way a client does it, as the MD5 of node, separator and password, and then
    // compared with the service's own. If the two drifted apart, clients would be refused with
    // correct passwords.
    const std::string aliceToken =
        vt::test::DocService::Md5Hex(alice.account.node + demo::kTokenSeparator + alice.account.password);
    const std::string bobToken = docs.UserToken(bob.account.node);
    ASSERT_EQ(docs.UserToken(alice.account.node), aliceToken);
    // The answer is the reply's body, or a fixed text when there was none, which contains no id
    // and so reads as an empty folder in the checks.
    auto list = [&](const std::string& token, const std::string& scope, const std::string& folder) {
        auto r = http.Get("/list?token=" + token + "&category=" + scope + "&type=" + folder + "&updateTime=");
        return r ? r->body : std::string("no reply");
    };
    const auto idsIn = FileIdsIn;

    // Two documents, a picture, an important file and another one make five for each account. Both
    // have the same numbers, so the ids are compared as well: no file may appear in both lists.
    const struct {
        const char* scope;
        const char* folder;
        size_t count;
    } kDemoFolders[] = {{"pri", "doc", 2}, {"pri", "pic", 1}, {"pri", "imp", 1}, {"pri", "other", 1}};
    for (const auto& f : kDemoFolders) {
        const std::vector<std::string> mine = idsIn(list(aliceToken, f.scope, f.folder));
        const std::vector<std::string> his = idsIn(list(bobToken, f.scope, f.folder));
        EXPECT_EQ(mine.size(), f.count) << f.folder;
        EXPECT_EQ(his.size(), f.count) << f.folder;
        for (const std::string& id : mine)
            EXPECT_EQ(std::find(his.begin(), his.end(), id), his.end()) << id;
    }
    EXPECT_NE(list(aliceToken, "pri", "doc").find("会议纪要.txt"), std::string::npos);
    // The refusal stands in the reply's own result field, which is where this service reports it,
    // so the text is checked and not the HTTP status.
    EXPECT_NE(list("wrong", "pri", "doc").find("\"result\":\"401\""), std::string::npos);

    // The organisation's token is made from its id alone, without a password, unlike a user's.
    const std::string orgToken = vt::test::DocService::Md5Hex(demo::kOrgId);
    for (const char* folder : {"orgFile", "orgOfficeFile", "orgOther"})
        EXPECT_EQ(idsIn(list(orgToken, "pub", folder)).size(), 1u) << folder;
    // The folder is not empty, as the lines above show, but a user's token does not open it.
    EXPECT_TRUE(idsIn(list(aliceToken, "pub", "orgFile")).empty());

    // downloads: the owner's bytes; another user's file refused; a picture download is no document's
    const std::string aliceFile = idsIn(list(aliceToken, "pri", "doc")).front();
    auto own = http.Get("/download?token=" + aliceToken + "&fileId=" + aliceFile);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->status, 200);
    EXPECT_EQ(own->body, docs.FindFile(aliceFile)->content);
    // The id is right and the token belongs to a real user, yet the file is another's: that is
    // 403, where an unknown id would be 404.
    EXPECT_EQ(http.Get("/download?token=" + bobToken + "&fileId=" + aliceFile)->status, 403);
    const std::string big = idsIn(list(bobToken, "pri", "other")).front();
    auto generated = http.Get("/download?token=" + bobToken + "&fileId=" + big);
    ASSERT_TRUE(generated);
    // 3 << 20 is 3 * 1048576 = 3145728 bytes, so this file is large enough for a client to show
    // progress while it loads.
    EXPECT_EQ(generated->body.size(), 3u << 20);

    // an upload into a document folder is the uploader's; one of type "im" stays a picture
    const std::string text = "notes";
    httplib::MultipartFormDataItems part = {{"file", text, "n.txt", "application/octet-stream"}};
    // The upload sends the MD5 of the content along as hashCode and names the owner by profile id
    // as well as by token.
    auto up =
        http.Post("/upload?token=" + bobToken + "&profileId=" + bob.account.node +
                      "&category=pri&type=doc&fileName=n.txt&hashCode=" + vt::test::DocService::Md5Hex(text),
                  part);
    ASSERT_TRUE(up);
    EXPECT_NE(up->body.find("\"result\":\"200\""), std::string::npos) << up->body;
    // The upload is a third document for Bob, while Alice still has her two.
    EXPECT_EQ(idsIn(list(bobToken, "pri", "doc")).size(), 3u);
    EXPECT_EQ(idsIn(list(aliceToken, "pri", "doc")).size(), 2u);
    auto picture = http.Post("/upload?token=" + bobToken + "&category=pub&type=im&fileName=p.png", part);
    ASSERT_TRUE(picture);
    // The two services answer in different forms: "status":200 comes from the picture upload and
    // "result":"200" from the document service. The form therefore shows which of them took a file
    // of type "im".
    EXPECT_NE(picture->body.find("\"status\":200"), std::string::npos) << picture->body;
}

}  // namespace

// The document folders of one run are those of the next: an upload, a move and a delete stay as
// they were, a listing since the mark of the first run reports nothing new, a new upload gets an
// id of its own; a damaged file is refused with its reason, never replaced.
TEST(DemoFilesTest, TheDocumentFoldersOfOneRunAreThoseOfTheNext) {
    vt::test::TempEnv env;
    const std::string folder = env.path("state/files").string();
    const demo::DemoUser& bob = demo::Users()[1];
    const auto idsIn = FileIdsIn;
    std::string token, uploaded, moved, deleted, mark;
    // The length of 25 takes in the NUL and the "!" after it, so a store that cut the content at
    // the NUL would be noticed.
    const std::string text("bytes of the first run\n\0!", 25);
    {
        demo::DemoFiles files;
        // The folder is set before the start, so that requests are answered from what it holds
        // from the first one on.
        ASSERT_TRUE(files.KeepIn(folder));
        files.Start();
        token = files.documents().UserToken(bob.account.node);
        httplib::Client http("127.0.0.1", files.port());
        auto list = [&](const char* type) {
            return idsIn(
                http.Get("/list?token=" + token + "&category=pri&type=" + type + "&updateTime=")->body);
        };
        httplib::MultipartFormDataItems part = {{"file", text, "n.txt", "application/octet-stream"}};
        auto up = http.Post(
            "/upload?token=" + token + "&profileId=" + bob.account.node +
                "&category=pri&type=doc&fileName=n.txt&hashCode=" + vt::test::DocService::Md5Hex(text),
            part);
        ASSERT_TRUE(up);
        uploaded = idsIn(up->body).at(0);
        const std::vector<std::string> docs = list("doc");
        ASSERT_GE(docs.size(), 3u);
        // Picks a document that is not the one just uploaded, wherever the list puts that, so the
        // upload and the move are checked on different files.
        moved = docs[0] == uploaded ? docs[1] : docs[0];
        deleted = list("pic").at(0);
        EXPECT_NE(http.Post("/move?token=" + token + "&srcFileId=" + moved + "&tagCategory=pri&tagType=imp")
                      ->body.find("\"result\":\"200\""),
                  std::string::npos);
        EXPECT_NE(http.Post("/delete?token=" + token + "&fileId=" + deleted)->body.find("\"result\":\"200\""),
                  std::string::npos);
        // Taken after the upload, the move and the delete, so it stands for the state with all
        // three done.
        mark = files.documents().Watermark();
    }
    demo::DemoFiles files;
    ASSERT_TRUE(files.KeepIn(folder));
    files.Start();
    vt::test::DocService& docs = files.documents();
    // The mark itself has to survive, not only the files. If it began again, a client's older mark
    // would be ahead of the service and hide later changes from it.
    EXPECT_EQ(docs.Watermark(), mark);
    ASSERT_TRUE(docs.FindFile(uploaded));
    EXPECT_EQ(docs.FindFile(uploaded)->content, text);
    EXPECT_EQ(docs.FindFile(moved)->type, "imp");
    EXPECT_FALSE(docs.FindFile(deleted));
    httplib::Client http("127.0.0.1", files.port());
    // The mark starts with four characters, "rev" and a space. They are replaced by "rev%20", as a
    // space cannot stand in the request: "rev 7" is sent as "rev%207".
    auto since =
        http.Get("/list?token=" + token + "&category=pri&type=imp&updateTime=" + "rev%20" + mark.substr(4));
    ASSERT_TRUE(since);
    // The folder does hold the moved file, so it is the mark that makes the list empty: the move
    // happened before it was taken.
    EXPECT_TRUE(idsIn(since->body).empty()) << since->body;
    auto down = http.Get("/download?token=" + token + "&fileId=" + uploaded);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->body, text);
    // another user still cannot reach it
    const std::string aliceToken = docs.UserToken(demo::Users()[0].account.node);
    EXPECT_EQ(http.Get("/download?token=" + aliceToken + "&fileId=" + uploaded)->status, 403);
    httplib::MultipartFormDataItems part = {{"file", "second", "b.txt", "application/octet-stream"}};
    auto up = http.Post(
        "/upload?token=" + token + "&profileId=" + bob.account.node +
            "&category=pri&type=doc&fileName=b.txt&hashCode=" + vt::test::DocService::Md5Hex("second"),
        part);
    ASSERT_TRUE(up);
    const std::vector<std::string> second = idsIn(up->body);
    ASSERT_EQ(second.size(), 1u);
    // The ids given out in the first run have to stay taken. A repeated one would put the new
    // content in place of a kept file.
    EXPECT_NE(second[0], uploaded);
    EXPECT_NE(second[0], moved);

    // a damaged file stays as it is and the reason is given
    const std::string damaged = env.path("damaged").string();
    std::filesystem::create_directories(damaged);
    // A state file that breaks off in the middle of its content.
    std::ofstream(damaged + "/documents.state") << "veltis-docservice 1\n3:12";
    demo::DemoFiles again;
    std::string error;
    // Opening has to fail rather than go on with empty folders, which would be written over the
    // kept ones at the next change.
    EXPECT_FALSE(again.KeepIn(damaged, &error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    std::ifstream kept(damaged + "/documents.state");
    // Read back byte for byte, so the failed attempt must neither have repaired nor emptied the
    // file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "veltis-docservice 1\n3:12");
}
