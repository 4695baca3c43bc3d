// The demo service as a client meets it: each account's session list names the sample
// conversation, whose messages come back from the history service in the form the client reads,
// and pictures go up to the file server and come down again.
#include <gtest/gtest.h>

#include <gloox/tag.h>

#include "DemoData.h"
#include "DemoFiles.h"
#include "RawClient.h"

namespace {

using rawclient::Connection;

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        demo::Fill(svc);
        ASSERT_TRUE(svc.Start());
    }
    std::unique_ptr<Connection> Login(const demo::DemoUser& user) {
        const std::string full = user.account.node + "@z/pc_win";
        svc.SetGrant({user.account.login, "T" + user.account.node, "S" + user.account.node, full});
        return rawclient::LoginWithToken(svc.xmppPort(), "S" + user.account.node, full,
                                         "T" + user.account.node);
    }
    static std::unique_ptr<gloox::Tag> Ask(Connection& c, const std::string& xml) {
        EXPECT_TRUE(c.Send(xml));
        auto next = c.Next();
        return next ? rawclient::Parse(*next) : nullptr;
    }
    vt::svc::ScriptedService svc;
};

TEST_F(DemoTest, EachSessionListNamesTheSampleConversationAndItsMessagesReadAsTextSections) {
    const auto& users = demo::Users();
    ASSERT_EQ(users.size(), 2u);
    struct Case {
        size_t user;
        std::string row;  // jid, flag, maxsequence, status (unread)
    } cases[] = {{0, "u1002@z,0,3,0"}, {1, "u1001@z,0,3,1"}};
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
        for (const gloox::Tag* r : x->findChild("item")->findChildren("r"))
            rows.push_back(r->cdata());
        EXPECT_EQ(rows, std::vector<std::string>{c.row});

        const std::string peer = c.row.substr(0, c.row.find(','));
        auto history =
            Ask(*conn,
                "<iq type='get' id='h1' to='history.z'><query xmlns='history.solvar' orgid='-1'>"
                "<item><jid>" +
                    peer + "</jid><sequences>[1,3]</sequences><role>all</role></item></query></iq>");
        ASSERT_TRUE(history);
        const gloox::Tag* query = history->findChild("query", "xmlns", "history.solvar");
        ASSERT_TRUE(query);
        ASSERT_EQ(query->children().size(), 3u);
        for (const gloox::Tag* item : query->children()) {
            auto message = rawclient::Parse(item->cdata());
            ASSERT_TRUE(message);
            const gloox::Tag* body = message->findChild("body");
            ASSERT_TRUE(body);
            EXPECT_EQ(body->findAttribute("type"), "1");
            // the body's text is the sections of a text message, one text section
            auto sections = rawclient::Parse(body->cdata());
            ASSERT_TRUE(sections) << body->cdata();
            EXPECT_EQ(sections->name(), "sections");
            ASSERT_EQ(sections->children().size(), 1u);
            EXPECT_EQ(sections->children().front()->findAttribute("type"), "0");
            EXPECT_FALSE(sections->children().front()->cdata().empty());
        }
    }
}

// A client names a person's session from the organisation service's profile of the person.
TEST_F(DemoTest, TheOrganisationServiceAnswersEachAccountsProfileWithItsName) {
    const auto& users = demo::Users();
    auto conn = Login(users[0]);
    ASSERT_TRUE(conn);
    for (const demo::DemoUser& u : users) {
        SCOPED_TRACE(u.name);
        auto answer = Ask(*conn,
                          "<iq type='get' id='p1' to='group.z'><operate xmlns='jabber:iq:group' "
                          "app='profile' oper='get-profile' user='" +
                              users[0].account.node + "' version='2'><item><table><h>profile-id</h><r>" +
                              u.account.node + "</r></table></item></operate></iq>");
        ASSERT_TRUE(answer);
        const gloox::Tag* op = answer->findChild("operate");
        const gloox::Tag* item = op ? op->findChild("item") : nullptr;
        const gloox::Tag* table = item ? item->findChild("table") : nullptr;
        ASSERT_TRUE(table) << answer->xml();
        const std::string header = table->findChild("h")->cdata();
        const gloox::Tag* row = table->findChild("r");
        ASSERT_TRUE(row) << answer->xml();
        EXPECT_EQ(header.rfind("profile-id,user-name,name,", 0), 0u) << header;
        EXPECT_EQ(row->cdata().rfind(u.account.node + "," + u.account.node + "," + u.name + ",", 0), 0u)
            << row->cdata();
    }
}

TEST(DemoFilesTest, AnUploadedPictureComesDownAgainAndOversizeIsRefused) {
    demo::DemoFiles files;
    files.Start();
    httplib::Client http("127.0.0.1", files.port());
    auto pre = http.Get("/preupload?category=pub&type=im&fileName=a.png");
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->status, 200);
    EXPECT_NE(pre->body.find("\"status\":200"), std::string::npos) << pre->body;

    const std::string picture("\x89PNG\r\n\x1a\n\0picture", 16);
    httplib::MultipartFormDataItems items = {{"file", picture, "a.png", "application/octet-stream"}};
    auto up = http.Post("/upload?category=pub&type=im&fileName=a.png&cursor=0", items);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->status, 200);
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
    httplib::MultipartFormDataItems big = {
        {"file", std::string(demo::DemoFiles::kMaxFile + 1, 'x'), "big.png", "application/octet-stream"}};
    auto refused = http.Post("/upload?fileName=big.png", big);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 413);
}

}  // namespace
