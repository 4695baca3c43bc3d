#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "LogFile/LogFile.h"
#include "LogFile/LogLevel.h"
#include "LogFile/LogLine.h"
#include "LogFile/MethodTrace.h"
#include "testing/ChildProcess.h"
#include "testing/TempEnv.h"

namespace fs = std::filesystem;
using vt::test::ReadFile;

namespace {

const char kBom[] = "\xEF\xBB\xBF";

// Splits a log file (after its byte-order mark) into the texts of its lines, checking each line's
// head "YYYY.MM.DD hh:mm:ss.mmm [tid][p][c] " and its "\r\n".
std::vector<std::string> LineTexts(const std::string& content, std::vector<unsigned>* tids = nullptr) {
    static const std::regex kLine(
        R"(^\d{4}\.\d{2}\.\d{2} \d{2}:\d{2}:\d{2}\.\d{3} \[(\d+)\]\[p\]\[c\] ([^\r\n]*)$)");
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t end = content.find("\r\n", pos);
        EXPECT_NE(end, std::string::npos) << "line without \\r\\n";
        if (end == std::string::npos)
            break;
        std::string line = content.substr(pos, end - pos);
        std::smatch m;
        EXPECT_TRUE(std::regex_match(line, m, kLine)) << line;
        if (m.size() == 3) {
            out.push_back(m[2]);
            if (tids)
                tids->push_back(static_cast<unsigned>(std::stoul(m[1])));
        }
        pos = end + 2;
    }
    return out;
}

std::vector<fs::path> LogFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        files.push_back(e.path());
    return files;
}

class LogFileTest : public vt::test::TempEnvTest {
protected:
    fs::path LogFolder() const { return env.path("appdata") / "VeltisLog"; }

    // Runs the named body in a child process, whose module log object starts afresh, and returns the
    // one log file it wrote.
    std::string RunInChild(const std::string& body) {
        fs::create_directories(env.path("appdata"));
        setenv("APPDATA", env.path("appdata").c_str(), 1);
        EXPECT_EQ(vt::test::RunChild(body), 0);
        auto files = LogFiles(LogFolder());
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? std::string() : ReadFile(files.front());
    }
};

struct TextCase {
    const char* name;
    std::function<std::string()> build;
    std::string expected;
};

TEST(LogLineText, IsBuiltByteExactly) {
    const TextCase cases[] = {
        {"levelled",
         [] { return vtlog::LevelledText("ParseCmd", "main.cpp", 42, vtlog::LOG_LEVEL_WARN, "n = 3"); },
         "ParseCmd(main.cpp:42) - [warn]n = 3"},
        {"debug",
         [] {
             return vtlog::LevelledText("CTaskQueueThread::ClearTask", "TaskQueueThread.cpp", 7,
                                        vtlog::LOG_LEVEL_DEBUG, "exit 0");
         },
         "CTaskQueueThread::ClearTask(TaskQueueThread.cpp:7) - [debug]exit 0"},
        {"empty message", [] { return vtlog::LevelledText("F", "a.cpp", 1, vtlog::LOG_LEVEL_ERROR, ""); },
         "F(a.cpp:1) - [error]"},
        {"non-ASCII",
         [] { return vtlog::LevelledText("F", "a.cpp", 9, vtlog::LOG_LEVEL_INFO, "登录Veltis"); },
         "F(a.cpp:9) - [info]登录Veltis"},
        {"enter",
         [] { return vtlog::TraceText("CTaskQueueThread::ClearTask", "TaskQueueThread.cpp", 88, "Enter"); },
         "[CTaskQueueThread::ClearTask](TaskQueueThread.cpp:88) - [method]Enter"},
        {"exit", [] { return vtlog::TraceText("Run", "x.cpp", 3, "Exit"); }, "[Run](x.cpp:3) - [method]Exit"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.build(), c.expected) << c.name;
}

TEST(LogLineText, FunctionNameComesFromTheSignature) {
    const struct {
        const char* pretty;
        const char* name;
    } cases[] = {
        {"bool CTaskQueueThread::ClearTask(bool)", "CTaskQueueThread::ClearTask"},
        {"int ParseCmd(int, char**)", "ParseCmd"},
        {"CLock::CLock()", "CLock::CLock"},
        {"static CLogFile* CLogFile::GetInstance()", "CLogFile::GetInstance"},
        {"std::map<std::__cxx11::basic_string<char>, int> A::List(std::function<void(int)>) const",
         "A::List"},
        {"void CDBWriteBackCache<T>::WriteBackToDB() [with T = stDBPresence]",
         "CDBWriteBackCache<stDBPresence>::WriteBackToDB"},
        {"bool Holder::operator()(int)", "Holder::operator()"},
        {"void {anonymous}::Helper()", "{anonymous}::Helper"},
        // clang's names of the same scopes
        {"void (anonymous namespace)::Helper()", "(anonymous namespace)::Helper"},
        {"static void (anonymous namespace)::Writer::Write(int)", "(anonymous namespace)::Writer::Write"},
        {"void CDBWriteBackCache<stDBPresence>::WriteBackToDB() [T = stDBPresence]",
         "CDBWriteBackCache<stDBPresence>::WriteBackToDB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vtlog::FunctionName(c.pretty), c.name) << c.pretty;
    EXPECT_EQ(vtlog::GetFileNameOfPath("/work/main/client/Common/Lock.cpp"), "Lock.cpp");
    EXPECT_EQ(vtlog::GetFileNameOfPath("client\\Common\\Lock.cpp"), "Lock.cpp");
    EXPECT_EQ(vtlog::GetFileNameOfPath("Lock.cpp"), "Lock.cpp");
    EXPECT_EQ(vtlog::GetFileNameOfPath("C:\\Users\\"), "");
    EXPECT_EQ(vtlog::GetFileNameOfPath("Recv/a\\b.txt"), "b.txt");
    EXPECT_EQ(vtlog::GetFileNameOfPath("Recv\\a/b.txt"), "b.txt");
}

TEST(LogLevelWords, MapToNumbers) {
    const struct {
        const char* word;
        int level;
    } cases[] = {{"debug", 20}, {"info", 30},  {"warn", 40},
                 {"error", 50}, {"fatal", 60}, {"nolog", 0x7FFFFFFF}};
    for (const auto& c : cases) {
        int level = 0;
        EXPECT_TRUE(vtlog::LevelFromWord(c.word, &level)) << c.word;
        EXPECT_EQ(level, c.level) << c.word;
    }
    int level = 77;
    EXPECT_FALSE(vtlog::LevelFromWord("verbose", &level));
    EXPECT_EQ(level, 77);
}

VT_CHILD_BODY(WritesThreeLines) {
    if (vtlog::GetLogLevel() != 30)
        return 1;
    vtlog::CLogFile::GetInstance()->WriteLine("");
    vtlog::CLogFile::GetInstance()->WriteLine("ParseCmd(main.cpp:42) - [warn]n = 3");
    vtlog::CLogFile::GetInstance()->WriteLine("文件 ü");
    return 0;
}

TEST_F(LogFileTest, FileHasBomAndExactLinesInAPrivateFolder) {
    std::string content = RunInChild("WritesThreeLines");
    ASSERT_EQ(content.compare(0, 3, kBom), 0);
    std::vector<unsigned> tids;
    auto texts = LineTexts(content.substr(3), &tids);
    EXPECT_EQ(texts, (std::vector<std::string>{"", "ParseCmd(main.cpp:42) - [warn]n = 3", "文件 ü"}));
    // an empty text still gives a whole line with a blank after "[c]"
    EXPECT_NE(content.find("[p][c] \r\n"), std::string::npos);

    auto files = LogFiles(LogFolder());
    ASSERT_EQ(files.size(), 1u);
    std::string module = vtlog::CLogFile::ModuleBaseName();
    EXPECT_FALSE(module.empty());
    std::regex name(module + R"(_\d{14}\.log)");
    EXPECT_TRUE(std::regex_match(files[0].filename().string(), name)) << files[0];
    struct stat st {};
    ASSERT_EQ(stat(files[0].c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(LogFolder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A class's method, so that the lines name it with its class.
struct LevelWriter {
    static void Write() {
        VT_LOG_DEBUG("hidden " << 1);
        VT_LOG_INFO("info " << 2);
        VT_LOG_WARN("warn");
        VT_LOG_ERROR("error");
        { VT_METHOD_TRACE(); }
        vtlog::SetLogLevel(vtlog::LOG_LEVEL_NOLOG);
        VT_LOG_ERROR("not at nolog");
        { VT_METHOD_TRACE(); }
        vtlog::SetLogLevel(vtlog::LOG_LEVEL_DEBUG);
        VT_LOG_DEBUG("shown");
    }
};

VT_CHILD_BODY(WritesAtEachLevel) {
    LevelWriter::Write();
    return 0;
}

TEST_F(LogFileTest, LevelDecidesWhichLinesAreWritten) {
    std::string content = RunInChild("WritesAtEachLevel");
    auto texts = LineTexts(content.substr(3));
    ASSERT_EQ(texts.size(), 8u);
    const std::string file = "log_file_test.cpp:";
    const char* expected[] = {"[info]info 2", "[warn]warn",    "[error]error", "[method]Enter",
                              "[method]Exit", "[method]Enter", "[method]Exit", "[debug]shown"};
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_NE(texts[i].find(expected[i]), std::string::npos) << texts[i];
        EXPECT_NE(texts[i].find(file), std::string::npos) << texts[i];
    }
    EXPECT_EQ(texts[3].rfind("[", 0), 0u) << "trace lines start with the bracketed name";
    EXPECT_NE(texts[0].find("LevelWriter::Write(log_file_test.cpp:"), std::string::npos) << texts[0];
}

constexpr int kThreadLines = 500;

VT_CHILD_BODY(WritesFromFourThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            std::string text = "thread " + std::to_string(t) + " " + std::string(200, char('a' + t));
            for (int i = 0; i < kThreadLines; ++i)
                vtlog::CLogFile::GetInstance()->WriteLine(text + " " + std::to_string(i));
        });
    }
    for (auto& th : threads)
        th.join();
    return 0;
}

TEST_F(LogFileTest, FourThreadsNeverMixWithinALine) {
    constexpr int kLines = kThreadLines;
    std::string content = RunInChild("WritesFromFourThreads");
    std::vector<unsigned> tids;
    auto texts = LineTexts(content.substr(3), &tids);
    ASSERT_EQ(texts.size(), 4u * kLines);
    int next[4] = {};
    std::map<int, unsigned> tidOf;
    for (size_t i = 0; i < texts.size(); ++i) {
        int t = texts[i][7] - '0';
        ASSERT_TRUE(t >= 0 && t < 4) << texts[i];
        EXPECT_EQ(texts[i], "thread " + std::to_string(t) + " " + std::string(200, char('a' + t)) + " " +
                                std::to_string(next[t]++));
        if (!tidOf.count(t))
            tidOf[t] = tids[i];
        EXPECT_EQ(tids[i], tidOf[t]);
    }
}

TEST_F(LogFileTest, SameNameInTheSameSecondAppends) {
    fs::create_directories(env.path("logs"));
    std::string path = env.path("logs/Veltis_20261214083000.log").string();
    int first = vtlog::CLogFile::OpenForAppend(path);
    ASSERT_GE(first, 0);
    ASSERT_EQ(write(first, "one\r\n", 5), 5);
    int second = vtlog::CLogFile::OpenForAppend(path);
    ASSERT_GE(second, 0);
    ASSERT_EQ(write(second, "two\r\n", 5), 5);
    ASSERT_EQ(write(first, "three\r\n", 7), 7);
    close(first);
    close(second);
    EXPECT_EQ(ReadFile(path), std::string(kBom) + "one\r\ntwo\r\nthree\r\n");
}

VT_CHILD_BODY(WritesWithoutAFolder) {
    auto* log = vtlog::CLogFile::GetInstance();
    log->WriteLine("lost");
    log->Close();
    return log->IsFileLoggingOn() ? 1 : 0;
}

TEST_F(LogFileTest, NoFolderMeansNoLogging) {
    // APPDATA names a plain file: the folder cannot be made, so nothing is written anywhere
    vt::test::WriteFile(env.path("appdata-file"), "x");
    setenv("APPDATA", env.path("appdata-file").c_str(), 1);
    EXPECT_EQ(vt::test::RunChild("WritesWithoutAFolder"), 0);
    EXPECT_EQ(ReadFile(env.path("appdata-file")), "x");
}

}  // namespace
