// The management engine stand-in answers as its control scripts it and journals every call.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>

#include "plenovamgr/MeetingMgr.h"
#include "plenovamgr/MeetingMgrControl.h"
#include "testing/EventLoop.h"

namespace {

QString managerTestMd5(const char* text) {
    return QString::fromLatin1(QCryptographicHash::hash(QByteArray(text), QCryptographicHash::Md5).toHex());
}

class ManagerControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        MeetingMgrControl::instance().reset();
        ASSERT_TRUE(GetMeetingMgr()->init(nullptr, m_dir.filePath("UserCfg.ini")));
    }
    void TearDown() override {
        GetMeetingMgr()->logout();
        GetMeetingMgr()->uninit();
        MeetingMgrControl::instance().reset();
    }
    // Logs in and waits for the answer; the code (0 for success).
    int loginAndWait(const QString& account, const QString& md5) {
        int code = -1;
        MeetingMgr* mgr = GetMeetingMgr();
        QObject context;
        QObject::connect(mgr, &MeetingMgr::s_loginRsp, &context,
                         [&](const MeetingMgr::LoginRsp& rsp, const QVariant&) {
                             code = 0;
                             m_user = rsp;
                         });
        QObject::connect(mgr, &MeetingMgr::s_loginEx, &context,
                         [&](PLENOVAMGR_ERR_DEF c, const QVariantMap& details, const QVariant&) {
                             code = c;
                             m_details = details;
                         });
        mgr->login(account, md5, QString(), QString(), QVariant());
        EXPECT_EQ(code, -1) << "answers never come inside the call";
        EXPECT_TRUE(vt::test::PumpUntil([&] { return code >= 0; }));
        return code;
    }

    QTemporaryDir m_dir;
    MeetingMgr::LoginRsp m_user;
    QVariantMap m_details;
};

TEST_F(ManagerControlTest, LoginAnswersByAccountAndQueuedCodes) {
    MeetingMgrControl& control = MeetingMgrControl::instance();
    ASSERT_TRUE(control.loadScript("# demo\naccount alice secret 17 1 Alice Chen\n"));
    struct Case {
        const char* account;
        const char* password;
        int code;
    };
    const Case cases[] = {{"alice", "secret", 0}, {"alice", "wrong", 3}, {"bob", "secret", 2}};
    for (const Case& c : cases)
        EXPECT_EQ(loginAndWait(c.account, managerTestMd5(c.password)), c.code)
            << c.account << " " << c.password;
    EXPECT_EQ(control.count("login"), 3);
    EXPECT_EQ(control.calls().first(), QStringLiteral("init(%1)").arg(m_dir.filePath("UserCfg.ini")));

    QVariantMap details{{"UPURL", "http://up.example/x"}};
    control.queueLoginCode(PLENOVAMGR_ERR_NEED_UPDATE, details);
    control.queueLoginCode(PLENOVAMGR_ERR_SUCCESS);
    EXPECT_EQ(loginAndWait("alice", managerTestMd5("wrong")), 30);
    EXPECT_EQ(m_details, details);
    EXPECT_EQ(loginAndWait("alice", managerTestMd5("wrong")), 0) << "a queued code overrides the check";
    EXPECT_EQ(m_user.userId, "17");
    EXPECT_EQ(m_user.displayName, "Alice Chen");
    EXPECT_EQ(m_user.userType, 1);
}

TEST_F(ManagerControlTest, ListsCreatesAndStartsLives) {
    MeetingMgrControl& control = MeetingMgrControl::instance();
    ASSERT_TRUE(
        control.loadScript("account alice secret 17 0 Alice\n"
                           "live 5 1 - 0 17 Alice|Open day\n"
                           "live 6 0 pin6 1 20 Bob Marsh|Board | review\n"
                           "live 7 2 - 0 17 Alice|Last week\n"
                           "prefix demo:\n"));
    ASSERT_EQ(loginAndWait("alice", managerTestMd5("secret")), 0);
    MeetingMgr* mgr = GetMeetingMgr();
    QObject context;
    QList<MeetingMgr::MeetInfo> listed;
    int listAnswers = 0;
    QObject::connect(mgr, &MeetingMgr::s_getMeetingRsp, &context,
                     [&](const MeetingMgr::MeetingRsp& rsp, const QVariant&) {
                         listed = rsp.meetings;
                         ++listAnswers;
                     });
    mgr->getMeeting(QVariant());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return listAnswers == 1; }));
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed[1].creatorName, "Bob Marsh");
    EXPECT_EQ(listed[1].subject, "Board | review");
    EXPECT_EQ(listed[1].pswdFlag, 1);
    EXPECT_EQ(listed[0].pswdFlag, 0);

    MeetingMgr::MeetInfo created;
    QVariant createCookie;
    QObject::connect(mgr, &MeetingMgr::s_createMeetingRsp, &context,
                     [&](const MeetingMgr::MeetInfo& info, const QVariant& cookie) {
                         created = info;
                         createCookie = cookie;
                     });
    MeetingMgr::CreateInfo info;
    info.subject = "Weekly";
    mgr->createMeeting(info, QVariant(1));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return created.id != 0; }));
    EXPECT_EQ(createCookie.toInt(), 1);
    EXPECT_EQ(created.creatorName, "Alice");
    EXPECT_EQ(control.lives().first().subject, "Weekly");

    QStringList texts;
    QList<int> codes;
    QObject::connect(mgr, &MeetingMgr::s_startMeetingRsp, &context,
                     [&](const QString& text, const QVariant&) { texts << text; });
    QObject::connect(mgr, &MeetingMgr::s_startMeetingEx, &context,
                     [&](PLENOVAMGR_ERR_DEF code, const QVariant&) { codes << code; });
    mgr->startMeeting(5, QString(), QString(), 1, QVariant());
    mgr->startMeeting(6, managerTestMd5("nope"), QString(), 8, QVariant());
    mgr->startMeeting(6, managerTestMd5("pin6"), QString(), 8, QVariant());
    mgr->startMeeting(99, QString(), QString(), 1, QVariant());
    // An ended live starts no more.
    mgr->startMeeting(7, QString(), QString(), 1, QVariant());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return texts.size() + codes.size() == 5; }));
    EXPECT_EQ(codes, (QList<int>{PLENOVAMGR_ERR_MEET_PSWD, PLENOVAMGR_ERR_MEET_NOT_EXIST,
                                 PLENOVAMGR_ERR_MEET_ENDED}));
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith("demo:"));
    EXPECT_EQ(QByteArray::fromBase64(texts[1].mid(5).toLatin1()),
              "-MEETTYPE=MAIN\n-MEET=6\n-ROLE=8\n-SUBJECT=Board | review");

    control.setGetMeetingCode(PLENOVAMGR_ERR_NETWORK);
    int failed = 0;
    QObject::connect(mgr, &MeetingMgr::s_getMeetingEx, &context,
                     [&](PLENOVAMGR_ERR_DEF code, const QVariant&) { failed = code; });
    mgr->getMeeting(QVariant());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return failed != 0; }));
    EXPECT_EQ(failed, PLENOVAMGR_ERR_NETWORK);
}

TEST_F(ManagerControlTest, InvitationOutcomesAndUnrequestedSignals) {
    MeetingMgrControl& control = MeetingMgrControl::instance();
    ASSERT_TRUE(control.loadScript("invite u2 decline 20011\ninvite u3 fail 20005\ninvite u4 none\n"));
    MeetingMgr* mgr = GetMeetingMgr();
    QObject context;
    QStringList events;
    QObject::connect(mgr, &MeetingMgr::s_invitationRsp, &context,
                     [&](const QString& id, const QVariant&) { events << "sent " + id; });
    QObject::connect(mgr, &MeetingMgr::s_invitationEx, &context,
                     [&](const QString& id, PLENOVAMGR_ERR_DEF c, const QVariant&) {
                         events << QStringLiteral("failed %1 %2").arg(id).arg(c);
                     });
    QObject::connect(mgr, &MeetingMgr::s_notifyAcceptInvitation, &context,
                     [&](const QString& id, const MeetingMgr::MeetInfo& m) {
                         events << QStringLiteral("accepted %1 %2").arg(id).arg(m.id);
                     });
    QObject::connect(mgr, &MeetingMgr::s_notifyDeclineInvitation, &context,
                     [&](const QString& id, PLENOVAMGR_ERR_DEF c) {
                         events << QStringLiteral("declined %1 %2").arg(id).arg(c);
                     });
    QObject::connect(mgr, &MeetingMgr::s_lineOff, &context,
                     [&](PLENOVAMGR_ERR_DEF c) { events << QStringLiteral("lineoff %1").arg(c); });
    QObject::connect(mgr, &MeetingMgr::s_notifyKickoutUser, &context,
                     [&](const QString& id) { events << "kicked " + id; });
    MeetingMgr::MeetInfo meeting;
    meeting.id = 42;
    for (const char* user : {"u1", "u2", "u3", "u4"})
        mgr->invitation(QStringLiteral("c-%1").arg(user), user, meeting, 0, QString(), QVariant(user));
    control.lineOff(PLENOVAMGR_ERR_NETWORK);
    control.kickOut("17");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return events.size() == 8; }));
    EXPECT_EQ(events, (QStringList{"sent c-u1", "accepted c-u1 42", "sent c-u2", "declined c-u2 20011",
                                   "failed c-u3 20005", "sent c-u4", "lineoff 11000", "kicked 17"}));
    EXPECT_EQ(control.count("invitation"), 4);
}

TEST_F(ManagerControlTest, RunsTheLauncherAndReportsTheRunningMeeting) {
    MeetingMgrControl& control = MeetingMgrControl::instance();
    MeetingMgr* mgr = GetMeetingMgr();
    EXPECT_NE(mgr->runMeetingApp("x:abc"), 0) << "no launcher beside the settings file";
    EXPECT_FALSE(mgr->isMeetingRunning());
    // A launcher that leaves its argument behind and stays until its marker is removed.
    const QString launcher = m_dir.filePath("launcher.sh");
    QFile file(launcher);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/arg\"\n"
        "while [ -e \"$(dirname \"$0\")/stay\" ]; do sleep 0.05; done\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile stay(m_dir.filePath("stay"));
    ASSERT_TRUE(stay.open(QIODevice::WriteOnly));
    stay.close();
    control.setLauncher(launcher);
    EXPECT_EQ(mgr->runMeetingApp("x:abc def"), 0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return QFile::exists(m_dir.filePath("arg")); }));
    EXPECT_TRUE(mgr->isMeetingRunning());
    QFile arg(m_dir.filePath("arg"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return arg.size() > 0; }));
    ASSERT_TRUE(arg.open(QIODevice::ReadOnly));
    EXPECT_EQ(arg.readAll(), "x:abc def") << "the text is one argument";
    stay.remove();
    EXPECT_TRUE(vt::test::PumpUntil([&] { return !mgr->isMeetingRunning(); }));
    control.setMeetingRunning(1);
    EXPECT_TRUE(mgr->isMeetingRunning());
}

TEST_F(ManagerControlTest, BadScriptLinesAreNamed) {
    MeetingMgrControl& control = MeetingMgrControl::instance();
    const char* bad[] = {"account alice secret", "live x 0 - 0 1 A|B", "live 1 0 - 0 1 no bar",
                         "login-code x",         "invite u1 decline",  "running 2",
                         "frobnicate 1"};
    for (const char* line : bad) {
        QString error;
        EXPECT_FALSE(control.loadScript(QStringLiteral("# first\n%1\n").arg(line), &error)) << line;
        EXPECT_EQ(error, QStringLiteral("line 2: %1").arg(line));
    }
    QString error;
    EXPECT_FALSE(control.loadScriptFile(m_dir.filePath("none.txt"), &error));
    EXPECT_TRUE(control.loadScriptFile(PLENOVAMGR_DEMO_SCRIPT, &error)) << qPrintable(error);
    EXPECT_EQ(control.lives().size(), 5);
}

}  // namespace
