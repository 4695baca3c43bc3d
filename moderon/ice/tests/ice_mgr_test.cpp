// The local management server, reached by a real Ice client over loopback: registration,
// handshakes, the watch, calls through the engine stand-in and the pushed outcomes, bytes checked.
#include <gtest/gtest.h>

#include <Ice/Ice.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <mutex>
#include <vector>

#include "moderon_ice/IceMgr.h"
#include "plenovamgr/MeetingMgrControl.h"
#include "qtutil/NBIniDatFile.h"
#include "testing/EventLoop.h"

namespace {

using Bytes = std::vector<Ice::Byte>;

// One push as the meeting process received it, decoded by hand from the request body.
struct IceMgrTestPush {
    std::string operation;
    std::string sessionId;
    std::string callId;
    Ice::Int state = -1;
    std::string reason;
};

Bytes iceMgrTestBytes(std::initializer_list<int> values) {
    Bytes bytes;
    for (int v : values)
        bytes.push_back(Ice::Byte(v));
    return bytes;
}

void iceMgrTestAppendText(Bytes& out, const std::string& text) {
    out.push_back(Ice::Byte(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// The meeting process's client object, answering every push with {0, "Success"} as raw bytes.
class IceMgrTestClient : public Ice::Blobject {
public:
    bool ice_invoke(const Bytes& inParams, Bytes& outParams, const Ice::Current& current) override {
        IceMgrTestPush push;
        push.operation = current.operation;
        size_t pos = 6;  // encapsulation size and encoding
        auto readText = [&]() {
            const size_t size = inParams.at(pos++);
            std::string text(inParams.begin() + long(pos), inParams.begin() + long(pos + size));
            pos += size;
            return text;
        };
        push.sessionId = readText();
        push.callId = readText();
        push.state = Ice::Int(inParams.at(pos) | inParams.at(pos + 1) << 8 | inParams.at(pos + 2) << 16 |
                              inParams.at(pos + 3) << 24);
        pos += 4;
        push.reason = readText();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_pushes.push_back(push);
            m_bodySizes.push_back(inParams.size());
        }
        const Bytes rsp = iceMgrTestBytes({0, 0, 0, 0, 7, 'S', 'u', 'c', 'c', 'e', 's', 's'});
        outParams = iceMgrTestBytes({int(rsp.size() + 6), 0, 0, 0, 1, 0});
        outParams.insert(outParams.end(), rsp.begin(), rsp.end());
        return true;
    }
    std::vector<IceMgrTestPush> pushes() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_pushes;
    }
    std::vector<size_t> bodySizes() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bodySizes;
    }

private:
    std::mutex m_mutex;
    std::vector<IceMgrTestPush> m_pushes;
    std::vector<size_t> m_bodySizes;
};
typedef IceUtil::Handle<IceMgrTestClient> IceMgrTestClientPtr;

class IceMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        MeetingMgrControl::instance().reset();
        ASSERT_TRUE(GetMeetingMgr()->init(nullptr, m_dir.filePath("engine.ini")));
        qtutil::NBIniDatFile::instance().setFile(m_dir.filePath("UserCfg.ini"));
        m_server.reset(new moderon::IceMgr(serverOverrides()));
        m_server->startServer();

        Ice::PropertiesPtr props = Ice::createProperties();
        props->setProperty("Ice.Default.EncodingVersion", "1.0");
        props->setProperty("Ice.ACM.Close", "0");
        props->setProperty("Ice.ACM.Heartbeat", "3");
        // Pushes are taken one at a time, in the order they arrive.
        props->setProperty("Ice.ThreadPool.Client.Serialize", "1");
        Ice::InitializationData init;
        init.properties = props;
        m_client = Ice::initialize(init);
        m_svr = serverProxy();
    }
    void TearDown() override {
        m_client->destroy();
        m_server.reset();
        GetMeetingMgr()->uninit();
        MeetingMgrControl::instance().reset();
    }

    virtual Ice::PropertyDict serverOverrides() const { return Ice::PropertyDict(); }

    QString setting(const char* key) { return qtutil::NBIniDatFile::instance().readString(key, "CFG"); }

    // A fresh proxy: its own connection, so that each client registers on its own.
    MgrCmd::MgrSvrPrx serverProxy() {
        const std::string text = "MgrServer:tcp -h " + setting("mgrIceHost").toStdString() + " -p " +
                                 setting("mgrIcePort").toStdString();
        return MgrCmd::MgrSvrPrx::uncheckedCast(
            m_client->stringToProxy(text)->ice_connectionId(std::to_string(m_connections++)));
    }

    // Calls must not block: the server answers on this very thread.
    static void waitFor(const Ice::AsyncResultPtr& result) {
        ASSERT_TRUE(vt::test::PumpUntil([&] { return result->isCompleted(); }));
    }

    // Registers over a bidirectional connection that serves the given client object.
    std::string registerClient(const MgrCmd::MgrSvrPrx& svr, const std::string& clientType,
                               const Ice::ObjectPtr& object) {
        Ice::ObjectAdapterPtr adapter = m_client->createObjectAdapter("");
        Ice::Identity id = Ice::stringToIdentity("client-" + std::to_string(m_connections));
        adapter->add(object, id);
        adapter->activate();
        svr->ice_getConnection()->setAdapter(adapter);
        Ice::AsyncResultPtr r = svr->begin_registerMgr(clientType, Ice::identityToString(id));
        waitFor(r);
        MgrCmd::RegisterRsp rsp = svr->end_registerMgr(r);
        EXPECT_EQ(rsp.rsp.code, 0);
        EXPECT_EQ(rsp.rsp.text, "Success");
        return rsp.sessionId;
    }

    MgrCmd::RspCode handShake(const MgrCmd::MgrSvrPrx& svr, const std::string& session) {
        Ice::AsyncResultPtr r = svr->begin_handShake(session);
        waitFor(r);
        return svr->end_handShake(r);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<moderon::IceMgr> m_server;
    Ice::CommunicatorPtr m_client;
    MgrCmd::MgrSvrPrx m_svr;
    int m_connections = 0;
};

TEST_F(IceMgrTest, PublishesLoopbackAddressAndKeepsPortAcrossRestart) {
    EXPECT_EQ(setting("mgrIceHost"), "127.0.0.1");
    const int port = setting("mgrIcePort").toInt();
    EXPECT_GT(port, 0);
    m_server->stopServer();
    qtutil::NBIniDatFile::instance().writeString("mgrIcePort", "", "CFG");
    m_server->startServer();
    EXPECT_EQ(setting("mgrIcePort").toInt(), port);
    // The same servant serves again after the restart.
    EXPECT_EQ(handShake(m_svr, "nobody").code, 3);
}

TEST_F(IceMgrTest, SessionsOpenWithRegistrationAndEndWithUnregistration) {
    const std::string first = registerClient(m_svr, "Meeting", new IceMgrTestClient());
    MgrCmd::MgrSvrPrx other = serverProxy();
    const std::string second = registerClient(other, "Meeting", new IceMgrTestClient());
    EXPECT_NE(first, second);
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(m_server->sessionCount(), 2);

    EXPECT_EQ(handShake(m_svr, first).code, 0);
    const MgrCmd::RspCode unknown = handShake(m_svr, "no-such-session");
    EXPECT_EQ(unknown.code, 3);
    EXPECT_EQ(unknown.text, "Session no exist");

    Ice::AsyncResultPtr r = m_svr->begin_unregisterMgr("no-such-session");
    waitFor(r);
    EXPECT_EQ(m_svr->end_unregisterMgr(r).code, 3);

    r = other->begin_unregisterMgr(second);
    waitFor(r);
    EXPECT_EQ(other->end_unregisterMgr(r).code, 0);
    EXPECT_EQ(m_server->sessionCount(), 1);
    EXPECT_EQ(handShake(m_svr, second).code, 3);
}

TEST_F(IceMgrTest, WatchDropsSessionsSilentForMoreThanThirtySeconds) {
    qint64 clock = 1000000;
    m_server->setClock([&] { return clock; });
    registerClient(m_svr, "Meeting", new IceMgrTestClient());
    clock += 30000;
    m_server->slot_checkProxyExist();
    EXPECT_EQ(m_server->sessionCount(), 1);
    clock += 1;
    m_server->slot_checkProxyExist();
    EXPECT_EQ(m_server->sessionCount(), 0);
}

TEST_F(IceMgrTest, SessionlessRequestsAreRefused) {
    Ice::AsyncResultPtr calls = m_svr->begin_startMultiCall("stranger", {{"", "c1", "u1"}}, {7, "", "s", ""});
    waitFor(calls);
    EXPECT_EQ(m_svr->end_startMultiCall(calls).code, 3);
    Ice::AsyncResultPtr cancel = m_svr->begin_cancelMultiCall("stranger", {"c1"});
    waitFor(cancel);
    EXPECT_EQ(m_svr->end_cancelMultiCall(cancel).code, 3);
    Ice::AsyncResultPtr push = m_svr->begin_startUserStatusPush("stranger");
    waitFor(push);
    EXPECT_EQ(m_svr->end_startUserStatusPush(push).code, 3);
    Ice::AsyncResultPtr invited = m_svr->begin_getInvitedUsers("stranger", 1);
    waitFor(invited);
    EXPECT_EQ(m_svr->end_getInvitedUsers(invited).rsp.code, 3);
    EXPECT_EQ(MeetingMgrControl::instance().count("invitation"), 0);
    // The requests that wait for the engine's data are refused at once too, and never kept.
    Ice::AsyncResultPtr contact = m_svr->begin_getContact("stranger");
    ASSERT_NO_FATAL_FAILURE(waitFor(contact));
    const MgrCmd::GetContactRsp contactRsp = m_svr->end_getContact(contact);
    EXPECT_EQ(contactRsp.rsp.code, 3);
    EXPECT_EQ(contactRsp.rsp.text, "Session no exist");
    EXPECT_TRUE(contactRsp.contactData.empty());
    Ice::AsyncResultPtr status = m_svr->begin_getUserStatus("stranger");
    ASSERT_NO_FATAL_FAILURE(waitFor(status));
    EXPECT_EQ(m_svr->end_getUserStatus(status).rsp.code, 3);
    Ice::AsyncResultPtr expert = m_svr->begin_getExpertData("stranger");
    ASSERT_NO_FATAL_FAILURE(waitFor(expert));
    EXPECT_EQ(m_svr->end_getExpertData(expert).rsp.code, 3);
    EXPECT_EQ(m_server->pendingCount(), 0);
}

TEST_F(IceMgrTest, CallsGoThroughTheEngineAndOutcomesArePushedToMeetingClients) {
    MeetingMgrControl& control = MeetingMgrControl::instance();
    control.setInviteOutcome("u1", {MeetingMgrControl::InviteOutcome::Accept, PLENOVAMGR_ERR_SUCCESS});
    control.setInviteOutcome("cs@help", {MeetingMgrControl::InviteOutcome::Decline, PLENOVAMGR_ERR_DEF(12)});
    control.setInviteOutcome("u3", {MeetingMgrControl::InviteOutcome::SendFailed, PLENOVAMGR_ERR_DEF(12)});
    IceMgrTestClientPtr meeting = new IceMgrTestClient();
    const std::string session = registerClient(m_svr, "Meeting", meeting);
    IceMgrTestClientPtr bystander = new IceMgrTestClient();
    MgrCmd::MgrSvrPrx otherSvr = serverProxy();
    registerClient(otherSvr, "Other", bystander);

    QStringList replies;
    QObject::connect(&m_server->pushReplies(), &moderon::IceMgrRsp::s_successRsp, m_server.get(),
                     [&](const QString& cmd, const MgrCmd::RspCode& rsp, const QVariant& data) {
                         replies << QStringLiteral("%1 %2 %3").arg(cmd).arg(rsp.code).arg(data.toString());
                     });

    Ice::AsyncResultPtr invited = m_svr->begin_getInvitedUsers(session, 99);
    waitFor(invited);
    const MgrCmd::InvitedRsp users = m_svr->end_getInvitedUsers(invited);
    EXPECT_EQ(users.rsp.code, 0);
    EXPECT_TRUE(users.users.empty());

    Ice::AsyncResultPtr none = m_svr->begin_startMultiCall(session, {}, {7, "", "s", ""});
    waitFor(none);
    const MgrCmd::RspCode noneRsp = m_svr->end_startMultiCall(none);
    EXPECT_EQ(noneRsp.code, 4);
    EXPECT_EQ(noneRsp.text, "Params error");
    EXPECT_EQ(control.count("invitation"), 0);

    MgrCmd::CallList calls = {{"", "c1", "u1"}, {"", "c2", "cs@help"}, {"", "c3", "u3"}};
    Ice::AsyncResultPtr start = m_svr->begin_startMultiCall(session, calls, {7, "pw", "Weekly", "x"});
    waitFor(start);
    EXPECT_EQ(m_svr->end_startMultiCall(start).code, 0);
    const QStringList invites = control.calls().filter("invitation(");
    ASSERT_EQ(invites.size(), 3);
    EXPECT_EQ(invites[0], "invitation(c1,u1,7,0,)");
    EXPECT_EQ(invites[1], "invitation(c2,cs@help,7,1,{\"CallCustomerService\":\"1\"})");

    ASSERT_TRUE(vt::test::PumpUntil([&] { return meeting->pushes().size() >= 5; }));
    const std::vector<IceMgrTestPush> pushes = meeting->pushes();
    ASSERT_EQ(pushes.size(), 5u);
    struct Expected {
        const char* callId;
        int state;
        const char* reason;
    };
    const Expected expected[] = {
        {"c1", 0, ""}, {"c1", 2, ""}, {"c2", 0, ""}, {"c2", 3, "12"}, {"c3", 3, "12"}};
    for (size_t i = 0; i < pushes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pushes[i].operation, "notifyCallResult");
        EXPECT_EQ(pushes[i].sessionId, session);
        EXPECT_EQ(pushes[i].callId, expected[i].callId);
        EXPECT_EQ(pushes[i].state, expected[i].state);
        EXPECT_EQ(pushes[i].reason, expected[i].reason);
        // Encapsulation header, the 36-character id, the call id, the state and the reason.
        EXPECT_EQ(meeting->bodySizes()[i], 6 + 37 + 3 + 4 + 1 + std::string(expected[i].reason).size());
    }
    EXPECT_TRUE(bystander->pushes().empty());
    // Every answered push completes once; the acceptance carries the meeting's subject.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return replies.size() >= 5; }));
    EXPECT_EQ(replies.size(), 5);
    EXPECT_EQ(replies.count("callresult 0 "), 4);
    EXPECT_EQ(replies.count("callresult 0 Weekly"), 1);

    Ice::AsyncResultPtr cancel = m_svr->begin_cancelMultiCall(session, {"c1"});
    waitFor(cancel);
    EXPECT_EQ(m_svr->end_cancelMultiCall(cancel).code, 0);
    EXPECT_EQ(control.count("cancleInvitation"), 1);
    Ice::AsyncResultPtr cancelNone = m_svr->begin_cancelMultiCall(session, {});
    waitFor(cancelNone);
    EXPECT_EQ(m_svr->end_cancelMultiCall(cancelNone).code, 4);
}

TEST_F(IceMgrTest, APushToAGoneClientFailsAndItsSessionStays) {
    QStringList failures;
    QObject::connect(&m_server->pushReplies(), &moderon::IceMgrRsp::s_failedRsp, m_server.get(),
                     [&](const QString& cmd, const QString& err, const QVariant&) {
                         EXPECT_FALSE(err.isEmpty());
                         failures << cmd;
                     });
    registerClient(m_svr, "Meeting", new IceMgrTestClient());
    MgrCmd::MgrSvrPrx caller = serverProxy();
    const std::string callerSession = registerClient(caller, "Other", new IceMgrTestClient());
    m_svr->ice_getConnection()->close(Ice::ConnectionCloseGracefullyWithWait);

    Ice::AsyncResultPtr start =
        caller->begin_startMultiCall(callerSession, {{"", "c1", "u1"}}, {7, "", "s", ""});
    waitFor(start);
    EXPECT_EQ(caller->end_startMultiCall(start).code, 0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return failures.size() >= 2; }));
    EXPECT_EQ(failures, QStringList({"callresult", "callresult"}));
    EXPECT_EQ(m_server->sessionCount(), 2);
}

// Ice's connection management cut to one second: an idle client keeps its connection for pushes.
class IceMgrShortAcmTest : public IceMgrTest {
protected:
    Ice::PropertyDict serverOverrides() const override { return {{"Ice.ACM.Timeout", "1"}}; }
};

class IceMgrTestHeartbeats : public Ice::HeartbeatCallback {
public:
    void heartbeat(const Ice::ConnectionPtr&) override { ++count; }
    std::atomic<int> count{0};
};

TEST_F(IceMgrShortAcmTest, AnIdleSessionStillGetsItsPush) {
    IceMgrTestClientPtr meeting = new IceMgrTestClient();
    registerClient(m_svr, "Meeting", meeting);
    IceUtil::Handle<IceMgrTestHeartbeats> beats = new IceMgrTestHeartbeats();
    m_svr->ice_getConnection()->setHeartbeatCallback(beats);
    // Idle for three seconds and more, as the server's heartbeats on the connection tell.
    QElapsedTimer idle;
    idle.start();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return beats->count >= 2 && idle.elapsed() >= 3000; }));
    m_server->slot_meetingInvitedRsp("c9", "u9");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !meeting->pushes().empty(); }));
    EXPECT_EQ(meeting->pushes()[0].callId, "c9");
    EXPECT_EQ(m_server->sessionCount(), 1);
}

TEST_F(IceMgrTest, StopFailsWaitingRequestsAndDropsEverySession) {
    const std::string session = registerClient(m_svr, "Meeting", new IceMgrTestClient());
    MgrCmd::MgrSvrPrx other = serverProxy();
    Ice::AsyncResultPtr contact = other->begin_getContact(session);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return m_server->pendingCount() == 1; }));
    EXPECT_FALSE(contact->isCompleted());
    m_server->stopServer();
    waitFor(contact);
    EXPECT_THROW(other->end_getContact(contact), Ice::UnknownException);
    EXPECT_EQ(m_server->sessionCount(), 0);
    EXPECT_EQ(m_server->pendingCount(), 0);
}

TEST_F(IceMgrTest, WaitingRequestsAreBoundedAndEndWithTheirSession) {
    qint64 clock = 1000000;
    m_server->setClock([&] { return clock; });
    const std::string session = registerClient(m_svr, "Meeting", new IceMgrTestClient());
    // Asked over a connection of its own, which no session's end closes.
    MgrCmd::MgrSvrPrx asker = serverProxy();
    std::vector<Ice::AsyncResultPtr> waiting;
    for (int i = 0; i < 8; ++i)
        waiting.push_back(i % 2 ? asker->begin_getUserStatus(session) : asker->begin_getContact(session));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return m_server->pendingCount() == 8; }));
    // One more than a session may keep waiting is answered at once.
    Ice::AsyncResultPtr over = asker->begin_getExpertData(session);
    ASSERT_NO_FATAL_FAILURE(waitFor(over));
    const MgrCmd::GetExpertRsp overRsp = asker->end_getExpertData(over);
    EXPECT_EQ(overRsp.rsp.code, 5);
    EXPECT_EQ(overRsp.rsp.text, "interface failed");
    EXPECT_TRUE(overRsp.expertData.empty());
    EXPECT_EQ(m_server->pendingCount(), 8);
    for (const Ice::AsyncResultPtr& r : waiting)
        EXPECT_FALSE(r->isCompleted());

    // Another session's request waits beside them; each session's end fails its own.
    MgrCmd::MgrSvrPrx other = serverProxy();
    const std::string second = registerClient(other, "Meeting", new IceMgrTestClient());
    Ice::AsyncResultPtr secondWaits = asker->begin_getContact(second);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return m_server->pendingCount() == 9; }));
    Ice::AsyncResultPtr gone = m_svr->begin_unregisterMgr(session);
    ASSERT_NO_FATAL_FAILURE(waitFor(gone));
    EXPECT_EQ(m_svr->end_unregisterMgr(gone).code, 0);
    for (size_t i = 0; i < waiting.size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(waitFor(waiting[i]));
        if (i % 2)
            EXPECT_THROW(asker->end_getUserStatus(waiting[i]), Ice::UnknownException);
        else
            EXPECT_THROW(asker->end_getContact(waiting[i]), Ice::UnknownException);
    }
    EXPECT_EQ(m_server->pendingCount(), 1);
    EXPECT_FALSE(secondWaits->isCompleted());

    clock += 30001;
    m_server->slot_checkProxyExist();
    ASSERT_NO_FATAL_FAILURE(waitFor(secondWaits));
    EXPECT_THROW(asker->end_getContact(secondWaits), Ice::UnknownException);
    EXPECT_EQ(m_server->pendingCount(), 0);
}

TEST_F(IceMgrTest, AServerGoneWithoutStoppingFailsItsWaitingRequests) {
    const std::string session = registerClient(m_svr, "Meeting", new IceMgrTestClient());
    MgrCmd::MgrSvrPrx asker = serverProxy();
    Ice::AsyncResultPtr contact = asker->begin_getContact(session);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return m_server->pendingCount() == 1; }));
    m_server.reset();
    ASSERT_NO_FATAL_FAILURE(waitFor(contact));
    EXPECT_THROW(asker->end_getContact(contact), Ice::Exception);
}

TEST_F(IceMgrTest, AnUnreadableClientIdentityOpensNoSession) {
    Ice::AsyncResultPtr r = m_svr->begin_registerMgr("Meeting", "a/b/c");
    waitFor(r);
    EXPECT_EQ(m_svr->end_registerMgr(r).rsp.code, 0);
    EXPECT_EQ(handShake(m_svr, "probe").code, 3);
    EXPECT_EQ(m_server->sessionCount(), 0);
}

TEST_F(IceMgrTest, ACallListThatCannotFitIsRefusedBeforeTheServant) {
    const std::string session = registerClient(m_svr, "Meeting", new IceMgrTestClient());
    Bytes body;
    iceMgrTestAppendText(body, session);
    // 1000 calls claimed, three bytes each at least, in a body of a few bytes.
    const Bytes claim = iceMgrTestBytes({255, 0xe8, 0x03, 0, 0, 0, 0, 0});
    body.insert(body.end(), claim.begin(), claim.end());
    Bytes in = iceMgrTestBytes({int(body.size() + 6), 0, 0, 0, 1, 0});
    in.insert(in.end(), body.begin(), body.end());
    Bytes out;
    Ice::AsyncResultPtr r = m_svr->begin_ice_invoke("startMultiCall", Ice::Normal, in);
    waitFor(r);
    EXPECT_THROW(m_svr->end_ice_invoke(out, r), Ice::UnknownLocalException);
    EXPECT_EQ(MeetingMgrControl::instance().count("invitation"), 0);
}

TEST_F(IceMgrTest, MisspeltOperationsAreRefusedAndTypeIdsAreInOrder) {
    Bytes out;
    Bytes in = iceMgrTestBytes({6 + 1, 0, 0, 0, 1, 0, 0});
    EXPECT_THROW(m_svr->ice_invoke("addZuRuvToContact", Ice::Normal, in, out),
                 Ice::OperationNotExistException);
    Ice::AsyncResultPtr ids = m_svr->begin_ice_ids();
    waitFor(ids);
    const std::vector<std::string> expected = {"::Ice::Object", "::MgrCmd::MgrSvr"};
    EXPECT_EQ(m_svr->end_ice_ids(ids), expected);
}

// The encodings the meeting processes read, byte for byte.
TEST(IceMgrWire, StructuresEncodeAsTheMeetingProcessesReadThem) {
    Ice::CommunicatorPtr communicator = Ice::initialize();
    auto encode = [&](auto value) {
        Ice::OutputStream out(communicator, Ice::Encoding_1_0);
        out.write(value);
        return Bytes(out.b.begin(), out.b.end());
    };
    MgrCmd::RspCode ok = {0, "Success"};
    EXPECT_EQ(encode(ok), iceMgrTestBytes({0, 0, 0, 0, 7, 'S', 'u', 'c', 'c', 'e', 's', 's'}));

    MgrCmd::GetUserStatusRsp noSession;
    noSession.rsp = {3, "Session no exist"};
    Bytes expected = iceMgrTestBytes({3, 0, 0, 0});
    iceMgrTestAppendText(expected, "Session no exist");
    expected.push_back(0);
    EXPECT_EQ(encode(noSession), expected);
    EXPECT_EQ(expected.size(), 22u);

    MgrCmd::UserStatus status = {"u1", 1, 0};
    EXPECT_EQ(encode(status), iceMgrTestBytes({2, 'u', '1', 1, 0, 0, 0, 0, 0, 0, 0}));

    MgrCmd::CallIDList ids254(254, ""), ids255(255, "");
    EXPECT_EQ(encode(ids254).size(), 1u + 254u);
    const Bytes big = encode(ids255);
    EXPECT_EQ(Bytes(big.begin(), big.begin() + 5), iceMgrTestBytes({255, 255, 0, 0, 0}));
    communicator->destroy();
}

}  // namespace

// A meeting process written apart from this server (Python, loading the protocol file itself).
TEST_F(IceMgrTest, AnIndependentClientRegistersCallsAndGetsItsOutcomes) {
    MeetingMgrControl::instance().setInviteOutcome(
        "u1", {MeetingMgrControl::InviteOutcome::Accept, PLENOVAMGR_ERR_SUCCESS});
    QProcess python;
    python.setProcessChannelMode(QProcess::MergedChannels);
    python.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(VT_TEST_SOURCE_DIR "/ice/tests/mgr_client.py"),
         QStringLiteral(VT_TEST_SOURCE_DIR "/ice/MgrCmd.ice"), setting("mgrIcePort"), QStringLiteral("u1")});
    ASSERT_TRUE(python.waitForStarted(10000));
    // The server answers on this thread: keep its loop running until the client is done.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return python.state() == QProcess::NotRunning; },
                                    std::chrono::seconds(60)));
    const QByteArray output = python.readAll();
    EXPECT_EQ(python.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(python.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.endsWith("ok\n")) << output.constData();
    EXPECT_EQ(MeetingMgrControl::instance().count("invitation"), 1);
}
