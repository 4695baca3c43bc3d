/*
 * Tests the C entries through real files in a temporary folder and through the recent text read
 * back from memory. The logger lives as long as the process, so its options, recent text and line
 * count carry over from one test to the next; the fixture sets the options before each test and
 * closes the files after it. Most checks close the logger first and then read the files whole.
 */
#include <cstdarg>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "scrivo/Scrivo.h"
#include "testing/TempEnv.h"

namespace {

// The attribute lets the compiler check the arguments from the fourth on against the format in the
// third.
int Log(int level, const char* module, const char* format, ...) __attribute__((format(printf, 3, 4)));
int Log(int level, const char* module, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = ScrivoWriteV(level, module, format, args);
    va_end(args);
    return n;
}

// A line end at the end of the text adds no empty last entry, so the size is the number of lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

std::string Recent(int size, int wholeLines = 0) {
    std::string buf(size_t(size), '\0');
    int n = ScrivoReadRecent(buf.data(), size, wholeLines);
    // The entry adds no NUL; the returned count gives the length.
    buf.resize(size_t(n));
    return buf;
}

class ScrivoTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        ScrivoSetOption(SCRIVO_OPT_RECENT_SIZE, 20480);
        // A value of 0 would be ignored and leave an earlier test's small limit in force, so a
        // very large one stands in for no limit.
        ScrivoSetOption(SCRIVO_OPT_MAX_FILE_SIZE, 1 << 30);
    }
    void TearDown() override { ScrivoClose(); }

    ScrivoOpenRecord Record(const std::string& log, const std::string& err) {
        // Zeroing leaves mode at 0, which appends to existing files instead of emptying them.
        ScrivoOpenRecord r{};
        std::snprintf(r.logPath, sizeof r.logPath, "%s", log.c_str());
        std::snprintf(r.errPath, sizeof r.errPath, "%s", err.c_str());
        return r;
    }
    bool OpenIn(const std::string& base) {
        logPath = env.path(base + ".log").string();
        errPath = env.path(base + ".err").string();
        ScrivoOpenRecord r = Record(logPath, errPath);
        return ScrivoOpen(&r);
    }
    std::string logPath, errPath;
};

TEST_F(ScrivoTest, OpenRecordTakesTwoFullLengthPathsAndRefusesUnterminatedFields) {
    // Paths of 255 bytes fill their fields up to the NUL.
    std::string dir = env.path("d").string();
    std::filesystem::create_directories(dir);
    // The 1 is for the slash: a folder path of 20 bytes gets a name of 234, and 20 + 1 + 234 =
    // 255.
    auto longName = [&](char c) { return dir + "/" + std::string(255 - dir.size() - 1, c); };
    std::string log = longName('l'), err = longName('e');
    ASSERT_EQ(log.size(), 255u);
    ScrivoOpenRecord r = Record(log, err);
    ASSERT_TRUE(ScrivoOpen(&r));
    Log(SCRIVO_INFO, "Main", "hello %d", 7);
    ScrivoClose();
    EXPECT_NE(vt::test::ReadFile(log).find("[I][Main] hello 7\n"), std::string::npos);

    ScrivoOpenRecord bad = Record(log, err);
    std::memset(bad.logPath, 'x', sizeof bad.logPath);  // no NUL anywhere
    EXPECT_FALSE(ScrivoOpen(&bad));
    EXPECT_FALSE(ScrivoOpen(nullptr));
    // Opening creates files but not folders, so this record passes the field checks and fails in
    // the logger.
    ScrivoOpenRecord missing = Record(env.path("no/such/a.log").string(), env.path("no/such/a.err").string());
    EXPECT_FALSE(ScrivoOpen(&missing));
    EXPECT_EQ(ScrivoQuery(SCRIVO_Q_IS_OPEN), 0);
}

TEST_F(ScrivoTest, EightConcurrentWritersLoseNoLine) {
    ASSERT_TRUE(OpenIn("conc"));
    constexpr int kThreads = 8, kLines = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            // Levels run evenly from 0 to 3, so a quarter of the 16000 lines, 4000, are due in the
            // error file.
            for (int i = 0; i < kLines; ++i)
                Log(i % 4, "Video", "writer %d line %d %s", t, i, "payload-payload-payload");
        });
    }
    for (auto& th : threads)
        th.join();
    ScrivoClose();

    std::set<std::pair<int, int>> seen;
    int errors = 0;
    for (const std::string& l : Lines(vt::test::ReadFile(logPath))) {
        int t = -1, i = -1;
        // Lines mixed into each other would lose this marker or the numbers after it.
        const char* p = std::strstr(l.c_str(), "][Video] writer ");
        ASSERT_NE(p, nullptr) << l;
        ASSERT_EQ(std::sscanf(p, "][Video] writer %d line %d payload-payload-payload", &t, &i), 2) << l;
        // insert reports false for a pair already seen, so a line written twice fails here and a
        // lost one shows in the count below.
        EXPECT_TRUE(seen.insert({t, i}).second) << l;
    }
    EXPECT_EQ(seen.size(), size_t(kThreads * kLines));
    for (const std::string& l : Lines(vt::test::ReadFile(errPath))) {
        EXPECT_NE(l.find("][E][Video] writer "), std::string::npos) << l;
        ++errors;
    }
    EXPECT_EQ(errors, kThreads * kLines / 4);
}

TEST_F(ScrivoTest, RecentTextAndLastDataReadBackTheTail) {
    ASSERT_TRUE(OpenIn("recent"));
    // The 50 lines come to roughly 3000 bytes, under the 4496 at which this limit trims the stored
    // text. The 200 bytes read back therefore come from the cap applied on reading.
    ScrivoSetOption(SCRIVO_OPT_RECENT_SIZE, 200);
    for (int i = 0; i < 50; ++i)
        Log(SCRIVO_DEBUG, "IM", "message number %02d", i);

    std::string all = Recent(20480);
    EXPECT_EQ(all.size(), 200u);  // the buffer keeps its size, never padded
    EXPECT_EQ(ScrivoQuery(SCRIVO_Q_RECENT_BYTES), 200);
    // 18 is the 17 characters of the message and its line end.
    EXPECT_EQ(all.substr(all.size() - 18), "message number 49\n");

    std::string whole = Recent(20480, 1);
    ASSERT_FALSE(whole.empty());
    // The year opens each line, so "20" at position 0 shows that no partial line leads the text.
    EXPECT_EQ(whole.rfind("20", 0), 0u) << whole;  // starts at a line's time stamp
    EXPECT_EQ(all.substr(all.size() - whole.size()), whole);

    char last[40];
    int n = ScrivoLastData(last, sizeof last);
    ASSERT_EQ(n, 40);
    // last holds no NUL, so the string is built with an explicit length.
    EXPECT_EQ(std::string(last, 40), all.substr(all.size() - 40));
    EXPECT_EQ(ScrivoLastData(last, 0), 0);
}

TEST_F(ScrivoTest, AssertionsAndErrorsGoToBothFiles) {
    ASSERT_TRUE(OpenIn("assert"));
    Log(SCRIVO_WARN, "Main", "only in the log");
    // The backslashes must come through unchanged: the file name is copied in as text, not treated
    // as a path.
    ScrivoAssert("sender != nullptr", "Assert", "..\\..\\ui_controls\\PopupInfoControl", 442);
    Log(SCRIVO_ERROR, "Main", "broken %s", "pipe");
    ScrivoClose();

    std::vector<std::string> log = Lines(vt::test::ReadFile(logPath));
    std::vector<std::string> err = Lines(vt::test::ReadFile(errPath));
    ASSERT_EQ(log.size(), 3u);
    ASSERT_EQ(err.size(), 2u);
    EXPECT_NE(
        log[1].find("[E][Assert] failed: sender != nullptr (..\\..\\ui_controls\\PopupInfoControl:442)"),
        std::string::npos)
        << log[1];
    // Both files get the very same line, time stamp included, because it is built once.
    EXPECT_EQ(err[0], log[1]);
    EXPECT_EQ(err[1], log[2]);
}

TEST_F(ScrivoTest, ClosedLoggerKeepsRecentTextAndFlushCloseAreSafe) {
    ASSERT_TRUE(OpenIn("close"));
    Log(SCRIVO_INFO, "Main", "before");
    ScrivoFlush();
    ScrivoClose();
    ScrivoClose();
    // With the files closed, this line goes to the recent text alone, which is why the log still
    // has one line.
    Log(SCRIVO_INFO, "Main", "after");
    EXPECT_EQ(Lines(vt::test::ReadFile(logPath)).size(), 1u);
    EXPECT_NE(Recent(100).find("[I][Main] after\n"), std::string::npos);

    char where[SCRIVO_LOCATION_SIZE];
    // Closing does not clear the location.
    ScrivoLocation(where);
    EXPECT_EQ(std::string(where), logPath);
}

TEST_F(ScrivoTest, FileOverMaximumMovesAside) {
    ASSERT_TRUE(OpenIn("rotate"));
    // With a five-digit thread id a line takes 49 bytes: six make 294, and the seventh would make
    // 343, so the file moves aside first. Each move replaces the previous ".1", so only the newest
    // two files remain.
    ScrivoSetOption(SCRIVO_OPT_MAX_FILE_SIZE, 300);
    for (int i = 0; i < 20; ++i)
        Log(SCRIVO_INFO, "Main", "line %02d", i);
    ScrivoClose();
    std::string current = vt::test::ReadFile(logPath);
    std::string older = vt::test::ReadFile(logPath + ".1");
    EXPECT_LE(current.size(), 300u);
    EXPECT_LE(older.size(), 300u);
    EXPECT_NE(current.find("line 19"), std::string::npos);
    EXPECT_FALSE(older.empty());
}

TEST(ScrivoOrdinals, TableHoldsTheNamedEntries) {
    EXPECT_EQ(scrivo_ordinals[1], reinterpret_cast<ScrivoEntry>(&ScrivoOpen));
    EXPECT_EQ(scrivo_ordinals[2], reinterpret_cast<ScrivoEntry>(&ScrivoClose));
    EXPECT_EQ(scrivo_ordinals[6], reinterpret_cast<ScrivoEntry>(&ScrivoWriteV));
    EXPECT_EQ(scrivo_ordinals[7], reinterpret_cast<ScrivoEntry>(&ScrivoAssert));
    EXPECT_EQ(scrivo_ordinals[13], reinterpret_cast<ScrivoEntry>(&ScrivoLocation));
    for (int i : {0, 3, 4, 5})
        EXPECT_EQ(scrivo_ordinals[i], nullptr);
    // The cast restores the real signature, without which the call would be undefined.
    auto query = reinterpret_cast<ScrivoQueryFn>(scrivo_ordinals[11]);
    EXPECT_EQ(query(99), -1);
}

}  // namespace
