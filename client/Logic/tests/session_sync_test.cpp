// The session sync: negotiating with the stored anchor, rows that delete sessions or fetch the
// newest message, the anchor stored only after the rows, "synAlert", and the session event.
#include <gloox/parser.h>
#include <gloox/tag.h>

#include "Data/DataMgr.h"
#include "Logic/MessageMgr.h"
#include "Logic/SessionManager.h"
#include "SyncRecorder.h"
#include "service/Pushes.h"

using namespace coretest;
using namespace vt::svc;

namespace {

std::string PeerMessage(int64_t sequence) {
    return "<message type='chat' id='P" + std::to_string(sequence) +
           "' from='u1002@z/pc_win' to='u1001@z/pc_win'><body type='1' hasAt='false'>&lt;sections&gt;&lt;s "
           "type='0'&gt;hi&lt;/s&gt;&lt;/sections&gt;</body><x xmlns='jabber:x:data' type='result'><field "
           "var='date'><value>2026-12-14 10:00:00</value></field><field var='sequence'><value>" +
           std::to_string(sequence) +
           "</value></field><field var='status'><value>1</value></field></x></message>";
}

class TagOf : public gloox::TagHandler {
public:
    explicit TagOf(std::string xml) {
        gloox::Parser parser(this);
        parser.feed(xml);
    }
    void handleTag(gloox::Tag* tag) override { tag_.reset(tag->clone()); }
    std::unique_ptr<gloox::Tag> tag_;
};

class SessionSyncTest : public SyncTestBase {
protected:
    std::string Anchor() { return Store().KeyValues().GetETag(CSessionManager::kAnchorKey); }
    std::vector<std::string> SentAnchors() {
        std::vector<std::string> out;
        for (const auto& iq : Sent("x", "session.solvar"))
            out.push_back(iq->findChild("x")->findChild("lastAnchor")->cdata());
        return out;
    }
};

TEST(SessionStanzaTest, RowsNeedAsManyFieldsAsTheHeader) {
    struct Case {
        const char* name;
        const char* items;
        std::vector<std::string> jids;
    };
    const Case cases[] = {
        {"rows of two items",
         "<item><h>jid,flag</h><r>a@z,0</r></item><item><h>jid</h><r>b@z</r></item>",
         {"a@z", "b@z"}},
        {"short and long rows are dropped",
         "<item><h>jid,flag,maxsequence,status</h><r>a@z,0,1</r>"
         "<r>b@z,0,1,2,3</r><r>c@z,0,1,2</r></item>",
         {"c@z"}},
        {"a row before the header", "<item><r>a@z</r><h>jid</h><r>b@z</r></item>", {"b@z"}},
        {"a second header lengthens it", "<item><h>jid</h><h>flag</h><r>a@z,2</r></item>", {"a@z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TagOf x(std::string("<x xmlns='session.solvar' action='negotiate'><lastAnchor>A9</lastAnchor>") +
                c.items + "</x>");
        ASSERT_TRUE(x.tag_);
        CSessionManager::CSessionStanza stanza(x.tag_.get());
        std::vector<std::string> jids;
        for (const auto& row : stanza.rows())
            jids.push_back(row->Text("jid"));
        EXPECT_EQ(jids, c.jids);
        EXPECT_TRUE(stanza.hasAnchor());
        EXPECT_EQ(stanza.anchor(), "A9");
    }
    TagOf numbers(
        "<x xmlns='session.solvar'><item><h>jid,flag,maxsequence</h><r>a@z,x,-42abc</r></item></x>");
    CSessionManager::CSessionStanza stanza(numbers.tag_.get());
    ASSERT_EQ(stanza.rows().size(), 1u);
    EXPECT_EQ(stanza.rows()[0]->Number("flag"), 0);
    EXPECT_EQ(stanza.rows()[0]->Number("maxsequence"), -42);
    EXPECT_EQ(stanza.rows()[0]->Number("status"), 0);
}

TEST_F(SessionSyncTest, RowsFetchOrDeleteAndTheAnchorFollowsThem) {
    Online();
    auto sessions = core->Managers().GetSessionManager();
    ASSERT_TRUE(sessions);
    StoreReceived(1, 1700000000);
    CSessionStruct gone;
    gone.conversation = CJid("gone@z");
    ASSERT_TRUE(Store().Sessions().AddOrUpdateSession(&gone));
    svc.Sync().SetSession(kOwn, kPeer, 3, 2);
    svc.Sync().SetSession(kOwn, "gone@z", 0, 0);
    svc.Sync().SetSession(kOwn, "same@z", 0, 0);
    svc.StoreMessage(kOwn, kPeer, 3, PeerMessage(3));

    ASSERT_TRUE(sessions->QuerySessions());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Anchor() == "A3"; }));
    auto fetched = core->Store().Messages().FindMessage(kPeer, 3);
    ASSERT_TRUE(fetched);
    auto row = core->Store().GetSession(kPeer);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->lastSequence, 3);
    EXPECT_EQ(row->unreadCount, 2) << "the server's count, cached for the fetched message";
    const auto fetches = Sent("query", "history.solvar");
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0]->findChild("query")->findChildren("item").size(), 1u)
        << "rows not behind the server fetch nothing";

    // a deleted row deletes the session whatever else it says
    svc.Sync().DeleteSession(kOwn, "gone@z");
    ASSERT_TRUE(sessions->QuerySessions());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Anchor() == "A4"; }));
    EXPECT_FALSE(core->Store().GetSession("gone@z"));
    EXPECT_EQ(SentAnchors(), (std::vector<std::string>{"", "A3"}));

    // "synAlert" stores its anchor, then negotiates with it
    svc.Push(kOwn, SynAlertPush(core->GetClientJid(), "A4"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return SentAnchors().size() == 3; }));
    EXPECT_EQ(SentAnchors().back(), "A4");
    EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();
}

// The rows' messages were never stored (the fetch failed, as when the client ends before its
// answer): the anchor stays, and the next sync gets the rows again.
TEST_F(SessionSyncTest, ASyncCutShortIsAskedForAgain) {
    Online();
    auto sessions = core->Managers().GetSessionManager();
    svc.Sync().SetSession(kOwn, kPeer, 4, 1);
    svc.StoreMessage(kOwn, kPeer, 4, PeerMessage(4));
    svc.QueueAnswer("query", "history.solvar",
                    "<iq type='error' id='{id}' from='history.z' to='{from}'><error type='cancel'>"
                    "<service-unavailable xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
    ASSERT_TRUE(sessions->QuerySessions());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Sent("query", "history.solvar").size() == 1; }));
    // handled after the failed fetch: the replies come in order
    ASSERT_TRUE(sessions->QuerySessions());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Anchor() == "A1"; }));
    EXPECT_EQ(SentAnchors(), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(core->Store().Messages().FindMessage(kPeer, 4));
    EXPECT_EQ(Sent("query", "history.solvar").size(), 2u);
}

// Cut short after the messages were stored but before their session rows and the anchor: the next
// sync finds the row behind and brings it forward.
TEST_F(SessionSyncTest, ASessionRowLeftBehindItsMessagesIsBroughtForward) {
    Online();
    StoreReceived(1, 1700000000);
    StoreReceived(2, 1700000002);
    CSessionStruct row;
    row.conversation = CJid(kPeer);
    row.lastSequence = 1;
    ASSERT_TRUE(Store().Sessions().AddOrUpdateSession(&row));
    svc.Sync().SetSession(kOwn, kPeer, 2, 5);
    svc.StoreMessage(kOwn, kPeer, 2, PeerMessage(2));
    ASSERT_TRUE(core->Managers().GetSessionManager()->QuerySessions());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Anchor() == "A1"; }));
    auto session = core->Store().GetSession(kPeer);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->lastSequence, 2);
    EXPECT_EQ(session->unreadCount, 5);

    // up to date: nothing is fetched
    ASSERT_TRUE(core->Managers().GetSessionManager()->QuerySessions());
    svc.Sync().SetSession(kOwn, "other@z", 0, 0);
    ASSERT_TRUE(core->Managers().GetSessionManager()->QuerySessions());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Anchor() == "A2"; }));
    EXPECT_EQ(Sent("query", "history.solvar").size(), 1u);
}

TEST_F(SessionSyncTest, TheSessionEventReachesTheServiceAndItsWindowHearsBack) {
    Online();
    ASSERT_TRUE(core->Managers().GetSessionManager()->SendSessionEvent(kPeer, 42, sync.hwnd));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sync.Count(MSG_SESSION_RESULT) == 1; }));
    EXPECT_EQ(sync.Of(MSG_SESSION_RESULT)[0].w, 1u);
    EXPECT_EQ(svc.Sync().SessionEvents(kOwn), std::vector<std::string>{"u1002@z,42"});
    EXPECT_FALSE(core->TakeIqRequestor("anything"));
}

}  // namespace
