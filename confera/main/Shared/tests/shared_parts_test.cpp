#include <unistd.h>

#include <cstdarg>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "confera_shared/CNamedEvent.h"
#include "confera_shared/NBlogReader_Impl.h"
#include "confera_shared/NBlogger_Impl.h"
#include "scrivo/Scrivo.h"
#include "testing/TempEnv.h"
#include "win/Sync.h"

namespace {

void sharedPartsLog(int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    confera::NBlogger_Impl::instance().log(level, "Test", format, args);
    va_end(args);
}

class SharedLog : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        ScrivoOpenRecord record{};
        const std::string log = env.path("shared.log").string();
        const std::string err = env.path("shared.err").string();
        ASSERT_LT(log.size(), sizeof record.logPath);
        memcpy(record.logPath, log.data(), log.size());
        memcpy(record.errPath, err.data(), err.size());
        ASSERT_TRUE(ScrivoOpen(&record));
        ScrivoSetOption(SCRIVO_OPT_RECENT_SIZE, 20480);
    }
    void TearDown() override { ScrivoClose(); }
};

TEST_F(SharedLog, RecentTextReadsBackWhatTheLoggerWrote) {
    confera::NBlogReader_Impl& reader = confera::NBlogReader_Impl::instance();
    sharedPartsLog(1, "first line %d", 1);
    QByteArray text = reader.recentLog();
    EXPECT_TRUE(text.contains("first line 1")) << text.constData();
    // Never padded: the text holds no zero bytes.
    EXPECT_FALSE(text.contains('\0'));

    // More than the reader takes: the newest text, at most 20480 bytes, starting at a whole line.
    const std::string filler(200, 'x');
    for (int i = 0; i < 200; ++i)
        sharedPartsLog(2, "line %03d %s", i, filler.c_str());
    text = reader.recentLog();
    EXPECT_LE(text.size(), confera::NBlogReader_Impl::kRecentLogBytes);
    EXPECT_GT(text.size(), 10000);
    EXPECT_TRUE(text.contains("line 199")) << "newest kept";
    EXPECT_FALSE(text.contains("first line 1")) << "oldest dropped";

    for (int question : {0, 1, 2})
        EXPECT_EQ(reader.query(question), ScrivoQuery(question)) << question;
}

TEST(SharedNamedEvent, CreateOpenAndSet) {
    const std::string name = "vt-shared-event-" + std::to_string(getpid());
    confera::CNamedEvent first;
    ASSERT_TRUE(first.create(name.c_str(), true, false));
    HANDLE other = OpenEvent(SYNCHRONIZE, FALSE, name.c_str());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(WaitForSingleObject(other, 0), WAIT_TIMEOUT);
    // A second create opens the same event.
    confera::CNamedEvent second;
    ASSERT_TRUE(second.create(name.c_str(), true, false));
    EXPECT_TRUE(second.set());
    EXPECT_EQ(WaitForSingleObject(other, 0), WAIT_OBJECT_0);
    second.close();
    EXPECT_FALSE(second.set());
    CloseHandle(other);
}

}  // namespace
