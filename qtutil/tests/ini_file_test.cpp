#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include "qtutil/AppFolder.h"
#include "qtutil/IniFile.h"
#include "qtutil/NBIniDatFile.h"
#include "testing/ChildProcess.h"
#include "testing/TempEnv.h"

using namespace qtutil;
namespace fs = std::filesystem;

namespace {

class IniFileTest : public vt::test::TempEnvTest {
protected:
    QString path(const std::string& name) { return QString::fromStdString(env.path(name).string()); }
};

TEST_F(IniFileTest, ReadIntTable) {
    NBIniDatFile cfg;
    cfg.setFile(path("UserCfg.ini"));
    struct Case {
        const char* stored;  // null: missing
        int result;
    } cases[] = {{nullptr, 7}, {"", 7}, {"abc", 0}, {"12", 12}, {"-3", -3}, {"12abc", 0}, {" 5 ", 5}};
    for (const Case& c : cases) {
        if (c.stored)
            ASSERT_TRUE(cfg.writeString("X", c.stored, "CFG"));
        else
            cfg.removeKey("X", "CFG");
        EXPECT_EQ(cfg.readInt("X", 7, "CFG"), c.result) << (c.stored ? c.stored : "missing");
    }
}

TEST_F(IniFileTest, ValuesWithSemicolonsAreStoredPlain) {
    NBIniDatFile cfg;
    cfg.setFile(path("UserCfg.ini"));
    ASSERT_TRUE(cfg.writeString("cfgProxy", "2;h;8080;;;", "CFG"));
    cfg.writeInt("n", 42, "CFG");
    ASSERT_TRUE(cfg.writeString("meetList", "a;b", "CFG"));
    std::string text = vt::test::ReadFile(env.path("UserCfg.ini"));
    EXPECT_NE(text.find("cfgProxy=2;h;8080;;;"), std::string::npos) << text;
    EXPECT_EQ(cfg.readString("cfgProxy", "CFG"), "2;h;8080;;;");
    EXPECT_EQ(cfg.readInt("n", 0, "CFG"), 42);
    EXPECT_EQ(cfg.meetList(), "a;b");
    EXPECT_EQ(cfg.fileName(), path("UserCfg.ini"));
    EXPECT_FALSE(cfg.writeString("bad", "two\nlines", "CFG"));
    EXPECT_TRUE(cfg.removeSection("CFG"));
    EXPECT_EQ(cfg.readString("n", "CFG"), "");
    EXPECT_EQ(NBIniDatFile::current(), &cfg);
}

TEST_F(IniFileTest, UsrIdIsCreatedOnceAndTheLeftoverLockGoes) {
    QString file = path("UserCfg.ini");
    vt::test::WriteFile(env.path("UserCfg.ini.lock"), "stale");
    NBIniDatFile cfg;
    cfg.setFile(file);
    EXPECT_FALSE(fs::exists(env.path("UserCfg.ini.lock")));
    QString id = getPrivateProfileStr("CFG", "UsrID", file);
    EXPECT_EQ(id.size(), 36);
    EXPECT_FALSE(id.contains('{'));
    EXPECT_EQ(cfg.ensureUsrId(), id);
    NBIniDatFile again;
    again.setFile(file);
    EXPECT_EQ(again.ensureUsrId(), id);
    EXPECT_FALSE(fs::exists(env.path("UserCfg.ini.lock")));
}

// Says it is at the gate, waits until the gate's pipe ends, then gets the id of the file and writes
// it beside the file. Arguments: the file, the process's number, the gate and the pipe to say so.
VT_CHILD_BODY(GetsTheUsrIdAtTheGate) {
    const std::string& file = args.at(0);
    const int ready = std::stoi(args.at(3));
    if (::write(ready, "r", 1) != 1)
        return 5;
    ::close(ready);
    char c;
    if (::read(std::stoi(args.at(2)), &c, 1) != 0)
        return 3;
    NBIniDatFile::instance().setFile(QString::fromStdString(file));
    QString id = getUsrId();
    vt::test::WriteFile(file + ".id" + args.at(1), id.toStdString());
    return id.size() == 36 ? 0 : 4;
}

// Processes that start together and find no id agree on one.
TEST_F(IniFileTest, UsrIdIsSharedByProcessesStartingTogether) {
    constexpr int kRounds = 15, kProcs = 4;
    for (int round = 0; round < kRounds; ++round) {
        std::string file = env.path("r" + std::to_string(round) + "/UserCfg.ini").string();
        fs::create_directories(fs::path(file).parent_path());
        int gate[2], ready[2];
        ASSERT_EQ(pipe2(gate, O_CLOEXEC), 0);
        ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
        std::vector<pid_t> kids;
        for (int k = 0; k < kProcs; ++k) {
            kids.push_back(vt::test::StartChild(
                "GetsTheUsrIdAtTheGate",
                {file, std::to_string(k), std::to_string(gate[0]), std::to_string(ready[1])},
                {gate[0], ready[1]}));
        }
        ::close(gate[0]);
        ::close(ready[1]);
        // Every child is at the gate before it opens, so that their starts do not spread them out.
        char c;
        int atGate = 0;
        while (atGate < kProcs && ::read(ready[0], &c, 1) == 1)
            ++atGate;
        ::close(ready[0]);
        ::close(gate[1]);  // opens the gate for all at once
        EXPECT_EQ(atGate, kProcs) << "round " << round;
        for (pid_t pid : kids)
            ASSERT_EQ(vt::test::WaitChild(pid), 0);
        std::string stored = getPrivateProfileStr("CFG", "UsrID", QString::fromStdString(file)).toStdString();
        for (int k = 0; k < kProcs; ++k)
            EXPECT_EQ(vt::test::ReadFile(file + ".id" + std::to_string(k)), stored) << "round " << round;
    }
}

TEST_F(IniFileTest, FreeHelpers) {
    QString file = path("any.ini");
    EXPECT_EQ(getPrivateProfileStr("S", "k", file), "");
    EXPECT_TRUE(writePrivateProfileStr("S", "k", "v", file));
    EXPECT_EQ(getPrivateProfileStr("S", "k", file), "v");
    EXPECT_TRUE(writePrivateProfileStr("S", "long", QString(9000, 'x'), file));
    EXPECT_EQ(getPrivateProfileStr("S", "long", file).size(), 8191);
    EXPECT_TRUE(removePrivateProfileKey("S", "k", file));
    EXPECT_EQ(getPrivateProfileStr("S", "k", file), "");
    EXPECT_TRUE(removePrivateProfileSection("S", file));
    EXPECT_EQ(getPrivateProfileStr("S", "long", file), "");
}

TEST_F(IniFileTest, ReadIniSection) {
    vt::test::WriteFile(env.path("edits.ini"), "[REG]\na=1\n=x\nb\na=2\n[OTHER]\nc=3\n");
    QMap<QString, QString> out{{"stale", "1"}};
    EXPECT_TRUE(readIniSection(path("edits.ini"), "REG", out));
    EXPECT_EQ(out, (QMap<QString, QString>{{"a", "2"}}));
    EXPECT_TRUE(GetIniFileSection(path("edits.ini"), "NONE", out));
    EXPECT_TRUE(out.isEmpty());
    out.insert("stale", "1");
    EXPECT_FALSE(readIniSection(path("missing.ini"), "REG", out));
    EXPECT_TRUE(out.isEmpty());
}

TEST_F(IniFileTest, UpdateInfoVersionIsReadFromTheApplicationFolder) {
    // A module loaded from a folder of our own becomes the recorded module, so nothing is written
    // beside the test programs.
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    fs::path probe = fs::path(std::string(exe, size_t(n))).parent_path() / "plugins/libqtutil_probe_a.so";
    fs::create_directories(env.path("app"));
    fs::copy_file(probe, env.path("app/libmodule.so"));
    void* module = dlopen(env.path("app/libmodule.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    setModuleHandle(dlsym(module, "probe_app_dir"));
    EXPECT_EQ(getAppDirPath(), path("app") + "/");

    EXPECT_EQ(getUpdateInfoVer(), "");
    vt::test::WriteFile(env.path("app/UpdateInfo.ini"), "[VER]\nVer=3.6.18.2\n");
    EXPECT_EQ(getUpdateInfoVer(), "3.6.18.2");

    setModuleHandle(nullptr);
    dlclose(module);
}

}  // namespace
