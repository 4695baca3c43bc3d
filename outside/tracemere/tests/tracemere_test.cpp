/*
 * Drives the process-wide report through its public interface and checks both the snapshot of the
 * kept values and the journal file. Because the report outlives a test, each test starts with
 * tracemereReset().
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "testing/TempEnv.h"

#include "tracemere/Tracemere.h"

namespace {

// The operations are reached through the object's table in the order the callers number them.
TEST(Tracemere, ReportKeepsWhatItIsToldInTableOrder) {
    tracemereReset();
    TracemereReport* r = getTracemere();
    ASSERT_EQ(r, getTracemere());
    // The pointer is a made-up address. That works because the report stores it and compares it
    // with null but does not read through it.
    auto* cfg = reinterpret_cast<NBCfgger*>(0x10);
    r->init(nullptr, nullptr, cfg, "MeetingMgr_win32", "1.2.3.4", "pc-id");
    r->setMeetID(111);
    r->setIP("10.0.0.5");
    r->setServers("a.example:12005;b.example:12005");
    r->setLogPath("/var/log/x.log");
    r->setUser("alice");
    r->upload();
    r->upload();

    TracemereSnapshot s = tracemereSnapshot();
    EXPECT_TRUE(s.initialised);
    EXPECT_EQ(s.cfg, cfg);
    EXPECT_EQ(s.name, "MeetingMgr_win32");
    EXPECT_EQ(s.version, "1.2.3.4");
    EXPECT_EQ(s.pcId, "pc-id");
    EXPECT_EQ(s.meetId, 111);
    EXPECT_EQ(s.ip, "10.0.0.5");
    EXPECT_EQ(s.servers, QByteArray("a.example:12005;b.example:12005"));
    EXPECT_EQ(s.logPath, "/var/log/x.log");
    EXPECT_EQ(s.user, "alice");
    EXPECT_EQ(s.uploads, 2);
}

class TracemereJournal : public vt::test::TempEnvTest {};

// With TRACEMERE_JOURNAL set, each call leaves one line in the named file.
TEST_F(TracemereJournal, EachCallAppendsALine) {
    tracemereReset();
    const std::string file = env.path("journal.txt").string();
    // The last argument, 1, overwrites a value the variable may already have.
    setenv("TRACEMERE_JOURNAL", file.c_str(), 1);
    TracemereReport* r = getTracemere();
    r->init(nullptr, nullptr, reinterpret_cast<NBCfgger*>(0x10), "net_win32", "2.0", "pc");
    r->setServers("h:12005");
    r->setIP("10.0.0.5");
    r->setMeetID(7);
    r->setUser("bob");
    r->setLogPath("./log/a.log");
    r->setExtraInfo("k", "v");
    r->attachFile("f.txt");
    r->upload();
    unsetenv("TRACEMERE_JOURNAL");
    // With the variable gone this call leaves no line, yet it still counts: the journal ends with
    // one upload while the snapshot shows 2.
    r->upload();
    EXPECT_EQ(vt::test::ReadFile(file),
              "init logger=null reader=null cfg=set name=net_win32 version=2.0 pcId=pc\n"
              "setServers h:12005\nsetIP 10.0.0.5\nsetMeetID 7\nsetUser bob\nsetLogPath ./log/a.log\n"
              "setExtraInfo k=v\nattachFile f.txt\nupload\n");
    EXPECT_EQ(tracemereSnapshot().uploads, 2);
}

}  // namespace
