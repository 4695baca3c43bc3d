// The session sync and the department sync, run on their answers without a connection (as the
// stream hands them over), and every row they leave in the account's file compared cell by cell
// with the rows they wrote when the fixture sync_stored_rows.txt was made.
#include <gloox/iq.h>
#include <gloox/parser.h>
#include <gloox/tag.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <fstream>
#include <set>
#include <sstream>

#include "Codec/StanzaSplitter.h"
#include "DataMgrTestUtil.h"
#include "Logic/GroupMgr.h"
#include "Logic/GroupPayload.h"
#include "Logic/MessageMgr.h"
#include "Logic/QueryHistory.h"
#include "Logic/xmpp/TextAnswers.h"
#include "Logic/SessionManager.h"
#include "testing/CoreContextFake.h"

namespace {

// Hands the first element of the text to use while the parser holds it: gloox's parser, or the
// client's stream reader in front of it (which keeps the large answers as text).
template <typename Use>
void SyncRowsWithParsed(const std::string& xml, bool streamReader, Use&& use) {
    struct Handler : gloox::TagHandler, CStanzaSplitter::Sink {
        explicit Handler(Use& u, bool s) : use(u), inIq(s), parser(this) {}
        void handleTag(gloox::Tag* tag) override {
            ++completed;
            Stanza(tag);
        }
        bool Parse(const std::string& text) override {
            std::string copy = text;
            return parser.feed(copy) < 0;
        }
        size_t Completed() const override { return completed; }
        void Stanza(gloox::Tag* tag) override {
            const gloox::Tag* element = tag;
            if (inIq) {
                if (tag->name() != "iq" || tag->children().empty())
                    return;
                element = tag->children().front();
            }
            if (!done) {
                done = true;
                kept = CStanzaSplitter::RawElementText(element) != nullptr;
                use(element);
            }
        }
        Use& use;
        bool inIq;
        gloox::Parser parser;
        size_t completed = 0;
        bool done = false;
        bool kept = false;
    } handler(use, streamReader);
    if (streamReader) {
        CStanzaSplitter splitter(TextAnswerNamespaces());
        splitter.Feed(
            "<stream:stream xmlns='jabber:client' "
            "xmlns:stream='http://etherx.jabber.org/streams'><stream:features/>" +
                ("<iq type='result' id='r1'>" + xml + "</iq>"),
            handler);
    } else {
        std::string text = xml;
        handler.parser.feed(text);
    }
    ASSERT_TRUE(handler.done) << xml;
    // the answers of the fixture are all read from their text by the stream reader
    EXPECT_EQ(handler.kept, streamReader) << xml;
}

std::string SyncRowsEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

struct SyncRowsMessage {
    std::string peer;
    int sequence;
    std::string text;
    std::string date;
    bool fromPeer = true;
};

std::string SyncRowsHistoryAnswer(const std::vector<SyncRowsMessage>& messages) {
    std::string items;
    for (const auto& m : messages) {
        const std::string from = m.fromPeer ? m.peer + "/pc_win" : "me@z/pc_win";
        const std::string to = m.fromPeer ? "me@z/pc_win" : m.peer + "/pc_win";
        const std::string message =
            "<message type='chat' id='ID" + m.peer.substr(0, m.peer.find('@')) + "_" +
            std::to_string(m.sequence) + "' from='" + from + "' to='" + to +
            "'><body type='1' hasAt='false'>" +
            SyncRowsEscape("<sections><s type='0'>" + SyncRowsEscape(m.text) + "</s></sections>") +
            "</body><x xmlns='jabber:x:data' type='result'><field var='date'><value>" + m.date +
            "</value></field><field var='sequence'><value>" + std::to_string(m.sequence) +
            "</value></field><field var='status'><value>1</value></field></x></message>";
        items += "<item jid='" + m.peer + "'>" + SyncRowsEscape(message) + "</item>";
    }
    return "<query xmlns='history.solvar' orgid='-1'>" + items + "</query>";
}

std::string SyncRowsNegotiate(const std::string& anchor, const std::string& rows) {
    return "<x xmlns='session.solvar' action='negotiate' dataid='0004'><lastAnchor>" + anchor +
           "</lastAnchor><item><h>jid,flag,maxsequence,status</h>" + rows + "</item></x>";
}

struct SyncRowsMember {
    int64_t profile, member, link, dept;
    std::string name, avatar;
};

std::string SyncRowsItem(const std::string& hash, const std::string& header, const std::string& rows) {
    return "<item status='200' etag='v9'" + (hash.empty() ? std::string() : " hash='" + hash + "'") +
           "><table><h>" + header + "</h>" + rows + "</table></item>";
}

constexpr char kSyncRowsDeptHeader[] =
    "dept-id,org-id,parent-id,name,type,weight,root-type,count,modify-flag";

std::string SyncRowsDeptAnswer(int64_t dept, const std::string& deptName,
                               const std::vector<SyncRowsMember>& members) {
    std::string profiles, orgMembers, links;
    std::set<int64_t> profileIds, memberIds, linkIds;
    for (const auto& m : members) {
        const std::string pid = std::to_string(m.profile), mid = std::to_string(m.member),
                          lid = std::to_string(m.link);
        profiles += "<r>" + pid + "," + pid + "," + m.name + "," + m.avatar + "," +
                    std::to_string(m.profile % 2) + ",139" + pid + ",py" + pid + ",1,p" + pid +
                    ",,1,,,,,,,,,1</r>";
        orgMembers += "<r>" + mid + ",7," + pid + "," + pid + "," + std::to_string(m.member % 100) + "," +
                      m.name + ",,,,,,,c" + mid + ",,,,1,,,,,1</r>";
        links += "<r>" + lid + "," + pid + "," + mid + ",7," + std::to_string(m.dept) + ",教师,,0," +
                 deptName + ",,1</r>";
        profileIds.insert(m.profile);
        memberIds.insert(m.member);
        linkIds.insert(m.link);
    }
    const std::string d = std::to_string(dept);
    return "<operate xmlns='jabber:iq:group' app='org' oper='get-all-member-summary-dept' ser='' "
           "status='200' "
           "data='1" +
           d + "'>" +
           SyncRowsItem(
               "", kSyncRowsDeptHeader,
               "<r>" + d + ",7,0," + deptName + ",,0,1," + std::to_string(members.size()) + ",1</r>") +
           "<item status='200' etag='v9' hash='" + CGroupMgr::DigestOfIds({}) + "'/>" +
           SyncRowsItem(
               CGroupMgr::DigestOfIds(profileIds),
               "profile-id,user-name,name,avatar,sex,mobile,py-name,type,pyjc-name,tel,actived,improved,"
               "edu-id,s-mobile,email,birthday,address,hometown,school,modify-flag",
               profiles) +
           SyncRowsItem(
               CGroupMgr::DigestOfIds(memberIds),
               "member-id,org-id,profile-id,user-name,no,name,email,tel-office,call-number,answer-number,"
               "call-userid,conf-userid,conf-userpwd,enable-call,enable-conf,enable-notice,join-type,"
               "notice-tel,identity-name,children-name,childeren-relationship,modify-flag",
               orgMembers) +
           SyncRowsItem(
               CGroupMgr::DigestOfIds(linkIds),
               "member-dept-id,profile-id,member-id,org-id,dept-id,duty-name,duty-type,weight,path-name,"
               "type,modify-flag",
               links) +
           "</operate>";
}

// Param: the answers come through the client's stream reader.
class SyncStoredRowsTest : public datatest::DataMgrTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // message dates are local times: one zone for every machine
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void Negotiate(CSessionManager& sessions, const std::string& xml) {
        SyncRowsWithParsed(xml, GetParam(), [&](const gloox::Tag* tag) {
            gloox::IQ answer(gloox::IQ::Result, gloox::JID("session.z"));
            answer.addExtension(new CSessionManager::CSessionStanza(tag));
            sessions.handleIq(answer);
        });
    }
    void History(CMessageMgr& messages, const std::vector<SyncRowsMessage>& list) {
        SyncRowsWithParsed(SyncRowsHistoryAnswer(list), GetParam(), [&](const gloox::Tag* tag) {
            gloox::IQ fetched(gloox::IQ::Result, gloox::JID("history.z"));
            fetched.addExtension(new CQueryHistory(tag, nullptr, Mgr()));
            messages.handleIqID(fetched, CMessageMgr::ContextOfKind(CMessageMgr::kSessionSync));
        });
    }
    // what the organisation manager's pool job does with a reply of that kind
    void GroupReply(CGroupMgr& groups, int kind, const std::string& xml) {
        const CGroupMgr::CGroup factory;
        CGroupMgr::CGroup* reply = nullptr;
        SyncRowsWithParsed(xml, GetParam(), [&](const gloox::Tag* tag) {
            reply = static_cast<CGroupMgr::CGroup*>(factory.newInstance(tag));
        });
        ASSERT_TRUE(reply);
        CGroupMgr::GroupIQ job(gloox::IQ::Result, kind, reply, "rows" + std::to_string(kind), &groups);
        CGroupMgr::RunParser(&job);
    }
};

TEST_P(SyncStoredRowsTest, SessionAndDepartmentSyncsWriteTheRowsOfTheFixture) {
    ASSERT_TRUE(Mgr()->Init("syncrows"));
    coretest::CoreContextFake context(*Mgr());
    CSessionManager sessions(nullptr, &context);
    CMessageMgr messages(nullptr, &context);
    const char* const texts[] = {"hello",    "O'Brien & \"co\"",  "名字 😀", "line\nbreak", "x' or 1=1 --",
                                 "?1 :name", "<b>not markup</b>", ""};
    std::string rows;
    std::vector<SyncRowsMessage> first;
    for (int i = 0; i < 8; ++i) {
        const std::string peer = "p" + std::to_string(i) + "@z";
        rows += "<r>" + peer + "," + (i == 6 ? "2" : "0") + "," + (i == 7 ? "0" : "3") + "," +
                std::to_string(i % 2) + "</r>";
        if (i < 6) {
            first.push_back({peer, 3, texts[i], "2026-12-14 10:0" + std::to_string(i) + ":00", i != 4});
            if (i % 2 == 0)
                first.push_back({peer, 2, texts[i + 1], "2026-12-13 09:00:00", true});
        }
    }
    Negotiate(sessions, SyncRowsNegotiate("A1", rows));
    History(messages, first);
    // later: one conversation moves on, one is deleted, one is as stored
    Negotiate(sessions, SyncRowsNegotiate("A2", "<r>p0@z,0,5,1</r><r>p2@z,2,3,1</r><r>p3@z,0,3,1</r>"));
    History(messages, {{"p0@z", 5, texts[7], "2026-12-15 08:00:00", true},
                       {"p0@z", 4, texts[6], "2026-12-15 07:59:59", false},
                       {"p9@z", 1, "新的", "2026-12-15 08:01:00", true}});

    CGroupMgr groups(nullptr, &context);
    GroupReply(groups, 29,
               "<operate xmlns='jabber:iq:group' app='org' oper='get-dept-root' ser='' status='200'>" +
                   SyncRowsItem("", kSyncRowsDeptHeader, "<r>900,7,0,教研组,,0,1,4,1</r>") + "</operate>");
    std::vector<SyncRowsMember> members;
    for (int i = 0; i < 4; ++i)
        members.push_back(
            {100 + i, 200 + i, 300 + i, 900, "成员" + std::to_string(i),
             i % 2 ? std::string() : "http://127.0.0.1:1/a/" + std::to_string(100 + i) + ".png"});
    GroupReply(groups, 43, SyncRowsDeptAnswer(900, "教研组", members));
    // again with a renamed member, a changed avatar and one member more
    members[1].name = "改名";
    members[2].avatar = "http://127.0.0.1:1/b.png";
    members.push_back({104, 204, 304, 900, "新人", std::string()});
    GroupReply(groups, 43, SyncRowsDeptAnswer(900, "教研组", members));
    delete CDataMgr::GetInstance();  // closes the file

    const std::string actual = datatest::DumpTables(AccountDb("syncrows"));
    std::ifstream in(std::string(VT_TEST_SOURCE_DIR) + "/tests/sync_stored_rows.txt", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream expected;
    expected << in.rdbuf();
    if (actual != expected.str()) {
        // beside the test program, to compare
        std::ofstream("sync_stored_rows.actual.txt", std::ios::binary) << actual;
        ADD_FAILURE() << "the synced rows differ from the fixture; they are in sync_stored_rows.actual.txt";
    }
}

INSTANTIATE_TEST_SUITE_P(GlooxAndStreamReader, SyncStoredRowsTest, ::testing::Bool());

}  // namespace
