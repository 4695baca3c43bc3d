// The shell's module log functions: each line carries its level letter and module name.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "confera_shared/MainLog.h"
#include "confera_shared/NBlogReader_Impl.h"
#include "scrivo/Scrivo.h"
#include "testing/TempEnv.h"

namespace {

class ModuleLogLines : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        ScrivoOpenRecord record{};
        const std::string log = env.path("modules.log").string();
        const std::string err = env.path("modules.err").string();
        ASSERT_LT(log.size(), sizeof record.logPath);
        memcpy(record.logPath, log.data(), log.size());
        memcpy(record.errPath, err.data(), err.size());
        ASSERT_TRUE(ScrivoOpen(&record));
        ScrivoSetOption(SCRIVO_OPT_RECENT_SIZE, 20480);
    }
    void TearDown() override { ScrivoClose(); }
};

TEST_F(ModuleLogLines, AudioDebugAndMainLevels) {
    confera::audioLogDebug("show Loud Speaker!");
    confera::audioLogDebug("volume %d of %s", 40, "mic");
    confera::mainLogDebug("main %d", 0);
    confera::mainLogErr("main %d", 3);
    const QByteArray text = confera::NBlogReader_Impl::instance().recentLog();
    EXPECT_TRUE(text.contains("[D][Audio] show Loud Speaker!")) << text.constData();
    EXPECT_TRUE(text.contains("[D][Audio] volume 40 of mic")) << text.constData();
    EXPECT_TRUE(text.contains("[D][Main] main 0")) << text.constData();
    EXPECT_TRUE(text.contains("[E][Main] main 3")) << text.constData();
}

}  // namespace
