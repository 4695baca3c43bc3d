// The login manager over the engine stand-in: one retry, one failure report, the update start.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include "confera_shared/CProductInfo.h"
#include "moderon_logic/LoginMgr.h"
#include "plenovamgr/MeetingMgrControl.h"
#include "plugin_api/LaunchetModule.h"
#include "qtutil/AppFolder.h"
#include "qtutil/NBIniDatFile.h"
#include "testing/EventLoop.h"
#include "testing/TempEnv.h"

namespace {

QString loginTestMd5(const char* text) {
    return QString::fromLatin1(QCryptographicHash::hash(QByteArray(text), QCryptographicHash::Md5).toHex());
}

class LoginMgrTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        app_ = env.path("app").string() + "/";
        launcher_ = app_ + "launchet";
        // A launcher that leaves its arguments, one a line, beside itself.
        vt::test::WriteFile(launcher_,
                            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
        QFile::setPermissions(QString::fromStdString(launcher_),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        module_.magic = LAUNCHET_MODULE_MAGIC;
        module_.size = sizeof(LaunchetModule);
        module_.path = launcher_.c_str();
        for (auto& s : module_.strings)
            s = "";
        module_.strings[13] = "NBMeeting";
        qtutil::setModuleHandle(&module_);
        qtutil::NBIniDatFile::instance().setFile(QString::fromStdString(app_ + "UserCfg.ini"));
        MeetingMgrControl::instance().reset();
        ASSERT_TRUE(GetMeetingMgr()->init(nullptr, QString::fromStdString(app_ + "UserCfg.ini")));
        MeetingMgrControl::instance().setAccount("alice", loginTestMd5("secret"), {"17", "Alice", 2, {}, {}});
        mgr().setRetryDelay(3000);
        QObject::connect(&mgr(), &moderon::LoginMgr::s_loginSuccess, &context_,
                         [this] { events_ << "success"; });
        QObject::connect(
            &mgr(), &moderon::LoginMgr::s_loginFailed, &context_,
            [this](PLENOVAMGR_ERR_DEF code) { events_ << QStringLiteral("failed %1").arg(code); });
        QObject::connect(&mgr(), &moderon::LoginMgr::s_lineOff, &context_, [this] { events_ << "lineoff"; });
        QObject::connect(&mgr(), &moderon::LoginMgr::s_updateStartFailed, &context_,
                         [this] { events_ << "update failed"; });
    }
    void TearDown() override {
        mgr().logout();
        GetMeetingMgr()->uninit();
        MeetingMgrControl::instance().reset();
        qtutil::setModuleHandle(nullptr);
    }
    static moderon::LoginMgr& mgr() { return moderon::LoginMgr::instance(); }
    QString launcherArgs() {
        QFile file(QString::fromStdString(launcher_ + ".args"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    std::string app_;
    std::string launcher_;
    LaunchetModule module_{};
    QObject context_;
    QStringList events_;
};

TEST_F(LoginMgrTest, WrongPasswordIsRetriedOnceAfterThreeSecondsAndReportedOnce) {
    EXPECT_EQ(mgr().retryDelay(), 3000);
    mgr().SetLoginInfo("alice", loginTestMd5("wrong"));
    mgr().login();
    ASSERT_TRUE(vt::test::PumpUntil([] { return mgr().retryPending(); }));
    EXPECT_TRUE(events_.isEmpty()) << "the first failure is silent";
    EXPECT_EQ(MeetingMgrControl::instance().count("login"), 1);
    // The clock of the retry, shortened for the test once the first failure has set it.
    mgr().setRetryDelay(20);
    mgr().slot_retryLogin();
    ASSERT_TRUE(vt::test::PumpUntil([this] { return !events_.isEmpty(); }));
    EXPECT_EQ(events_, QStringList{"failed 3"});
    EXPECT_EQ(MeetingMgrControl::instance().count("login"), 2);
    EXPECT_EQ(MeetingMgrControl::instance().calls().filter("login(").last(),
              QStringLiteral("login(alice,%1)").arg(loginTestMd5("wrong")));
}

TEST_F(LoginMgrTest, TheRetryWaitsItsDelay) {
    mgr().setRetryDelay(150);
    MeetingMgrControl::instance().queueLoginCode(PLENOVAMGR_ERR_NETWORK);
    mgr().SetLoginInfo("alice", loginTestMd5("secret"));
    QElapsedTimer clock;
    clock.start();
    mgr().login();
    ASSERT_TRUE(vt::test::PumpUntil([this] { return !events_.isEmpty(); }));
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_EQ(events_, QStringList{"success"}) << "the retry succeeded";
    EXPECT_EQ(mgr().getUserId(), "17");
    EXPECT_EQ(mgr().getNickname(), "Alice");
    EXPECT_EQ(mgr().getUserType(), 2);
    mgr().logout();
    EXPECT_EQ(mgr().getUserType(), 1);
    EXPECT_EQ(mgr().getUserId(), "17");
}

TEST_F(LoginMgrTest, LogoutCancelsAPendingRetry) {
    mgr().SetLoginInfo("alice", loginTestMd5("wrong"));
    mgr().login();
    ASSERT_TRUE(vt::test::PumpUntil([] { return mgr().retryPending(); }));
    mgr().setRetryDelay(10);
    mgr().logout();
    EXPECT_FALSE(mgr().retryPending());
    // a timer of the retry's delay started now fires after the retry would have
    bool retryTimePassed = false;
    QTimer::singleShot(10, Qt::PreciseTimer, [&] { retryTimePassed = true; });
    ASSERT_TRUE(vt::test::PumpUntil([&] { return retryTimePassed; }));
    EXPECT_EQ(MeetingMgrControl::instance().count("login"), 1);
    EXPECT_TRUE(events_.isEmpty());
}

TEST_F(LoginMgrTest, VersionRefusedTwiceStartsTheLauncherForTheUpdate) {
    mgr().setRetryDelay(10);
    const QVariantMap details{{"NewVersion", "3.1.0"}, {"UpdateUrl", "http://up.example/p?a=1"}};
    const struct {
        const char* name;
        const char* develop;
        bool starts;
    } cases[] = {{"update", "", true}, {"update switched off", "[CFG]\nUnupdateWhenLogin=1\n", false}};
    for (const auto& c : cases) {
        events_.clear();
        QFile::remove(QString::fromStdString(launcher_ + ".args"));
        vt::test::WriteFile(app_ + "DevelopCfgs.ini", c.develop);
        MeetingMgrControl::instance().queueLoginCode(PLENOVAMGR_ERR_NEED_UPDATE, details);
        MeetingMgrControl::instance().queueLoginCode(PLENOVAMGR_ERR_NEED_UPDATE, details);
        mgr().SetLoginInfo("alice", loginTestMd5("secret"));
        mgr().login();
        ASSERT_TRUE(vt::test::PumpUntil([this] { return !events_.isEmpty(); })) << c.name;
        EXPECT_EQ(events_, QStringList{"failed 30"}) << c.name;
        if (!c.starts) {
            vt::test::PumpFor(std::chrono::milliseconds(100));
            EXPECT_EQ(launcherArgs(), "") << c.name;
            continue;
        }
        ASSERT_TRUE(vt::test::PumpUntil([this] { return launcherArgs().count('\n') == 2; })) << c.name;
        const QStringList args = launcherArgs().split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(args[0], "-do=update");
        ASSERT_TRUE(args[1].startsWith("-param=nbmeeting:")) << qPrintable(args[1]);
        EXPECT_EQ(QByteArray::fromBase64(args[1].mid(int(strlen("-param=nbmeeting:"))).toLatin1()),
                  "-MEETTYPE=MEETMGR\n-SPVER=3.1.0\n-UPURL=http://up.example/p?a=1\n");
    }
}

TEST_F(LoginMgrTest, LostLineIsReported) {
    MeetingMgrControl::instance().lineOff(PLENOVAMGR_ERR_NETWORK);
    ASSERT_TRUE(vt::test::PumpUntil([this] { return !events_.isEmpty(); }));
    EXPECT_EQ(events_, QStringList{"lineoff"});
}

}  // namespace
