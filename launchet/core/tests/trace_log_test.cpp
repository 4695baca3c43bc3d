// The trace log: its lines byte for byte, its two files, rotation, tails, and several processes
// writing the same files.
#include <gtest/gtest.h>

#include <cstdarg>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "TraceCapture.h"
#include "base/TraceManager.h"
#include "core/AgentMain.h"
#include "testing/ChildProcess.h"
#include "testing/TempEnv.h"
#include "win/Thread.h"

namespace fs = std::filesystem;
using namespace launchet;
using launchet::test::TraceCapture;

namespace {

std::string Line(size_t capacity, int level, const char* module, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

std::string Line(size_t capacity, int level, const char* module, const char* format, ...) {
    SYSTEMTIME t;
    t.wYear = 2024;
    t.wMonth = 3;
    t.wDay = 5;
    t.wHour = 7;
    t.wMinute = 8;
    t.wSecond = 9;
    t.wMilliseconds = 12;
    std::vector<char> buf(capacity);
    va_list args;
    va_start(args, format);
    size_t n = FormatTraceLine(buf.data(), capacity, t, level, module, 4321, format, args);
    va_end(args);
    EXPECT_EQ(strlen(buf.data()), n);
    return std::string(buf.data(), n);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// "[yyyy-mm-dd hh:mm:ss.mmm]" at the start of the line.
bool HasStamp(const std::string& line) {
    const std::string shape = "[0000-00-00 00:00:00.000]";
    if (line.size() < shape.size())
        return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == '0' ? !isdigit(static_cast<unsigned char>(line[i])) : line[i] != shape[i])
            return false;
    }
    return true;
}

void MakeFileOfSize(const fs::path& p, uintmax_t size) {
    vt::test::WriteFile(p, "");
    fs::resize_file(p, size);
}

}  // namespace

TEST(TraceLine, IsByteExact) {
    EXPECT_EQ(Line(2048, TRACE_INF, "AgentMain", "CmdLine:%s", "-do=cfg"),
              "[2024-03-05 07:08:09.012][INF][AgentMain:4321] CmdLine:-do=cfg\n");
    EXPECT_EQ(Line(2048, TRACE_DBG, "DownLoad", "x"), "[2024-03-05 07:08:09.012][DBG][DownLoad:4321] x\n");
    EXPECT_EQ(Line(2048, TRACE_WAR, "AgentMain", "load %s failed! (%d)", "a.dll", -1),
              "[2024-03-05 07:08:09.012][WAR][AgentMain:4321] load a.dll failed! (-1)\n");
    // Levels above 3 are written as ERR.
    EXPECT_EQ(Line(2048, 9, "M", "boom"), "[2024-03-05 07:08:09.012][ERR][M:4321] boom\n");
    // Newlines inside become carriage returns; one final newline, never two.
    EXPECT_EQ(Line(2048, TRACE_INF, "M", "a\nb\n"), "[2024-03-05 07:08:09.012][INF][M:4321] a\rb\n");
    EXPECT_EQ(Line(2048, TRACE_INF, "M", "a\n\n"), "[2024-03-05 07:08:09.012][INF][M:4321] a\r\n");
    EXPECT_EQ(Line(2048, TRACE_INF, "M", "%s", ""), "[2024-03-05 07:08:09.012][INF][M:4321] \n");
}

TEST(TraceLine, LongMessageIsCutAndEndsWithNewline) {
    std::string big(3000, 'x');
    std::string line = Line(2048, TRACE_INF, "AgentMain", "%s", big.c_str());
    EXPECT_EQ(line.size(), 2047u);
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), 2046u);

    // A cut never splits a character.
    std::string wide;
    for (int i = 0; i < 1000; ++i)
        wide += "中";
    line = Line(2048, TRACE_INF, "AgentMain", "%s", wide.c_str());
    ASSERT_EQ(line.back(), '\n');
    std::string body = line.substr(line.find("] ") + 2);
    body.pop_back();
    EXPECT_EQ(body.size() % 3, 0u);
    EXPECT_LE(line.size(), 2047u);

    // A message that exactly fills the buffer keeps its newline in the last byte.
    std::string prefix = Line(2048, TRACE_INF, "M", "%s", "");
    std::string exact(2047 - (prefix.size() - 1), 'y');
    line = Line(2048, TRACE_INF, "M", "%s", exact.c_str());
    EXPECT_EQ(line.size(), 2047u);
    EXPECT_EQ(line.substr(line.size() - 2), "y\n");
}

TEST(TraceLine, UnformattableArgumentsKeepTheFormatAsError) {
    // A lone surrogate has no multibyte form.
    const wchar_t bad[] = {static_cast<wchar_t>(0xD800), 0};
    std::string line = Line(2048, TRACE_INF, "M", "bad %ls", bad);
    EXPECT_EQ(line, "[2024-03-05 07:08:09.012][ERR][M:4321] bad %ls\n");
}

class TraceLogTest : public vt::test::TempEnvTest {};

TEST_F(TraceLogTest, WritesLogAndErrorFiles) {
    TraceCapture capture(env.path("app"), "launchet");
    ASSERT_TRUE(capture.started());
    EXPECT_EQ(capture.config().logPath, env.path("app/log/launchet.log").string());
    EXPECT_EQ(capture.config().errPath, env.path("app/log/launchet.err").string());
    EXPECT_EQ(capture.config().logMax, 10485760);
    EXPECT_EQ(capture.config().errMax, 20480);
    EXPECT_FALSE(CTraceManager::Instance().Start(capture.config()));  // already running

    AgentInfo("info %d", 1);
    AgentWarn("warn");
    AgentError("agent error");
    DownDebug("debug");
    DownInfo("down info");
    DownWarn("down warn");
    DownError("down error %s", "x");
    std::string log = capture.StopAndRead();
    AgentError("after stop");

    std::string tid = std::to_string(GetCurrentThreadId());
    std::vector<std::string> expected = {
        "[INF][AgentMain:" + tid + "] info 1",      "[WAR][AgentMain:" + tid + "] warn",
        "[ERR][AgentMain:" + tid + "] agent error", "[DBG][DownLoad:" + tid + "] debug",
        "[INF][DownLoad:" + tid + "] down info",    "[WAR][DownLoad:" + tid + "] down warn",
        "[ERR][DownLoad:" + tid + "] down error x",
    };
    auto lines = Lines(log);
    ASSERT_EQ(lines.size(), expected.size()) << log;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(HasStamp(lines[i])) << lines[i];
        EXPECT_EQ(lines[i].substr(25), expected[i]);
    }
    auto errors = Lines(vt::test::ReadFile(capture.config().errPath));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], lines[2]);
    EXPECT_EQ(errors[1], lines[6]);
    EXPECT_TRUE(fs::exists(env.path("app/log/NBLogMutex.lock")));
}

TEST_F(TraceLogTest, RotatesLogAtItsMaximum) {
    auto log = env.path("app/log/launchet.log");
    auto bak = env.path("app/log/launchet.log.bak");
    vt::test::WriteFile(bak, "older backup");
    MakeFileOfSize(log, 10485760);
    {
        TraceCapture capture(env.path("app"), "launchet");
        AgentInfo("first of the new file");
        capture.StopAndRead();
    }
    EXPECT_EQ(fs::file_size(bak), 10485760u);  // the full file replaced the older backup
    auto lines = Lines(vt::test::ReadFile(log));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("] first of the new file"), std::string::npos);

    // One byte below the maximum the file is appended to.
    fs::remove(bak);
    MakeFileOfSize(log, 10485759);
    {
        TraceCapture capture(env.path("app"), "launchet");
        AgentInfo("appended");
        capture.StopAndRead();
    }
    EXPECT_FALSE(fs::exists(bak));
    EXPECT_GT(fs::file_size(log), 10485759u);
}

TEST_F(TraceLogTest, ErrorFileStartsAgainAtItsMaximum) {
    auto err = env.path("app/log/launchet.err");
    MakeFileOfSize(err, 20480);
    {
        TraceCapture capture(env.path("app"), "launchet");
        AgentError("fresh");
        capture.StopAndRead();
    }
    EXPECT_FALSE(fs::exists(env.path("app/log/launchet.err.bak")));
    auto lines = Lines(vt::test::ReadFile(err));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("] fresh"), std::string::npos);

    MakeFileOfSize(err, 20479);
    {
        TraceCapture capture(env.path("app"), "launchet");
        AgentError("kept");
        capture.StopAndRead();
    }
    EXPECT_GT(fs::file_size(err), 20479u);
}

TEST_F(TraceLogTest, TailsComeFromTheFilesAfterAFlush) {
    TraceCapture capture(env.path("app"), "launchet");
    AgentInfo("one");
    AgentError("two");
    AgentInfo("three");
    // The reader flushes the queue itself: no Stop before reading.
    char buf[20480];
    int n = CTraceManager::Instance().ReadLogTail(buf, sizeof buf);
    std::string whole = vt::test::ReadFile(capture.config().logPath);
    ASSERT_EQ(Lines(whole).size(), 3u);
    EXPECT_EQ(std::string(buf, n), whole);

    n = CTraceManager::Instance().ReadLogTail(buf, 10);
    EXPECT_EQ(std::string(buf, n), whole.substr(whole.size() - 10));
    EXPECT_EQ(CTraceManager::Instance().ReadLogTail(nullptr, 10), 0);
    EXPECT_EQ(CTraceManager::Instance().ReadLogTail(buf, 0), 0);

    n = CTraceManager::Instance().ReadErrTail(buf, sizeof buf, true);
    EXPECT_NE(std::string(buf, n).find("] two\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(capture.config().errPath));

    // The writer runs on after the tails.
    AgentInfo("four");
    EXPECT_EQ(Lines(capture.StopAndRead()).size(), 4u);
}

TEST_F(TraceLogTest, LinesOutsideStartAndStopAreDropped) {
    AgentError("before start");
    TraceCapture capture(env.path("app"), "launchet");
    AgentInfo("inside");
    std::string log = capture.StopAndRead();
    AgentInfo("after stop");
    EXPECT_EQ(Lines(log).size(), 1u);
    EXPECT_EQ(Lines(vt::test::ReadFile(capture.config().logPath)).size(), 1u);
    EXPECT_FALSE(fs::exists(capture.config().errPath));
}

constexpr int kWriterLines = 1500;

// Writes kWriterLines lines tagged with its second argument to the trace log of the application
// folder in its first.
VT_CHILD_BODY(WritesTraceLines) {
    const char tag = args.at(1).at(0);
    if (!CTraceManager::Instance().Start(AgentLogConfig(args.at(0), "launchet")))
        return 3;
    std::string payload(1200, tag);
    for (int i = 0; i < kWriterLines; ++i) {
        AgentInfo("%c%05d %s", tag, i, payload.c_str());
        if (i % 200 == 0)
            usleep(1000);
    }
    CTraceManager::Instance().Stop();
    return 0;
}

TEST_F(TraceLogTest, TwoProcessesNeverInterleaveWithinALine) {
    TraceConfig config = AgentLogConfig(env.path("app/").string(), "launchet");
    fs::create_directories(env.path("app/log"));
    ASSERT_FALSE(CTraceManager::Instance().IsRunning());
    pid_t a = vt::test::StartChild("WritesTraceLines", {env.path("app/").string(), "A"});
    pid_t b = vt::test::StartChild("WritesTraceLines", {env.path("app/").string(), "B"});
    EXPECT_EQ(vt::test::WaitChild(a), 0);
    EXPECT_EQ(vt::test::WaitChild(b), 0);

    std::map<char, int> next{{'A', 0}, {'B', 0}};
    for (const auto& line : Lines(vt::test::ReadFile(config.logPath))) {
        // "[stamp][INF][AgentMain:tid] T00000 TTT...T" and nothing else
        ASSERT_TRUE(HasStamp(line)) << line.substr(0, 80);
        ASSERT_EQ(line.compare(25, 16, "[INF][AgentMain:"), 0) << line.substr(0, 80);
        size_t text = line.find("] ", 41);
        ASSERT_NE(text, std::string::npos);
        std::string message = line.substr(text + 2);
        ASSERT_EQ(message.size(), 7u + 1200u) << line.substr(0, 80);
        char tag = message[0];
        ASSERT_TRUE(tag == 'A' || tag == 'B');
        EXPECT_EQ(message.substr(7), std::string(1200, tag));
        EXPECT_EQ(std::stoi(message.substr(1, 5)), next[tag]++);  // each writer's lines in order, none lost
    }
    EXPECT_EQ(next['A'], kWriterLines);
    EXPECT_EQ(next['B'], kWriterLines);
}
