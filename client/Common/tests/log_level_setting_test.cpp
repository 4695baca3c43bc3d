/*
 * Checks that a command word and a stored setting both change the process-wide log level, the word
 * also writing the resulting level to the config under "LogLevel".
 */
#include <gtest/gtest.h>

#include "Common/ConfigMgr.h"
#include "Common/LogLevelSetting.h"
#include "testing/FakeClientCore.h"
#include "LogFile/LogLevel.h"
#include "testing/TempEnv.h"

namespace {

class LogLevelSettingTest : public vt::test::TempEnvTest {
protected:
    // The level outlives the fixture, so it is put back to 30 here; the stored-zero test relies on
    // starting from that value.
    void TearDown() override { vtlog::SetLogLevel(vtlog::LOG_LEVEL_INFO); }
    FakeClientCore core;
    CConfigMgr config;
};

TEST_F(LogLevelSettingTest, CommandWordsSetAndStoreTheLevel) {
    // Row order matters: "verbose" is unknown and must leave the 40 set by "warn" just before it.
    const struct {
        const char* word;
        int level;
    } cases[] = {{"debug", 20}, {"warn", 40}, {"verbose", 40}, {"nolog", 0x7FFFFFFF}, {"info", 30}};
    for (const auto& c : cases) {
        ApplyLogLevelWord(c.word, &config, "13800138000");
        EXPECT_EQ(vtlog::GetLogLevel(), c.level) << c.word;
        int32_t stored = 0;
        config.ReadInt("13800138000", stored, "LogLevel");
        EXPECT_EQ(stored, c.level) << "an unknown word still stores the level in force: " << c.word;
    }
}

TEST_F(LogLevelSettingTest, AStoredZeroKeepsTheProcessLevel) {
    ApplyStoredLogLevel(&config, "13800138000");  // missing
    EXPECT_EQ(vtlog::GetLogLevel(), 30);
    config.WriteInt("13800138000", 0, "LogLevel");
    ApplyStoredLogLevel(&config, "13800138000");
    EXPECT_EQ(vtlog::GetLogLevel(), 30);
    config.WriteInt("13800138000", 50, "LogLevel");
    ApplyStoredLogLevel(&config, "13800138000");
    EXPECT_EQ(vtlog::GetLogLevel(), 50);
}

}  // namespace
