/*
 * Lets child processes crash with a dump controller installed, then checks from the parent what
 * they left on disk. A child body sets up a DumpOwner and dies by a signal, which the parent sees
 * as status 128 plus the signal number. The parent finds the text block through the last four
 * bytes of the dump, and a marker file next to it tells whether the hook ran.
 */
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include "qtutil/CMiniDumpMakeCtrl.h"
#include "testing/ChildProcess.h"
#include "testing/TempEnv.h"

using namespace qtutil;
namespace fs = std::filesystem;

namespace {

// A controller as an application would write one; it records the hook in a marker file.
class DumpOwner : public CMiniDumpMakeCtrl {
public:
    DumpOwner(std::string path, QByteArray extra) : path_(std::move(path)), extra_(std::move(extra)) {}
    void GetDumpFileName(wchar_t* path) override {
        std::wstring w = QString::fromStdString(path_).toStdWString();
        // Copies at most kPathChars - 1 characters, so the last place of a buffer of kPathChars is
        // not written.
        std::wcsncpy(path, w.c_str(), kPathChars - 1);
    }
    void GetDumpAppendInfo(QByteArray& info) override { info = extra_; }
    void OnDumpWritten(const wchar_t* path) override {
        std::string marker = path_ + ".hook";
        int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            // The marker's text tells whether the hook was given a path or an empty string.
            ssize_t ignored = ::write(fd, path[0] ? "called" : "empty", path[0] ? 6 : 5);
            (void)ignored;
            ::close(fd);
        }
    }
    std::string path_;
    QByteArray extra_;
};

struct Block {
    std::string file, text;
    uint32_t trailer = 0;
};

// The text block located through the trailer, as a reader finds it.
Block readBlock(const std::string& path) {
    Block b;
    b.file = vt::test::ReadFile(path);
    // A missing or shorter file has no trailer; the caller then gets an empty text and a trailer
    // of 0.
    if (b.file.size() < 4)
        return b;
    // The trailer is a little-endian 32-bit number that counts the text and its own four bytes. A
    // trailer of 63 means 59 bytes of text that start 63 bytes before the end.
    const auto* t = reinterpret_cast<const unsigned char*>(b.file.data() + b.file.size() - 4);
    b.trailer = uint32_t(t[0]) | uint32_t(t[1]) << 8 | uint32_t(t[2]) << 16 | uint32_t(t[3]) << 24;
    // A trailer out of range leaves the text empty instead of cutting at a position outside the
    // file.
    if (b.trailer >= 4 && b.trailer <= b.file.size())
        b.text = b.file.substr(b.file.size() - b.trailer, b.trailer - 4);
    return b;
}

TEST(CrashDump, TextHeadHasTheFixedLayout) {
    char head[kDumpHeadMax];
    // The head takes 27 + 23 = 50 bytes here, which the 9 bytes of extra text bring to the 59
    // checked below.
    size_t n = formatDumpTextHead(head, 0xC0000005, 0x401000);
    EXPECT_EQ(std::string(head, n), "\nException code:0xC0000005\nFault address:0x401000\n");
    // With the 9-byte text "Module:X\n" the block is 59 bytes and the trailer 63 (0x3F).
    EXPECT_EQ(n + 9, 59u);
    // Numbers are written without leading zeros, so 0 is just 0x0.
    EXPECT_EQ(formatDumpTextHead(head, 0, 0), std::strlen("\nException code:0x0\nFault address:0x0\n"));
    // The largest values give the longest head, so this checks that kDumpHeadMax is enough.
    EXPECT_LE(formatDumpTextHead(head, 0xFFFFFFFF, UINT64_MAX), kDumpHeadMax);
    EXPECT_EQ(exceptionCodeForSignal(SIGSEGV, 0), 0xC0000005u);
    EXPECT_EQ(exceptionCodeForSignal(SIGFPE, FPE_INTDIV), 0xC0000094u);
}

// Installs a controller of the dump file and extra text (hex) of its arguments and ends as the third
// says: "fault" on a page it may not touch, "abort", "fpe" or "raise" (SIGSEGV raised).
VT_CHILD_BODY(CrashesWithADump) {
    // Static, because the controller is installed by pointer and is still needed when the signal
    // arrives. The extra text comes as hex since it may hold a NUL, which a program argument
    // cannot carry.
    static DumpOwner owner(args.at(0), QByteArray::fromHex(QByteArray::fromStdString(args.at(2))));
    CMiniDumpMakeCtrl::installFilter(&owner);
    const std::string& how = args.at(1);
    if (how == "fault") {
        // A page without access rights makes the write below a genuine memory fault; volatile
        // keeps the compiler from dropping it.
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile int*>(page) = 1;
    } else if (how == "abort") {
        std::abort();
    } else if (how == "fpe") {
        raise(SIGFPE);  // si_code is not FPE_INTDIV then
    } else {
        raise(SIGSEGV);
    }
    // Reached only if the process survives its signal; status 0 then fails the parent's check.
    return 0;
}

// The dump goes to the first file, then its name and text are refreshed to the second's.
VT_CHILD_BODY(RefreshesThenCrashes) {
    static DumpOwner owner(args.at(0), "MeetID:0\n");
    CMiniDumpMakeCtrl::installFilter(&owner);
    owner.path_ = args.at(1);
    owner.extra_ = "MeetID:77\n";
    // Has to follow both changes and come before the crash, so that the controller is asked again
    // for its path and text.
    CMiniDumpMakeCtrl::refreshDumpInfo();
    raise(SIGSEGV);
    return 0;
}

VT_CHILD_BODY(RemovesTheControllerThenCrashes) {
    static DumpOwner owner(args.at(0), "");
    // Sets the default action first, so that once the controller is removed the signal simply ends
    // the process without a dump.
    signal(SIGSEGV, SIG_DFL);  // what was there before us comes back
    CMiniDumpMakeCtrl::installFilter(&owner);
    // Removing a controller returns the one that was installed. Status 5 sets a wrong return apart
    // from the expected death by signal.
    if (CMiniDumpMakeCtrl::installFilter(nullptr) != &owner)
        return 5;
    raise(SIGSEGV);
    return 0;
}

class CrashDumpTest : public vt::test::TempEnvTest {};

TEST_F(CrashDumpTest, FaultingProcessLeavesADumpWhoseTrailerLocatesTheTextBlock) {
    struct Case {
        const char* name;
        const char* how;
        int signal;
        const char* code;
        // Bytes and not a C string: the fpe case holds a NUL and a 0xff, which must reach the dump
        // unchanged, hence its explicit length of 14.
        QByteArray extra;
    } cases[] = {
        {"segv", "fault", SIGSEGV, "0xC0000005", "Module:X\n"},
        {"abort", "abort", SIGABRT, "0x40000015", ""},
        {"fpe", "fpe", SIGFPE, "0xC0000094", QByteArray("Last:\0binary\xff\n", 14)},
    };
    for (const Case& c : cases) {
        std::string dump = env.path(std::string(c.name) + ".dmp").string();
        EXPECT_EQ(vt::test::RunChild("CrashesWithADump", {dump, c.how, c.extra.toHex().toStdString()}),
                  128 + c.signal)
            << c.name;

        Block b = readBlock(dump);
        ASSERT_FALSE(b.file.empty()) << c.name;
        // The fpe child raises the signal itself, so si_code does not say integer division and the
        // general code 0xC0000090 is expected in place of the one in the table.
        std::string head = "\nException code:" + std::string(c.signal == SIGFPE ? "0xC0000090" : c.code) +
                           "\nFault address:0x";
        ASSERT_EQ(b.text.compare(0, head.size(), head), 0) << c.name << ": " << b.text;
        // The fault address is not known beforehand, so the test finds its end and checks that
        // there is at least one digit and that all are upper-case hex.
        size_t addressEnd = b.text.find('\n', head.size());
        ASSERT_NE(addressEnd, std::string::npos);
        EXPECT_GT(addressEnd, head.size());
        for (size_t i = head.size(); i < addressEnd; ++i)
            EXPECT_TRUE(std::strchr("0123456789ABCDEF", b.text[i])) << b.text;
        EXPECT_EQ(b.text.substr(addressEnd + 1), c.extra.toStdString()) << c.name;
        // The extra text has no fixed length; the trailer has to grow with it.
        EXPECT_EQ(b.trailer, b.text.size() + 4);
        EXPECT_EQ(b.file.compare(0, 13, "Crash dump 1\n"), 0);
        EXPECT_NE(b.file.find("Backtrace:"), std::string::npos);
        EXPECT_EQ(vt::test::ReadFile(dump + ".hook"), "called") << c.name;
    }
}

TEST_F(CrashDumpTest, FolderThatDoesNotExistWritesNothingAndSkipsTheHook) {
    // The dump cannot be created here, yet the child must still end with its own signal.
    std::string dump = env.path("no/such/folder/x.dmp").string();
    EXPECT_EQ(vt::test::RunChild("CrashesWithADump",
                                 {dump, "raise", QByteArray("Module:X\n").toHex().toStdString()}),
              128 + SIGSEGV);
    EXPECT_FALSE(fs::exists(dump));
    EXPECT_FALSE(fs::exists(dump + ".hook"));
}

TEST_F(CrashDumpTest, RefreshedInformationAndRemovedController) {
    std::string first = env.path("first.dmp").string(), second = env.path("second.dmp").string();
    EXPECT_EQ(vt::test::RunChild("RefreshesThenCrashes", {first, second}), 128 + SIGSEGV);
    // The path given at installation must not leave a file behind once it has been replaced.
    EXPECT_FALSE(fs::exists(first));
    Block b = readBlock(second);
    // "MeetID:77\n" is 10 bytes long and has to be the very end of the text block.
    EXPECT_EQ(b.text.substr(b.text.size() - 10), "MeetID:77\n");

    std::string none = env.path("none.dmp").string();
    EXPECT_EQ(vt::test::RunChild("RemovesTheControllerThenCrashes", {none}), 128 + SIGSEGV);
    EXPECT_FALSE(fs::exists(none));
}

}  // namespace
