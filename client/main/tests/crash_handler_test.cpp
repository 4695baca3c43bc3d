#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <filesystem>

#include "main/CrashHandler.h"
#include "testing/ChildProcess.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"
#include "win/Folders.h"

namespace fs = std::filesystem;

// The sanitizers of the test build would take the fault signals before the handler under test.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0:allow_user_segv_"
           "handler=1";
}

namespace {

uint32_t Get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

std::string Faultmark() {
    return std::string(getenv("VT_BIN_DIR") ? getenv("VT_BIN_DIR") : ".") + "/faultmark";
}

TEST(CrashBlock, LayoutAsInstalled) {
    std::vector<uint8_t> b =
        BuildCrashBlock({"veltis", "Veltis", "/opt/v/veltis", "veltis -s x", "/opt/v/veltis", "1.2.3.4"}, 77,
                        78, 0x1122334455667788ull, 1000);
    size_t texts = 0;
    for (const char* t : {"veltis", "Veltis", "/opt/v/veltis", "veltis -s x", "/opt/v/veltis", "1.2.3.4"})
        texts += (strlen(t) + 1) * 2;
    ASSERT_EQ(b.size(), 1532 + texts);
    struct Field {
        size_t offset;
        uint32_t value;
    };
    const Field fields[] = {{crashblock::kSize, uint32_t(b.size())},
                            {4, 0},
                            {crashblock::kStackBase, 0},
                            {crashblock::kProcessId, 77},
                            {crashblock::kInstallThread, 78},
                            {crashblock::kCrashThread, 0},
                            {crashblock::kEnvironment, 0x55667788},
                            {crashblock::kEnvironment + 4, 0x11223344},
                            {crashblock::kOne, 1},
                            {crashblock::kTextOffsets, 1532},
                            {crashblock::kTextOffsets + 4, 1532 + 14},
                            {crashblock::kZero1520, 0},
                            {crashblock::kStartTime, 1000},
                            {crashblock::kCrashTime, 0}};
    for (const auto& f : fields)
        EXPECT_EQ(Get32(&b[f.offset]), f.value) << "offset " << f.offset;
    EXPECT_EQ(b[crashblock::kFlag0], 0);
    EXPECT_EQ(b[crashblock::kFlag1], 1);
    // text B is "Veltis" in UTF-16 with its terminating zero
    const uint8_t* bText = &b[Get32(&b[crashblock::kTextOffsets + 4])];
    EXPECT_EQ(std::string(bText, bText + 14), std::string("V\0e\0l\0t\0i\0s\0\0\0", 14));
}

std::vector<fs::path> Reports(const std::string& ext) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(GetPrivateTempFolder()))
        if (e.path().extension() == ext && e.path().filename().string().rfind("Veltis", 0) == 0)
            out.push_back(e.path());
    return out;
}

// The reporter releases the crashed process once it has read it and writes its files after that:
// waits until the block file (written last) is whole.
bool ReportWritten() {
    return vt::test::WaitUntil([] {
        auto dmp = Reports(".dmp");
        if (dmp.size() != 1)
            return false;
        std::string block = vt::test::ReadFile(dmp[0]);
        return block.size() >= 4 && Get32(reinterpret_cast<const uint8_t*>(block.data())) == block.size();
    });
}

// Starts the crashing program (a program of its own, not a fork of this threaded one) with the
// reporter and the way it fails.
pid_t SpawnCrashChild(const std::string& reporter, const char* how) {
    const std::string program = CRASH_CHILD_PROGRAM;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(reporter.c_str()),
                    const_cast<char*>(how), nullptr};
    // The sanitizers of the test build give every thread an alternate stack, as a plain build does
    // not (taken from the environment only).
    const char* sanitizer = getenv("ASAN_OPTIONS");
    std::string asan = std::string("ASAN_OPTIONS=") + (sanitizer ? sanitizer : "") + ":use_sigaltstack=0";
    std::vector<char*> envp{const_cast<char*>(asan.c_str())};
    for (char** e = environ; *e; ++e)
        if (strncmp(*e, "ASAN_OPTIONS=", 13) != 0)
            envp.push_back(*e);
    envp.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    return child;
}

TEST(CrashHandler, ForcedFaultStartsTheReporterWithAReadableBlock) {
    vt::test::TempEnv env;
    pid_t child = SpawnCrashChild(Faultmark(), "fault");
    ASSERT_GT(child, 0);
    EXPECT_EQ(vt::test::WaitChild(child), kCrashExitCode);
    ASSERT_TRUE(ReportWritten());
    auto txt = Reports(".txt");
    ASSERT_EQ(txt.size(), 1u);
    std::string report = vt::test::ReadFile(txt[0]);
    EXPECT_NE(report.find("Program: veltis\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Product: Veltis\r\n"), std::string::npos);
    EXPECT_NE(report.find("Command line: veltis --crash\r\n"), std::string::npos);
    EXPECT_NE(report.find("Version: 1.0.0.1\r\n"), std::string::npos);
    EXPECT_NE(report.find("Process: " + std::to_string(child) + "\r\n"), std::string::npos);
    EXPECT_NE(report.find("Exception code: 0xC0000005\r\n"), std::string::npos);
    EXPECT_NE(report.find("Signal: 11 "), std::string::npos);
    EXPECT_NE(report.find("Fault address: 0x0000000000000010\r\n"), std::string::npos);
    // the crashed thread's frames, innermost first: the faulting function with its source line,
    // called from main
    const size_t frames = report.find("Frames of the crashed thread:\r\n");
    ASSERT_NE(frames, std::string::npos) << report;
    const size_t first = report.find("  #0 ", frames);
    ASSERT_NE(first, std::string::npos) << report;
    const std::string top = report.substr(first, report.find("\r\n", first) - first);
    EXPECT_NE(top.find("StoreIntoTheFirstPage()"), std::string::npos) << top;
    EXPECT_NE(top.find("CrashChild.cpp:"), std::string::npos) << top;
    EXPECT_NE(top.find("main_crash_child"), std::string::npos) << top;
    EXPECT_NE(report.find(" main+", first), std::string::npos) << report;
    auto dmp = Reports(".dmp");
    ASSERT_EQ(dmp.size(), 1u);
    std::string block = vt::test::ReadFile(dmp[0]);
    ASSERT_GE(block.size(), 1532u);
    const auto* b = reinterpret_cast<const uint8_t*>(block.data());
    EXPECT_EQ(Get32(b), block.size());
    EXPECT_EQ(Get32(b + crashblock::kProcessId), uint32_t(child));
    EXPECT_NE(Get32(b + crashblock::kCrashThread), 0u);
    EXPECT_NE(Get32(b + crashblock::kCrashTime), 0u);
}

TEST(CrashHandler, OneReportForTwoFaultingThreads) {
    vt::test::TempEnv env;
    pid_t child = SpawnCrashChild(Faultmark(), "two");
    ASSERT_GT(child, 0);
    EXPECT_EQ(vt::test::WaitChild(child), kCrashExitCode);
    ASSERT_TRUE(ReportWritten());
    EXPECT_EQ(Reports(".txt").size(), 1u);
}

// A worker thread that exhausts its stack still gets the handler: every thread the client starts
// has an alternate signal stack: the client's Thread class and the platform's StartWorkerThread
// (the client's other workers) each.
TEST(CrashHandler, AStackOverflowOnAWorkerThreadIsReported) {
    for (const char* start : {"thread", "worker"}) {
        SCOPED_TRACE(start);
        vt::test::TempEnv env;
        pid_t child = SpawnCrashChild(Faultmark(), start);
        ASSERT_GT(child, 0);
        EXPECT_EQ(vt::test::WaitChild(child), kCrashExitCode);
        ASSERT_TRUE(ReportWritten());
        auto txt = Reports(".txt");
        ASSERT_EQ(txt.size(), 1u);
        std::string report = vt::test::ReadFile(txt[0]);
        EXPECT_NE(report.find("Command line: veltis --overflow\r\n"), std::string::npos) << report;
        EXPECT_NE(report.find("Exception code: 0xC00000FD\r\n"), std::string::npos) << report;
        EXPECT_NE(report.find("Signal: 11 "), std::string::npos);
        // unwound from the overflowing frame on the exhausted stack
        EXPECT_NE(report.find("  #0 ", report.find("Frames of the crashed thread:")), std::string::npos)
            << report;
        EXPECT_NE(report.find("Deeper(int)"), std::string::npos) << report;
    }
}

TEST(CrashHandler, WithoutTheReporterTheProcessStillEnds) {
    vt::test::TempEnv env;
    pid_t child = SpawnCrashChild("/nonexistent/faultmark", "fault");
    ASSERT_GT(child, 0);
    EXPECT_EQ(vt::test::WaitChild(child), kCrashExitCode);
    EXPECT_TRUE(Reports(".txt").empty());
}

}  // namespace
