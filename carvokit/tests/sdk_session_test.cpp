// The transfer-control session and discovery, through the library's entry points, against the box
// emulator on 127.0.0.1.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TransCtrlTest.h"
#include "boxemu/BoxEmulator.h"
#include "carvokit/CarvoSDK.h"
#include "qtutil/NBCfgger.h"
#include "testing/EventLoop.h"

using vt::test::BoxEmulator;
using vt::test::PumpUntil;

namespace {

using carvotest::Params;

// Keeps the boxes found in the order they were reported. The search engine outlives the test, so
// the recorder has to be taken off it before it goes out of scope.
class SearchRecorder : public CARVOSDK::IBoxSearchCallBack {
public:
    void OnBoxJoin(const CARVOSDK::BOX_MEETING_INFO& box) override { boxes.push_back(box); }
    std::vector<CARVOSDK::BOX_MEETING_INFO> boxes;
};

// A configuration that stores nothing and reads as 0 or an empty string, whatever it is asked; it
// gives Init a non-null pointer.
class ZeroCfg : public NBCfgger {
public:
    bool writeString(const QString&, const QString&, const QString&) override { return true; }
    void writeInt(const QString&, int, const QString&) override {}
    QString readString(const QString&, const QString&) override { return {}; }
    int readInt(const QString&, int, const QString&) override { return 0; }
    bool removeKey(const QString&, const QString&) override { return true; }
    bool removeSection(const QString&) override { return true; }
};

// Runs a session against the emulator over loopback. The states checked here are 0 without a
// session, 3 while a connect code is awaited, 4 in a session and 6 while sharing. Tests may change
// the emulator's answers before the step that asks for them.
class SessionTest : public carvotest::TransCtrlTest {
protected:
    CARVOSDK::NetSettings Settings() override {
        CARVOSDK::NetSettings net;
        net.discoveryPort = emu.udpPort();
        net.localDiscoveryPort = 0;
        net.broadcastAddress = "127.0.0.1";
        net.bindAddress = "127.0.0.1";
        // Kept short because the tests with a silent box sit through the timeout for real.
        net.heartbeatMs = 200;
        net.timeoutMs = 1500;
        return net;
    }
    CARVOSDK::BOX_MEETING_INFO Box() {
        CARVOSDK::BOX_MEETING_INFO b;
        b.address = "127.0.0.1";
        b.port = static_cast<short>(emu.tcpPort());
        b.boxId = "BX-0001";
        b.dispName = "Room 101";
        return b;
    }
    // Connects to a box that asks for no code. The state is read without waiting, so the control
    // must already be in state 4 when it reports 16; StartSharing expects the same of state 6 and
    // code 10.
    void ConnectNoCode() {
        ctrl().Connect(Box());
        ASSERT_TRUE(WaitCode(16));
        ASSERT_EQ(ctrl().GetState(), 4);
    }
    void StartSharing() {
        ConnectNoCode();
        ctrl().StartShare();
        ASSERT_TRUE(WaitCode(10));
        ASSERT_EQ(ctrl().GetState(), 6);
    }
};

TEST_F(SessionTest, ConnectWithoutCodeGivesNineThenRestrictionAndHeartbeats) {
    ConnectNoCode();
    // The whole list is compared, so neither an extra code nor another order passes.
    EXPECT_EQ(rec.Codes(), (std::vector<int>{9, 16}));
    EXPECT_EQ(rec.Find(16)->at("Restrict"), "0");
    EXPECT_EQ(rec.Find(9)->at("SessionID"), "77");
    const vt::test::BoxMsg* req = emu.Last(2);
    ASSERT_NE(req, nullptr);
    EXPECT_FALSE(req->response);
    EXPECT_EQ(req->json.value("CanPass").toInt(), 1);
    EXPECT_EQ(req->json.value("Platform").toInt(), 0);
    EXPECT_TRUE(req->json.contains("Version"));
    ASSERT_TRUE(PumpUntil([&] { return emu.Count(8) >= 2; }));
    // Pointers into emu.received: they count on the list not changing until their last use below.
    std::vector<const vt::test::BoxMsg*> beats;
    for (const auto& m : emu.received)
        if (m.act == 8)
            beats.push_back(&m);
    EXPECT_EQ(beats[0]->json.value("Reconnect").toInt(), 0);
    // SN numbers the heartbeats of the session from 0, apart from the sequence number in the
    // header.
    EXPECT_EQ(beats[0]->json.value("SN").toInt(), 0);
    EXPECT_EQ(beats[1]->json.value("SN").toInt(), 1);
    EXPECT_EQ(beats[0]->json.value("SessionID").toInt(), 77);
    // Each answer from the box moves the request sequence on by one.
    EXPECT_EQ(beats[1]->seq, beats[0]->seq + 1);
    const CARVOSDK::BOX_MEETING_INFO cur = ctrl().GetCurBox();
    EXPECT_EQ(cur.boxId, "BX-0001");
    EXPECT_EQ(cur.address, "127.0.0.1");
}

TEST_F(SessionTest, ConnectCodeAcceptedAndRefused) {
    // An answer with just these two fields leads to code 8 and state 3, where the control waits
    // for CheckConnect, instead of 9 and 16.
    emu.connectAnswer = QVariantMap{{"RspCode", 0}, {"SessionID", 5}};
    emu.codeAnswers.insert("4711", QVariantMap{{"RspCode", 0}});
    ctrl().Connect(Box());
    ASSERT_TRUE(WaitCode(8));
    EXPECT_TRUE(PumpUntil([&] { return ctrl().GetState() == 3; }));
    // This code has no entry in codeAnswers and is refused: the control reports 4 and the session
    // is over, so a second try has to connect again.
    ctrl().CheckConnect("0000");
    ASSERT_TRUE(WaitCode(4));
    EXPECT_EQ(rec.Find(4)->at("Reason"), "connect code error!");
    EXPECT_TRUE(PumpUntil([&] { return ctrl().GetState() == 0; }));
    EXPECT_EQ(emu.Last(4)->json.value("ConnCode").toString(), "0000");
    // The session number from the connect answer goes back with the code.
    EXPECT_EQ(emu.Last(4)->json.value("SessionID").toInt(), 5);

    // The first round's 8 has to go, or the next WaitCode(8) would return before the box has
    // answered.
    rec.Clear();
    ctrl().Disconnect();
    ASSERT_TRUE(PumpUntil([&] { return ctrl().GetState() == 0; }));
    ctrl().Connect(Box());
    ASSERT_TRUE(WaitCode(8));
    ctrl().CheckConnect("4711");
    ASSERT_TRUE(WaitCode(16));
    // An accepted code leads to the same 9 and 16 as a connect without one.
    EXPECT_EQ(rec.Codes(), (std::vector<int>{8, 9, 16}));
    EXPECT_TRUE(PumpUntil([&] { return ctrl().GetState() == 4; }));
}

TEST_F(SessionTest, ConnectRefusalsMapToNetCodes) {
    struct Case {
        int rsp;
        int code;
    };
    // RspCode 2 and 3 have net codes of their own, equal to them; the other two refusals tried, 5
    // and 9, both come out as 1.
    for (const Case c : {Case{2, 2}, Case{3, 3}, Case{5, 1}, Case{9, 1}}) {
        SCOPED_TRACE(c.rsp);
        rec.Clear();
        emu.connectAnswer = QVariantMap{{"RspCode", c.rsp}, {"NewVersion", "2.0.1"}};
        ctrl().Connect(Box());
        ASSERT_TRUE(PumpUntil([&] { return !rec.Events().empty(); }));
        EXPECT_EQ(rec.Codes(), std::vector<int>{c.code});
        // Fields of a refusal are handed on to the callback, here the version text.
        EXPECT_EQ(rec.Events()[0].second.at("NewVersion"), "2.0.1");
        EXPECT_TRUE(PumpUntil([&] { return ctrl().GetState() == 0; }));
        emu.DropConnection();
        // Each round begins only when the emulator has no connection left, so the next Connect
        // cannot get mixed up with the refused one.
        ASSERT_TRUE(PumpUntil([&] { return !emu.connected(); }));
    }
}

TEST_F(SessionTest, NoAnswerToConnectEndsWithSevenAndUnreachableBoxToo) {
    // The box takes the connection but stays silent, so it is the timeout that ends the attempt.
    emu.answerConnect = false;
    ctrl().Connect(Box());
    ASSERT_TRUE(WaitCode(7));
    EXPECT_EQ(rec.Find(7)->at("Reason"), "server is not stable!");
    EXPECT_TRUE(PumpUntil([&] { return ctrl().GetState() == 0; }));

    rec.Clear();
    // Listening stops before the connection is dropped, so nothing can connect in between. The
    // code is again 7; only the Reason tells a box that cannot be reached from one that does not
    // answer.
    emu.StopListening();
    emu.DropConnection();
    ctrl().Connect(Box());
    ASSERT_TRUE(WaitCode(7));
    EXPECT_EQ(rec.Find(7)->at("Reason"), "connect fail!");
}

TEST_F(SessionTest, StartShareAnswers) {
    struct Case {
        QVariantMap answer;
        int code;
        int state;
        Params params;
    };
    // A refused start leaves the session in state 4, an accepted one takes it to 6 with code 10.
    // Known Reason numbers reach the callback as text: 17 becomes "already start!" and 3 "new user
    // connected!".
    const std::vector<Case> cases = {
        {{{"RspCode", 5}, {"RspDesc", "busy"}}, 5, 4, {{"RspCode", "5"}, {"RspDesc", "busy"}}},
        {{{"RspCode", 1}, {"Reason", 17}}, 11, 4, {{"Reason", "already start!"}}},
        // The keys an accepted start reads are handed on, empty where the answer has none.
        {{{"RspCode", 0}, {"Reason", 3}, {"Sharer", 4}},
         10,
         6,
         {{"Reason", "new user connected!"}, {"Sharer", ""}, {"Backstage", ""}}},
        {{{"RspCode", 0}, {"Sharer", 4}}, 10, 6, {{"RspCode", "0"}, {"Sharer", "4"}, {"Backstage", ""}}},
    };
    // One session serves all the cases, so each has to leave it in state 4 again.
    ConnectNoCode();
    for (const Case& c : cases) {
        rec.Clear();
        emu.startShareAnswer = c.answer;
        ctrl().StartShare();
        ASSERT_TRUE(WaitCode(c.code));
        // The whole map is compared, so a key too many fails as well as a missing one.
        EXPECT_EQ(*rec.Find(c.code), c.params);
        EXPECT_TRUE(PumpUntil([&] { return ctrl().GetState() == c.state; }));
        if (c.state == 6) {
            ctrl().StopShare();
            ASSERT_TRUE(PumpUntil([&] { return ctrl().GetState() == 4; }));
        }
    }
}

// Three ways for sharing to end: a stop by the PC gives 12 and message 83 from the box gives 13,
// both back to state 4, while message 80 gives 14 and ends the session too.
TEST_F(SessionTest, ShareStopByPcAndByBox) {
    StartSharing();
    EXPECT_EQ(rec.Find(10)->at("Sharer"), "3");
    ctrl().StopShare();
    ASSERT_TRUE(WaitCode(12));
    EXPECT_TRUE(rec.Find(12)->empty());
    EXPECT_TRUE(PumpUntil([&] { return ctrl().GetState() == 4; }));

    ctrl().StartShare();
    // Waits for the state and not for code 10, which is still recorded from the first start.
    ASSERT_TRUE(PumpUntil([&] { return ctrl().GetState() == 6; }));
    emu.Send(83, {});
    ASSERT_TRUE(WaitCode(13));
    EXPECT_TRUE(PumpUntil([&] { return ctrl().GetState() == 4; }));

    ctrl().StartShare();
    ASSERT_TRUE(PumpUntil([&] { return ctrl().GetState() == 6; }));
    emu.Send(80, QVariantMap{{"Reason", 1}});
    ASSERT_TRUE(WaitCode(14));
    EXPECT_EQ(rec.Find(14)->at("Reason"), "meeting over!");
    EXPECT_TRUE(PumpUntil([&] { return ctrl().GetState() == 0; }));
}

// A start asked before the box answered the stop (a user quick on the button) waits for that
// answer; a stop after it takes the start back. Neither ends the session.
TEST_F(SessionTest, AStartBeforeTheStopsAnswerIsSentOnceTheAnswerCame) {
    StartSharing();
    rec.Clear();
    // Called with no wait between them, so the start is asked for while the box's answer to the
    // stop is still to come.
    ctrl().StopShare();
    ctrl().StartShare();
    ASSERT_TRUE(PumpUntil([&] { return rec.Has(10) && ctrl().GetState() == 6; }));
    // 12 before 10 shows that the start was held back until the stop was answered.
    EXPECT_EQ(rec.Codes(), (std::vector<int>{12, 10}));
    // The emulator counts over the whole test: one start from StartSharing and one from here.
    EXPECT_EQ(emu.Count(6), 2);
    EXPECT_EQ(emu.Count(7), 1);
    EXPECT_TRUE(emu.sharing());

    rec.Clear();
    ctrl().StopShare();
    ctrl().StartShare();
    ctrl().StopShare();
    ASSERT_TRUE(WaitCode(12));
    EXPECT_TRUE(PumpUntil([&] { return ctrl().GetState() == 4; }));
    EXPECT_EQ(rec.Codes(), std::vector<int>{12});
    // Still 2, so the start taken back never reached the box. The count of 7 rises by one only, so
    // the second stop sent nothing either.
    EXPECT_EQ(emu.Count(6), 2);
    EXPECT_EQ(emu.Count(7), 2);
    EXPECT_TRUE(emu.connected());
}

TEST_F(SessionTest, StartShareOutsideSessionClosesIt) {
    emu.connectAnswer = QVariantMap{{"RspCode", 0}, {"SessionID", 5}};
    ctrl().Connect(Box());
    ASSERT_TRUE(WaitCode(8));
    // The control is in state 3, still waiting for the code, so there is no session to share in:
    // it reports 4 and goes back to 0.
    ctrl().StartShare();
    ASSERT_TRUE(WaitCode(4));
    EXPECT_TRUE(PumpUntil([&] { return ctrl().GetState() == 0; }));
}

TEST_F(SessionTest, DisconnectWhileSharingSendsStopThenDisconnect) {
    StartSharing();
    rec.Clear();
    ctrl().Disconnect();
    ASSERT_TRUE(PumpUntil([&] { return emu.Count(5) == 1; }));
    EXPECT_EQ(emu.received.last().act, 5);
    // The stop comes directly before the disconnect, with no heartbeat or other message between
    // them.
    EXPECT_EQ(emu.received[emu.received.size() - 2].act, 7);
    // The session's end closes the connection last.
    EXPECT_TRUE(PumpUntil([&] { return ctrl().GetState() == 0 && !emu.connected(); }));
    // An end the caller asked for is not reported: neither 12 nor 14 arrives.
    EXPECT_TRUE(rec.Events().empty());
}

TEST_F(SessionTest, SilentBoxIsReconnectedWithTheOldSession) {
    ConnectNoCode();
    // The connection stays open and only the answers cease, so it is the timeout that makes the PC
    // connect anew.
    emu.answerHeartbeats = false;
    ASSERT_TRUE(PumpUntil([&] {
        return emu.connections == 2 && emu.Count(8) > 0 &&
               emu.received.last().json.value("Reconnect").toInt() == 1;
    }));
    // The heartbeat on the new connection names the old session, so the box can carry on with it
    // and the user is not asked again.
    EXPECT_EQ(emu.received.last().json.value("SessionID").toInt(), 77);
    emu.answerHeartbeats = true;
    const int heartbeats = emu.Count(8);
    ASSERT_TRUE(PumpUntil([&] { return emu.Count(8) >= heartbeats + 2; }));
    EXPECT_TRUE(PumpUntil([&] { return ctrl().GetState() == 4; }));
    // A reconnect that works is not told to the callback as an end of the session.
    EXPECT_FALSE(rec.Has(14));
}

TEST_F(SessionTest, AMessageCutOffByALostConnectionIsContinuedByTheNextOne) {
    ConnectNoCode();
    const QByteArray body = R"({"OutputHeight":720,"OutputWidth":1280,"Restrict":1})";
    const QByteArray message = vt::test::BoxHeader(vt::test::kVornMagic, body.size(), 9, 84) + body;
    // Cuts after the 12-byte header and 20 of the 52 body bytes, just behind the comma after
    // "OutputHeight":720.
    const int cut = 12 + 20;
    // A box that goes silent after part of a message: the PC gives up on the connection and
    // makes a new one.
    emu.answerHeartbeats = false;
    emu.SendRaw(message.left(cut));
    ASSERT_TRUE(PumpUntil([&] {
        return emu.connections == 2 && emu.Count(8) > 0 &&
               emu.received.last().json.value("Reconnect").toInt() == 1;
    }));
    // Connecting has already recorded a 16, which would satisfy the wait below.
    rec.Clear();
    // These 32 bytes have no header of their own. They make a message only if the reader kept the
    // first part across the reconnect, so it must not be reset there.
    emu.SendRaw(message.mid(cut));
    ASSERT_TRUE(WaitCode(16));
    EXPECT_EQ(rec.Find(16)->at("OutputWidth"), "1280");
    EXPECT_EQ(rec.Find(16)->at("Restrict"), "1");
    emu.answerHeartbeats = true;
    EXPECT_TRUE(PumpUntil([&] { return ctrl().GetState() == 4; }));
}

TEST_F(SessionTest, LostConnectionIsReconnectedOnceAndFailedReconnectEndsSession) {
    StartSharing();
    // The connection breaks while sharing; the session has to come back in state 6 and not just in
    // 4.
    emu.DropConnection();
    ASSERT_TRUE(PumpUntil([&] {
        return emu.connections == 2 && emu.Count(8) > 0 &&
               emu.received.last().json.value("Reconnect").toInt() == 1;
    }));
    // A second reconnect would come before the next heartbeat on the new connection.
    const int heartbeats = emu.Count(8);
    ASSERT_TRUE(PumpUntil([&] { return emu.Count(8) > heartbeats; }));
    EXPECT_EQ(emu.connections, 2);
    EXPECT_TRUE(PumpUntil([&] { return ctrl().GetState() == 6; }));

    // With nobody listening the reconnect fails, and then the session is given up with code 14.
    emu.StopListening();
    emu.DropConnection();
    ASSERT_TRUE(WaitCode(14));
    EXPECT_EQ(rec.Find(14)->at("Reason"), "server is not stable!");
    EXPECT_TRUE(PumpUntil([&] { return ctrl().GetState() == 0; }));
}

TEST_F(SessionTest, BadHeaderIsSkipped) {
    ConnectNoCode();
    // A wrong magic and a header announcing more than 1 MiB are dropped; the next message counts.
    emu.SendRaw(vt::test::BoxHeader(0x11223344u, 0, 1, 83));
    emu.SendRaw(vt::test::BoxHeader(vt::test::kVornMagic, (1u << 20) + 1, 1, 83));
    emu.Send(84, QVariantMap{{"Restrict", 1}, {"OutputWidth", 1280}, {"OutputHeight", 720}});
    // 9 and 16 come from connecting and the third from message 84, so Events()[2] is the one to
    // look at.
    ASSERT_TRUE(PumpUntil([&] { return rec.Codes().size() == 3; }));
    EXPECT_EQ(rec.Events()[2].second.at("OutputWidth"), "1280");
    // A key the message lacks is handed on as an empty text, so the callback can read it with
    // at().
    EXPECT_EQ(rec.Events()[2].second.at("DefaultKbps"), "");
    EXPECT_TRUE(PumpUntil([&] { return ctrl().GetState() == 4; }));
}

TEST_F(SessionTest, HeartbeatAnswerResults) {
    // Only result 6 ends the session; any other result is logged and the session goes on.
    struct Case {
        int result;
        bool sharing;
        bool ends;
    };
    for (const Case c :
         {Case{0, false, false}, Case{1, false, false}, Case{6, false, true}, Case{6, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.result << (c.sharing ? " sharing" : ""));
        rec.Clear();
        emu.heartbeatResult = c.result;
        // Each case opens a session of its own, so each must leave the control in state 0,
        // whichever way it ends.
        if (c.sharing)
            StartSharing();
        else
            ConnectNoCode();
        // 4 or 6, depending on the case; a result that does not end the session must leave it as
        // it was.
        const int state = ctrl().GetState();
        if (c.ends) {
            ASSERT_TRUE(WaitCode(14));
            EXPECT_EQ(rec.Find(14)->at("Reason"), "server is not stable!");
            EXPECT_TRUE(PumpUntil([&] { return ctrl().GetState() == 0; }));
        } else {
            // A heartbeat goes out only after the box's last message was read: the second one
            // follows the answer to the first.
            const int before = emu.Count(8);
            ASSERT_TRUE(PumpUntil([&] { return emu.Count(8) >= before + 2; }));
            EXPECT_EQ(ctrl().GetState(), state);
            EXPECT_FALSE(rec.Has(14));
            ctrl().Disconnect();
            ASSERT_TRUE(PumpUntil([&] { return ctrl().GetState() == 0; }));
        }
    }
}

// Needs no emulator or session, hence a plain TEST without the fixture.
TEST(SdkEntry, InitCodesAndSingletons) {
    ZeroCfg cfg;
    CARVOSDK::ICarvoSDK& sdk = CARVOSDK::GetCarvoSDK();
    struct Case {
        int reserved;
        NBCfgger* cfg;
        int result;
    };
    // The result is a sum: 1 for a zero reserved, 2 for a null cfg, so both together give 3.
    for (const Case c : {Case{5, &cfg, 0}, Case{0, &cfg, 1}, Case{5, nullptr, 2}, Case{0, nullptr, 3}})
        EXPECT_EQ(sdk.Init(c.reserved, c.cfg), c.result);
    EXPECT_EQ(&sdk, &CARVOSDK::GetCarvoSDK());
    EXPECT_EQ(&CARVOSDK::GetBoxSearchEngine(), &CARVOSDK::GetBoxSearchEngine());
    EXPECT_EQ(&CARVOSDK::GetTransCtrlEngine(), &CARVOSDK::GetTransCtrlEngine());
    const char* v1 = sdk.GetVersion();
    const std::string copy = v1;
    // The text is copied first, so the check also shows that a second call leaves the first
    // pointer's text as it was.
    EXPECT_EQ(copy, sdk.GetVersion());
    EXPECT_EQ(copy, v1);
}

TEST_F(SessionTest, DiscoveryFindsTheBoxWhateverTheMagicOfItsAnswer) {
    SearchRecorder found;
    CARVOSDK::IBoxSearch& search = CARVOSDK::GetBoxSearchEngine();
    search.SetCallBack(&found);
    // A field the box adds on its own reaches the callback in params as text, so the number 42
    // arrives as "42".
    emu.discoveryAnswer.insert("Extra", 42);
    search.Search();
    ASSERT_TRUE(PumpUntil([&] { return found.boxes.size() == 1; }));
    const auto& box = found.boxes[0];
    EXPECT_EQ(box.dispName, "Room 101");
    EXPECT_EQ(box.boxId, "BX-0001");
    EXPECT_EQ(box.address, "127.0.0.1");
    // The signed port is cast back before the comparison, or ports above 32767 would come out
    // negative.
    EXPECT_EQ(static_cast<unsigned short>(box.port), emu.tcpPort());
    EXPECT_EQ(box.params.at("Extra"), "42");
    EXPECT_EQ(box.params.size(), 3u);
    ASSERT_EQ(emu.searches.size(), 1);
    EXPECT_EQ(emu.searches[0].act, 1);
    EXPECT_FALSE(emu.searches[0].response);
    EXPECT_TRUE(emu.searches[0].body.isEmpty());

    // An answer is known by its response bit: a wrong magic is not looked at.
    emu.answerWithRightMagic = false;
    // Replaces the box's id, so that the second answer can be told from the first; the recorder
    // still holds the earlier box, hence the wait for two.
    emu.discoveryAnswer.insert("BoxID", "BX-0002");
    search.Search();
    ASSERT_TRUE(PumpUntil([&] { return found.boxes.size() == 2; }));
    EXPECT_EQ(found.boxes.back().boxId, "BX-0002");
    EXPECT_EQ(found.boxes.back().dispName, "Room 101");
    // The cast keeps the sum to 16 bits like the header field, so 65535 is followed by 0.
    EXPECT_EQ(emu.searches[1].seq, static_cast<quint16>(emu.searches[0].seq + 1));
    emu.answerWithRightMagic = true;
    // The engine lives as long as the process but found only until the end of this test; left in
    // place, the callback would point at a destroyed object.
    search.SetCallBack(nullptr);
}

}  // namespace
