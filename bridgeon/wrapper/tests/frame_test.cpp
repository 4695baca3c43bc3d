// The SDK thread, the two call paths, logging and the login interface.
#include <stdexcept>

#include "Harness.h"

using namespace bridgeon_test;

namespace {

class LoginJournal : public ILoginCallback {
public:
    void onLoginSuccess() override {
        m_journal.Add("success");
        if (m_callBackIn) {
            // Calls made on the SDK thread go straight to the engine.
            m_stateSeen = getLoginInterface().getState();
            m_termSeen = getMemberInterface().getMyTermId();
            m_journal.Add("called back in");
        }
    }
    void loginFailure(int code) override { m_journal.Add("failure " + std::to_string(code)); }
    void onLoginStateChange() override { m_journal.Add("state"); }
    void afterLoginSuccess() override { m_journal.Add("after"); }
    void netState(int state) override {
        if (state == 13)
            throw std::runtime_error("boom");
        m_journal.Add("net " + std::to_string(state));
    }
    void beenKickout(short value, const char* text) override {
        m_journal.Add("kicked " + std::to_string(value) + " " + text);
    }

    Journal m_journal;
    bool m_callBackIn = false;
    int m_stateSeen = -1;
    short m_termSeen = -1;
};

ZMap<ZString, ZString> LoginProps() {
    ZMap<ZString, ZString> props;
    props[ZString("_jid")] = ZString("13800000001@veltis");
    props[ZString("_login_time")] = ZString("1700000000");
    return props;
}

}  // namespace

using FrameTest = WrapperFixture;

TEST_F(FrameTest, LoginFromAForeignThreadIsAnsweredOnTheSdkThread) {
    LoginJournal callback;
    getLoginInterface().setCallback(&callback);
    getLoginInterface().login("token-1", LoginProps());

    ASSERT_TRUE(callback.m_journal.WaitFor("state"));
    EXPECT_EQ(callback.m_journal.Events(), (std::vector<std::string>{"success", "state"}));
    for (QThread* thread : callback.m_journal.Threads())
        EXPECT_EQ(thread, m_sdk);
    const auto calls = PlenovaControl::instance().calls();
    const QString login = PlenovaControl::instance().findCall("CLoginMgr::login(");
    EXPECT_EQ(login, "CLoginMgr::login(token-1,_jid=13800000001@veltis;_login_time=1700000000)");
    for (const auto& call : calls)
        EXPECT_EQ(call.thread, m_sdk) << call.text.toStdString();
    EXPECT_EQ(getLoginInterface().getState(), 2);
    EXPECT_EQ(getLoginInterface().loginSuccessCount(), 1);
    getLoginInterface().setCallback(nullptr);
}

TEST_F(FrameTest, BothCallPathsGiveTheEngineAnswerAndACallbackMayCallBackIn) {
    PlenovaControl& control = PlenovaControl::instance();
    control.setAnswer("CLoginMgr::IsWirelessNet", true);
    control.setAnswer("CLoginMgr::GetMeetStopperName", QString::fromUtf8("张三"));
    control.setAnswer("CLoginMgr::getMeetStopReason", QString("host_offline"));
    control.setAnswer("CLoginMgr::getMeetingID", 4711);
    EXPECT_TRUE(getLoginInterface().IsWirelessNet());
    EXPECT_EQ(Std(getLoginInterface().GetMeetStopperName()), "张三");
    EXPECT_EQ(Std(getLoginInterface().getMeetStopReason()), "host_offline");
    EXPECT_EQ(getLoginInterface().getMeetingID(), 4711);

    int onSdk = 0;
    Engine([&] { onSdk = getLoginInterface().getMeetingID(); });
    EXPECT_EQ(onSdk, 4711);

    Engine([] { getMemberInstance()->setMyself({}, 5); });
    LoginJournal callback;
    callback.m_callBackIn = true;
    getLoginInterface().setCallback(&callback);
    getLoginInterface().login("t", ZMap<ZString, ZString>());
    ASSERT_TRUE(callback.m_journal.WaitFor("called back in"));
    EXPECT_EQ(callback.m_stateSeen, 2);
    EXPECT_EQ(callback.m_termSeen, 5);
    EXPECT_EQ(control.findCall("CLoginMgr::login("), "CLoginMgr::login(t,)");
    getLoginInterface().setCallback(nullptr);
}

TEST_F(FrameTest, InitializeHandsTheRecordAndLoggerOnAndLogsThroughIt) {
    EXPECT_EQ(PlenovaControl::instance().findCall("PlenovaEngine::init("),
              "PlenovaEngine::init(net,pc,zh_CN,/data/sdk/,0,1)");
    EXPECT_EQ(PlenovaControl::instance().logger(), &m_logger);
    const std::string line = m_logger.Find("data directory is ");
    EXPECT_EQ(line.substr(0, 12), "0 Wrapper [C");
    EXPECT_NE(line.find("CPlenova.cpp:"), std::string::npos) << line;
    EXPECT_NE(line.find(":CPlenova::initialize]:data directory is /data/sdk/"), std::string::npos) << line;
    EXPECT_TRUE(m_logger.Mentions("CPlenova::slot_init]:pc ---- net"));
    EXPECT_STREQ(getPlenovaInterface().getSDKVer(), getPlenova_Ver());
}

TEST_F(FrameTest, UninitJoinsTheThreadAndLaterCallsReturnTheirDefault) {
    PlenovaControl::instance().setAnswer("CLoginMgr::getConnectionType", 9);
    EXPECT_EQ(getLoginInterface().getConnectionType(), 9);
    EXPECT_TRUE(getPlenovaInterface().uninit());
    EXPECT_FALSE(m_sdk->isRunning());
    EXPECT_EQ(PlenovaControl::instance().findCall("PlenovaEngine::uninit"), "PlenovaEngine::uninit()");

    PlenovaControl::instance().reset();
    EXPECT_EQ(getLoginInterface().getConnectionType(), 0);
    EXPECT_TRUE(m_logger.Mentions("2 Wrapper [") &&
                m_logger.Mentions("getConnectionType]:the SDK thread is not running"));
    EXPECT_TRUE(PlenovaControl::instance().calls().isEmpty());

    // A second start serves calls again.
    ASSERT_EQ(getPlenovaInterface().initialize(Bridgeon::SDKInitDat(), &m_logger), 0);
    PlenovaControl::instance().setAnswer("CLoginMgr::getConnectionType", 4);
    EXPECT_EQ(getLoginInterface().getConnectionType(), 4);
}

TEST_F(FrameTest, UninitOnTheSdkThreadLeavesTheThreadRunning) {
    bool result = false;
    Engine([&] { result = getPlenovaInterface().uninit(); });
    EXPECT_TRUE(result);
    EXPECT_TRUE(m_sdk->isRunning());
    EXPECT_FALSE(getPlenova()->isInited());
}

TEST_F(FrameTest, ALoginFailureIsLoggedEvenWithoutACallback) {
    PlenovaControl::instance().setAnswer("CLoginMgr::login", 3);
    getLoginInterface().login("bad", ZMap<ZString, ZString>());
    ASSERT_TRUE(vt::test::WaitUntil([&] { return m_logger.Mentions("sdk login error"); }));
    const std::string line = m_logger.Find("sdk login error");
    EXPECT_EQ(line.substr(0, 10), "2 Wrapper ");
    EXPECT_NE(line.find(":LoginInterfaceImpl::slot_loginFailed]:errCode = 3,sdk login error"),
              std::string::npos)
        << line;
}

TEST_F(FrameTest, AThrowingCallbackIsLoggedAndTheNextEventStillArrives) {
    LoginJournal callback;
    getLoginInterface().setCallback(&callback);
    CLoginMgr* mgr = getLoginMgrInstance();
    Engine([mgr] { emit mgr->s_netState(13); });
    // From a foreign thread the event is queued to the SDK thread.
    emit mgr->s_netState(2);
    emit mgr->s_beenKickout(4, std::string("kick"));
    ASSERT_TRUE(callback.m_journal.WaitFor("kicked 4 kick"));
    EXPECT_EQ(callback.m_journal.Events(), (std::vector<std::string>{"net 2", "kicked 4 kick"}));
    EXPECT_TRUE(m_logger.Mentions("2 Wrapper [") &&
                m_logger.Mentions("slot_netState]:uncaught exception boom"));
    emit mgr->s_afterLoginSuccess();
    emit mgr->s_netState(3);
    ASSERT_TRUE(callback.m_journal.WaitFor("net 3"));
    for (const std::string& e : callback.m_journal.Events())
        EXPECT_NE(e, "after");
    getLoginInterface().setCallback(nullptr);
}

namespace {

QStringList g_qtLines;

void KeepQtLine(QtMsgType, const QMessageLogContext&, const QString& text) { g_qtLines << text; }

}  // namespace

TEST(FrameBeforeStartTest, CallsBeforeInitializeReturnTheirDefaultWithALogLine) {
    PlenovaControl::instance().setAnswer("CLoginMgr::getState", 7);
    qInstallMessageHandler(KeepQtLine);
    EXPECT_EQ(getLoginInterface().getState(), 0);
    qInstallMessageHandler(nullptr);
    EXPECT_EQ(g_qtLines,
              QStringList{"LoginInterfaceImpl::getState: the SDK thread is not running: call refused"});
    EXPECT_EQ(getMemberInterface().getAllMembers(false).size(), 0);
    EXPECT_TRUE(PlenovaControl::instance().calls().isEmpty());
    EXPECT_EQ(&getLoginInterface(), &getLoginInterface());
}

TEST(ExportedContainersTest, GrowByFiveThroughTheLibrary) {
    ZArray<ZString> texts;
    for (int i = 0; i < 6; ++i) {
        texts.push_back(ZString("x"));
        EXPECT_EQ(texts.capacity(), i < 5 ? 5 : 10);
    }
    ZArray<Bridgeon::UsrCamID> cams(3);
    for (short i = 0; i < 4; ++i)
        cams.push_back({i, short(i + 1)});
    EXPECT_EQ(cams.capacity(), 8);
    EXPECT_EQ(cams[3].camID, 4);
    EXPECT_EQ(ZArray<Bridgeon::UsrCamID>::increment, 5);
    ZMap<ZString, ZString> map;
    map.insert(ZString("k"), ZString("v"));
    ZString v;
    EXPECT_TRUE(map.find(ZString("k"), v));
    EXPECT_EQ(Std(v), "v");
}

TEST(FrameOwnThreadTest, ACallerThreadNamedAsSdkThreadServesTheEngine) {
    QThread own;
    own.start();
    QObject anchor;
    anchor.moveToThread(&own);
    QMetaObject::invokeMethod(
        &anchor, [] { getPlenovaInterface().setSDKThread(); }, Qt::BlockingQueuedConnection);

    RecordingLogger logger;
    ASSERT_EQ(getPlenovaInterface().initialize(Bridgeon::SDKInitDat(), &logger), 0);
    EXPECT_EQ(PlenovaControl::instance().engineThread(), &own);
    PlenovaControl::instance().setAnswer("CLoginMgr::getNetType", 6);
    EXPECT_EQ(getLoginInterface().getNetType(), 6);
    EXPECT_EQ(PlenovaControl::instance().calls().last().thread, &own);
    EXPECT_TRUE(getPlenovaInterface().uninit());
    EXPECT_FALSE(getPlenova()->isInited());
    EXPECT_TRUE(own.isRunning());  // not the wrapper's to stop
    own.quit();
    own.wait();
}
