#include <gtest/gtest.h>

#include "tracemere/Tracemere.h"

namespace {

// The operations are reached through the object's table in the order the callers number them.
TEST(Tracemere, ReportKeepsWhatItIsToldInTableOrder) {
    tracemereReset();
    TracemereReport* r = getTracemere();
    ASSERT_EQ(r, getTracemere());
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

}  // namespace
