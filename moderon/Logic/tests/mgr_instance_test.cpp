// The client's record in the instance block, the launcher's commands and the engine texts.
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>

#include "moderon_logic/ManagerInstance.h"
#include "moderon_logic/MgrCommands.h"
#include "moderon_logic/MgrTexts.h"
#include "qtutil/CustomTextTable.h"
#include "qtutil/Registry.h"
#include "testing/TempEnv.h"

namespace {

constexpr DWORD kMgrTestOwnPid = 5151;

struct MgrInstanceCalls {
    std::vector<UINT> sent;
    std::vector<std::pair<DWORD, DWORD>> stops;  // pid, wait
};

class MgrInstanceBlock : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        name_ = "NBLIVE_mgrcase_" + std::to_string(getpid());
        ASSERT_EQ(block_.open(name_, moderon::kMgrBlockSize), 0u);
    }
    moderon::ManagerRecord& rec() { return *static_cast<moderon::ManagerRecord*>(block_.data()); }
    moderon::ManagerInstance make(bool answers, uint64_t reply, MgrInstanceCalls& calls, DWORD stopErr = 0) {
        return moderon::ManagerInstance(
            block_, kMgrTestOwnPid,
            [answers, reply, &calls](uint64_t, UINT msg, uint64_t& out) {
                calls.sent.push_back(msg);
                out = reply;
                return answers;
            },
            [&calls, stopErr](DWORD pid, DWORD ms) {
                calls.stops.emplace_back(pid, ms);
                return stopErr;
            });
    }

    std::string name_;
    confera::CShareMemory block_;
};

TEST_F(MgrInstanceBlock, SingleInstanceCheck) {
    const struct {
        const char* name;
        int32_t pid;
        uint32_t hwnd;
        bool multi;
        bool answers;
        uint64_t reply;
        int result;
        std::vector<UINT> sent;
        std::vector<std::pair<DWORD, DWORD>> stops;
        int32_t pidAfter;
    } cases[] = {
        {"nothing recorded", 0, 0, false, true, 0, 0, {}, {}, int32_t(kMgrTestOwnPid)},
        {"logged-in client comes to the front",
         77,
         9,
         false,
         true,
         moderon::kMgrReplyTaken,
         1,
         {1424},
         {},
         77},
        {"client asks for its grace",
         77,
         9,
         false,
         true,
         moderon::kMgrReplyStopping,
         0,
         {1424},
         {{77, 2000}},
         int32_t(kMgrTestOwnPid)},
        {"no answer", 77, 9, false, false, 0, 0, {1424}, {{77, 0}}, int32_t(kMgrTestOwnPid)},
        {"client without a window is replaced",
         77,
         0,
         false,
         true,
         0,
         0,
         {},
         {{77, 0}},
         int32_t(kMgrTestOwnPid)},
        {"several clients allowed", 77, 9, true, true, 0, 0, {}, {}, 77},
    };
    for (const auto& c : cases) {
        rec() = {};
        rec().pid = c.pid;
        rec().hwnd = c.hwnd;
        rec().meeting.pid = 31;
        MgrInstanceCalls calls;
        moderon::ManagerInstance instance = make(c.answers, c.reply, calls);
        EXPECT_EQ(instance.checkOneInstance(c.multi), c.result) << c.name;
        EXPECT_EQ(calls.sent, c.sent) << c.name;
        EXPECT_EQ(calls.stops, c.stops) << c.name;
        EXPECT_EQ(rec().pid, c.pidAfter) << c.name;
        EXPECT_EQ(rec().meeting.pid, 31) << c.name << ": the meeting's record stays";
    }
}

TEST_F(MgrInstanceBlock, StopCommandStoresTheRunStateAndStopsBoth) {
    const struct {
        const char* name;
        int32_t pid;
        uint32_t hwnd;
        int32_t meetingPid;
        bool answers;
        DWORD stopErr;
        int state;
        int code;
        size_t stops;
    } cases[] = {
        {"nothing runs", 0, 0, 0, true, 0, 0, 38, 0},
        {"logged-in client and a meeting", 77, 9, 31, true, 0, 1, 38, 2},
        {"client without a user", 77, 0, 0, true, 0, 2, 38, 1},
        {"client that does not answer", 77, 9, 0, false, 0, 2, 38, 1},
        {"meeting survives", 0, 0, 31, true, 5, 0, -1, 1},
    };
    for (const auto& c : cases) {
        rec() = {};
        rec().pid = c.pid;
        rec().hwnd = c.hwnd;
        rec().meeting.pid = c.meetingPid;
        rec().meeting.hwnd = c.meetingPid ? 3 : 0;
        MgrInstanceCalls calls;
        moderon::ManagerInstance instance = make(c.answers, moderon::kMgrReplyTaken, calls, c.stopErr);
        int state = -5;
        EXPECT_EQ(moderon::runStopCommand(instance, state), c.code) << c.name;
        EXPECT_EQ(state, c.state) << c.name;
        EXPECT_EQ(calls.stops.size(), c.stops) << c.name;
        for (const auto& stop : calls.stops)
            EXPECT_EQ(stop.second, 1000u) << c.name;
        EXPECT_EQ(rec().pid, 0) << c.name;
        EXPECT_EQ(rec().hwnd, 0u) << c.name;
        EXPECT_EQ(rec().meeting.pid, 0) << c.name;
    }
}

TEST_F(MgrInstanceBlock, MainWindowRecordAndClearing) {
    MgrInstanceCalls calls;
    moderon::ManagerInstance instance = make(true, 0, calls);
    instance.setMainWndInfo(kMgrTestOwnPid, 0x1234);
    EXPECT_EQ(rec().pid, int32_t(kMgrTestOwnPid));
    EXPECT_EQ(rec().hwnd, 0x1234u);
    instance.setMainWndInfo(99, 0x55);
    instance.clearInstanceInfo();
    EXPECT_EQ(rec().pid, 99) << "another process's record stays";
    instance.setMainWndInfo(kMgrTestOwnPid, 0x1234);
    instance.clearInstanceInfo();
    EXPECT_EQ(rec().pid, 0);
    EXPECT_EQ(rec().hwnd, 0u);
}

class MgrCommandsTest : public vt::test::TempEnvTest {};

TEST_F(MgrCommandsTest, ParsesTheDoValue) {
    const QString iniPath = QString::fromStdString(env.path("edits 1.ini").string());
    const QString param = QString::fromLatin1(iniPath.toLocal8Bit().toBase64());
    const struct {
        QString text;
        moderon::MgrCommand command;
        QString file;
    } cases[] = {
        {"-do=stop", moderon::MgrCommand::Stop, ""},
        {"-do=cfg -param=" + param, moderon::MgrCommand::Cfg, iniPath},
        {"-do=cfg -param=***", moderon::MgrCommand::Cfg, ""},
        {"-do=update", moderon::MgrCommand::None, ""},
        {"", moderon::MgrCommand::None, ""},
    };
    for (const auto& c : cases) {
        const moderon::MgrCommandLine line = moderon::parseMgrCommandLine(c.text);
        EXPECT_EQ(line.command, c.command) << qPrintable(c.text);
        if (c.command == moderon::MgrCommand::Cfg && !c.file.isEmpty())
            EXPECT_EQ(line.cfgFile, c.file);
    }
}

TEST_F(MgrCommandsTest, AppliesRegistryEditsAndDeletesTheFile) {
    ASSERT_EQ(qtutil::regCreateKey("HKEY_CURRENT_USER\\Software\\Nimbrel\\Mgr"), 0u);
    ASSERT_EQ(qtutil::SetRegKey("HKEY_CURRENT_USER\\Software\\Nimbrel\\Mgr\\Old", "x"), 0);
    const auto ini = env.path("edits.ini");
    vt::test::WriteFile(ini,
                        "[REGDEL]\n1=HKEY_CURRENT_USER\\Software\\Nimbrel\\Mgr\\Old\n"
                        "[REGADD]\n1=HKEY_CURRENT_USER\\Software\\Nimbrel\\Mgr\\Url=http://a.example/?x=1\n"
                        "2=HKEY_CURRENT_USER\\Software\\Nimbrel\\Mgr\\Empty\n");
    const QString path = QString::fromStdString(ini.string());
    EXPECT_TRUE(moderon::applyRegCfg(path));
    EXPECT_FALSE(QFile::exists(path));
    QString value;
    EXPECT_NE(qtutil::readRegString("HKEY_CURRENT_USER\\Software\\Nimbrel\\Mgr\\Old", value), 0);
    EXPECT_EQ(qtutil::readRegString("HKEY_CURRENT_USER\\Software\\Nimbrel\\Mgr\\Url", value), 0);
    EXPECT_EQ(value, "http://a.example/?x=1") << "split at the first '='";
    EXPECT_EQ(qtutil::readRegString("HKEY_CURRENT_USER\\Software\\Nimbrel\\Mgr\\Empty", value), 0);
    EXPECT_EQ(value, "");

    vt::test::WriteFile(
        ini, "[REGADD]\n1=HKEY_NOWHERE\\x\\y=1\n2=HKEY_CURRENT_USER\\Software\\Nimbrel\\Mgr\\B=2\n");
    EXPECT_FALSE(moderon::applyRegCfg(path));
    EXPECT_FALSE(QFile::exists(path)) << "deleted all the same";
    EXPECT_EQ(qtutil::readRegString("HKEY_CURRENT_USER\\Software\\Nimbrel\\Mgr\\B", value), 0);
    EXPECT_TRUE(moderon::applyRegCfg(QString::fromStdString(env.path("missing.ini").string())));
}

TEST(MgrTextsTest, ErrorTextsAndSkinPictures) {
    qtutil::CustomTextTable::instance().initFromText("en_US", "");
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "undefined error(0)"},
        {20, "undefined error(20)"},
        {7, "start Live failed"},
        {19, "the Live not exist(invalid Live id)"},
        {3, "account password is incorrect"},
        {11000, "network communication error"},
        {20012, "network communication error"},
        {20011, "the user rejects the call"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(moderon::getMgrErrDesc(c.code), c.text) << c.code;
    qtutil::CustomTextTable::instance().initFromText("en_US", "MEETING=@:Webinar");
    EXPECT_EQ(moderon::getMgrErrDesc(7), "start Webinar failed");
    qtutil::CustomTextTable::instance().initFromText("en_US", "");

    EXPECT_EQ(moderon::getSkinPicPath(0), ":/Res/mainTitleBk.png");
    EXPECT_EQ(moderon::getSkinPicPath(27), ":/Res/setting_pressed.png");
    EXPECT_EQ(moderon::getSkinPicPath(29), ":/Res/NoLive.png");
    for (int i = 0; i < 30; ++i) {
        const QString name = moderon::getSkinPicPath(i).mid(int(strlen(":/Res/")));
        EXPECT_TRUE(QFile::exists(QStringLiteral(VT_TEST_SOURCE_DIR "/Res/") + name)) << qPrintable(name);
    }
    EXPECT_EQ(moderon::getSkinPicPath(30), "");
    EXPECT_EQ(moderon::getSkinPicPath(-1), "");
}

}  // namespace
