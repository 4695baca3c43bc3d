// The organisation service of the scripted service: the table form both ways, entity tags with
// complete, partial and unchanged answers, digests of id sets, the "301" reset, a department of
// thousands of members, and the requests a plain stream may send before login.
#include <gtest/gtest.h>

#include <gloox/tag.h>

#include <algorithm>
#include <set>

#include "RawClient.h"
#include "service/GroupService.h"
#include "service/ScriptedService.h"

using namespace vt::svc;
using rawclient::Connection;

namespace {

struct Item {
    std::string status, etag, hash;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::string Cell(size_t row, const std::string& column) const {
        auto it = std::find(header.begin(), header.end(), column);
        return it == header.end() ? std::string() : rows.at(row).at(static_cast<size_t>(it - header.begin()));
    }
};

std::vector<std::string> SplitText(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return out;
        start = comma + 1;
    }
}

class GroupServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(svc.Start());
        groups = std::make_shared<GroupService>();
        svc.AddHandler("operate", "jabber:iq:group", groups);
        depts = groups->AddFixtureOrg("7001", "第一中学", 3, 3, 4);
        groups->AddProfile(
            {{"profile-id", "5001"}, {"user-name", "5001"}, {"name", "林老师"}, {"mobile", "13800005001"}});
        groups->AddMember("5001", "7001", depts[1]);
        svc.AddAccount({"13800005001", "pw", "5001", "pc_win"});
        svc.SetGrant({"13800005001", "T", "S", "5001@z/pc_win"});
        conn = rawclient::LoginWithToken(svc.xmppPort(), "S", "5001@z/pc_win", "T");
        ASSERT_TRUE(conn);
    }

    // Sends one request and reads the answer's items ("h" split, "r" split with "&#44" kept).
    std::vector<Item> Ask(const std::string& type, const std::string& attrs, const std::string& items,
                          std::unique_ptr<gloox::Tag>* answer = nullptr, Connection* on = nullptr) {
        Connection& c = on ? *on : *conn;
        const std::string id = "q" + std::to_string(++next);
        EXPECT_TRUE(c.Send("<iq type='" + type + "' id='" + id +
                           "' to='group.z'><operate xmlns='jabber:iq:group' " + attrs + ">" + items +
                           "</operate></iq>"));
        std::vector<Item> out;
        // generous: a department of thousands takes seconds on loaded cores under the sanitizers
        auto text = c.Next(std::chrono::seconds(90));
        EXPECT_TRUE(text);
        if (!text)
            return out;
        auto tag = rawclient::Parse(*text);
        EXPECT_EQ(tag->findAttribute("id"), id);
        const gloox::Tag* op = tag->findChild("operate");
        for (const gloox::Tag* child : op ? op->children() : gloox::TagList()) {
            Item item{child->findAttribute("status"),
                      child->findAttribute("etag"),
                      child->findAttribute("hash"),
                      {},
                      {}};
            if (const gloox::Tag* table = child->findChild("table")) {
                item.header = SplitText(table->findChild("h")->cdata());
                for (const gloox::Tag* r : table->findChildren("r"))
                    item.rows.push_back(SplitText(r->cdata()));
            }
            out.push_back(item);
        }
        if (answer)
            *answer = std::move(tag);
        return out;
    }
    static std::string Table(const std::string& h, const std::string& r, const std::string& etag = {}) {
        return "<item" + (etag.empty() ? std::string() : " etag='" + etag + "'") + "><table><h>" + h +
               "</h><r>" + r + "</r></table></item>";
    }

    ScriptedService svc;
    std::shared_ptr<GroupService> groups;
    std::vector<std::string> depts;
    std::unique_ptr<Connection> conn;
    int next = 0;
};

TEST_F(GroupServiceTest, TopLevelDepartmentsWithCompletePartialAndUnchangedAnswers) {
    auto full =
        Ask("get", "app='org' oper='get-dept-root' user='5001' version='2'", Table("profile-id", "5001"));
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].status, "200");
    ASSERT_EQ(full[0].rows.size(), 1u);
    EXPECT_EQ(full[0].Cell(0, "dept-id"), depts[0]);
    EXPECT_EQ(full[0].Cell(0, "parent-id"), "0");

    auto same = Ask("get", "app='org' oper='get-dept-root' user='5001' version='2'",
                    Table("profile-id", "5001", full[0].etag));
    EXPECT_EQ(same[0].status, "204");
    EXPECT_TRUE(same[0].rows.empty());

    // a comma in a value travels as "&#44"; a deleted row comes with modify-flag -1
    groups->AddDept({{"dept-id", "8"}, {"org-id", "7001"}, {"name", "校办,后勤"}});
    groups->RemoveDept(depts[0]);
    auto changed = Ask("get", "app='org' oper='get-dept-root' user='5001' version='2'",
                       Table("profile-id", "5001", same[0].etag));
    EXPECT_EQ(changed[0].status, "206");
    ASSERT_EQ(changed[0].rows.size(), 2u);
    std::map<std::string, std::string> flags, names;
    for (size_t i = 0; i < 2; ++i) {
        flags[changed[0].Cell(i, "dept-id")] = changed[0].Cell(i, "modify-flag");
        names[changed[0].Cell(i, "dept-id")] = changed[0].Cell(i, "name");
    }
    EXPECT_EQ(flags[depts[0]], "-1");
    EXPECT_EQ(flags["8"], "1");
    EXPECT_EQ(names["8"], "校办&#44后勤");

    groups->ResetDeptRoot();
    auto reset = Ask("get", "app='org' oper='get-dept-root' user='5001' version='2'",
                     Table("profile-id", "5001", changed[0].etag));
    EXPECT_EQ(reset[0].status, "301");
    auto again = Ask("get", "app='org' oper='get-dept-root' user='5001' ser='301' version='2'",
                     Table("profile-id", "5001"));
    EXPECT_EQ(again[0].status, "200");
    EXPECT_EQ(again[0].rows.size(), 1u);
    EXPECT_TRUE(groups->Violations().empty()) << groups->Violations().front();
}

TEST_F(GroupServiceTest, ADepartmentOfFiveThousandMembersInFivePartsWithDigests) {
    const std::vector<std::string> ids = groups->AddDeptMembers(depts[4], 5000);
    const std::string data = "-1" + depts[4];
    auto parts = Ask("get",
                     "app='org' oper='get-all-member-summary-dept' user='" + depts[4] + "' data='" + data +
                         "' version='2'",
                     Table("dept-id,root-type", depts[4] + ",-1", ",,,,"));
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[0].rows.size(), 1u);
    EXPECT_EQ(parts[2].rows.size(), 5004u);
    EXPECT_EQ(parts[3].rows.size(), 5004u);
    EXPECT_EQ(parts[4].rows.size(), 5004u);
    std::set<int64_t> profiles;
    for (const auto& row : parts[2].rows)
        profiles.insert(std::stoll(row.at(0)));
    EXPECT_EQ(parts[2].hash, GroupService::Digest(profiles));
    EXPECT_EQ(GroupService::Digest({2, 5, 7}), rawclient::Md5("257"));

    std::string etags;
    for (size_t k = 0; k < 5; ++k)
        etags += (k ? "," : "") + parts[k].etag;
    auto unchanged = Ask("get",
                         "app='org' oper='get-all-member-summary-dept' user='" + depts[4] + "' data='" +
                             data + "' version='2'",
                         Table("dept-id,root-type", depts[4] + ",-1", etags));
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(unchanged[k].status, "204") << k;
    EXPECT_EQ(unchanged[2].hash, parts[2].hash);
    EXPECT_TRUE(groups->Violations().empty());
}

// A member who takes a new name: his department (and those above it) is listed by the next tree
// answer, and the others of his organisation who are online hear "1000017"; he does not.
TEST_F(GroupServiceTest, ANewNameChangesTheDepartmentsAndTellsTheOrganisation) {
    groups->AddProfile({{"profile-id", "5002"}, {"user-name", "5002"}, {"name", "王老师"}});
    groups->AddMember("5002", "7001", depts[0]);
    svc.AddAccount({"13800005002", "pw", "5002", "pc_win"});
    svc.SetGrant({"13800005002", "T2", "S2", "5002@z/pc_win"});
    auto other = rawclient::LoginWithToken(svc.xmppPort(), "S2", "5002@z/pc_win", "T2");
    ASSERT_TRUE(other);
    auto root =
        Ask("get", "app='org' oper='get-dept-root' user='5001' version='2'", Table("profile-id", "5001"));
    ASSERT_EQ(root.size(), 1u);

    Ask("set", "app='org' oper='modify-member' user='5001' ser='SelfInfo_modify'",
        Table("email,profile-id", "lin@school.edu,5001"));
    EXPECT_FALSE(other->Next(std::chrono::milliseconds(300)));  // no new name, no push

    Ask("set", "app='org' oper='modify-member' user='5001' ser='SelfInfo_modify'",
        Table("name,profile-id", "林校长,5001"));
    EXPECT_EQ(groups->Profile("5001")["name"], "林校长");
    auto push = other->Next();
    ASSERT_TRUE(push);
    auto tag = rawclient::Parse(*push);
    EXPECT_EQ(tag->findAttribute("type"), "set");
    EXPECT_EQ(tag->findAttribute("from"), "group.z");
    const gloox::Tag* item = tag->findChild("notify") ? tag->findChild("notify")->findChild("item") : nullptr;
    ASSERT_TRUE(item);
    EXPECT_EQ(item->findAttribute("action-code"), "1000017");
    EXPECT_FALSE(conn->Next(std::chrono::milliseconds(300)));

    auto changed = Ask("get", "app='org' oper='get-dept-root' user='5001' version='2'",
                       Table("profile-id", "5001", root[0].etag));
    EXPECT_EQ(changed[0].status, "206");
    ASSERT_EQ(changed[0].rows.size(), 1u);
    EXPECT_EQ(changed[0].Cell(0, "dept-id"), depts[0]);
    EXPECT_TRUE(groups->Violations().empty());
}

TEST_F(GroupServiceTest, ApplicationsAreNamedInTheAnswerAndWithdrawn) {
    groups->AddOrg({{"org-id", "7100"}, {"name", "第二中学"}});
    std::unique_ptr<gloox::Tag> answer;
    Ask("set", "app='org' oper='add-member-apply' ser='add-member-no-key' data='7100'",
        Table("name,org-id,profile-id,user-name", "林老师,7100,5001,5001"), &answer);
    const std::vector<std::string> applications = groups->Applications("5001");
    ASSERT_EQ(applications.size(), 1u);
    EXPECT_EQ(answer->findChild("operate")->findAttribute("data"), applications[0]);

    Ask("set", "app='org' oper='remove-member-apply' ser='cancel-member-apply'",
        Table("member-apply-id", applications[0]));
    EXPECT_TRUE(groups->Applications("5001").empty());
    EXPECT_TRUE(groups->Violations().empty());
    Ask("set", "app='org' oper='remove-member-apply' ser='other'", Table("member-apply-id", "1"));
    ASSERT_EQ(groups->Violations().size(), 1u);
    EXPECT_NE(groups->Violations()[0].find("cancel-member-apply"), std::string::npos);
}

// A number registered before login signs in with its password at once, and after a password reset
// only with the new one; a signed-in account's new password keeps its JID. The account observer
// sees each change.
TEST_F(GroupServiceTest, ARegisteredAccountAndANewPasswordSignIn) {
    std::vector<std::string> seen;
    ScriptedService service;
    service.SetAccountObserver(
        [&seen](const Account& a) { seen.push_back(a.login + " " + a.password + " " + a.node); });
    ASSERT_TRUE(service.Start());
    auto accounts = std::make_shared<GroupService>();
    service.AddHandler("operate", "jabber:iq:group", accounts);
    accounts->AddProfile(
        {{"profile-id", "5001"}, {"user-name", "5001"}, {"mobile", "13800005001"}, {"password", "pw"}});
    service.AddAccount({"13800005001", "pw", "5001", "pc_win"});
    Connection plain(service.xmppPort());
    ASSERT_TRUE(
        plain.Send("<?xml version='1.0' ?><stream:stream to='z' xmlns='jabber:client' "
                   "xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>"));
    const std::string number = "13900000077";
    EXPECT_EQ(rawclient::GrantFor(service.xmppPort(), number, "abc12345"), "error 0210101");
    std::unique_ptr<gloox::Tag> answer;
    Ask("get", "app='sys' oper='get-vc'", Table("mobile", number), &answer, &plain);
    ASSERT_TRUE(answer);
    Ask("set", "app='profile' oper='add-profile'", Table("mobile,password,vc", number + ",abc12345,246810"),
        &answer, &plain);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->findAttribute("type"), "result");
    const std::string jid = rawclient::GrantFor(service.xmppPort(), number, "abc12345");
    ASSERT_EQ(jid.find("@z/pc_win"), jid.size() - 9) << jid;
    const std::string id = jid.substr(0, jid.find('@'));
    EXPECT_EQ(accounts->Profile(id).at("mobile"), number);

    // reset before login
    Ask("set", "app='profile' oper='modify-profile'", Table("password,profile-id", "newpass9," + id), &answer,
        &plain);
    ASSERT_EQ(answer->findAttribute("type"), "result");
    EXPECT_EQ(rawclient::GrantFor(service.xmppPort(), number, "abc12345"), "error 0210101");
    EXPECT_EQ(rawclient::GrantFor(service.xmppPort(), number, "newpass9"), jid);
    // the account of the fixture, its node kept
    Ask("set", "app='profile' oper='modify-profile'", Table("password,profile-id", "pw2,5001"), &answer,
        &plain);
    EXPECT_EQ(rawclient::GrantFor(service.xmppPort(), "13800005001", "pw2"), "5001@z/pc_win");
    EXPECT_EQ(seen, (std::vector<std::string>{number + " abc12345 " + id, number + " newpass9 " + id,
                                              "13800005001 pw2 5001"}));
    EXPECT_TRUE(accounts->Violations().empty()) << testing::PrintToString(accounts->Violations());
    EXPECT_TRUE(service.Violations().empty()) << testing::PrintToString(service.Violations());
}

TEST_F(GroupServiceTest, RequestsBeforeLoginOnAPlainStreamAndFormFaults) {
    Connection plain(svc.xmppPort());
    ASSERT_TRUE(
        plain.Send("<?xml version='1.0' ?><stream:stream to='z' xmlns='jabber:client' "
                   "xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>"));
    auto found = Ask("get", "app='profile' oper='get-user-name' ser='regist'", Table("mobile", "13800005001"),
                     nullptr, &plain);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Cell(0, "user-name"), "5001");
    auto none =
        Ask("get", "app='profile' oper='get-user-name' ser='regist'", Table("mobile", "1"), nullptr, &plain);
    EXPECT_EQ(none[0].status, "404");
    std::unique_ptr<gloox::Tag> answer;
    Ask("get", "app='sys' oper='get-vc'", Table("mobile", "13900000000"), &answer, &plain);
    EXPECT_EQ(answer->findAttribute("type"), "result");
    EXPECT_EQ(groups->CodesSentTo("13900000000").size(), 1u);
    EXPECT_TRUE(groups->Violations().empty());
    EXPECT_TRUE(svc.Violations().empty());

    Ask("get", "app='org' oper='get-dept-root' version='2'", Table("profile-id", "5001"), nullptr, &plain);
    Ask("get", "app='org' oper='get-org'", Table("org-id,name", "1,x"));
    Ask("set", "app='org' oper='search-profile'", Table("page-size,name", "5,x"));
    const auto faults = groups->Violations();
    ASSERT_EQ(faults.size(), 5u);
    EXPECT_NE(faults[0].find("before login"), std::string::npos);
    EXPECT_NE(faults[1].find("byte order"), std::string::npos);
    EXPECT_NE(faults[2].find("IQ type set"), std::string::npos);
    EXPECT_NE(faults[3].find("byte order"), std::string::npos);
    EXPECT_NE(faults[4].find("\"page-size \""), std::string::npos);
}

}  // namespace
