// The facade as the client uses it, through libfolvane.so's exports: binding at login, adding chat
// files, the host's own downloads and stopping at exit.
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeNmClient.h"
#include "docservice/DocService.h"
#include "folvane/Folvane.h"
#include "testing/SqliteRows.h"
#include "testing/TempEnv.h"

namespace {

// Keeps the latest report for checking; setting allow to false makes it refuse the transfer at the
// first report.
class Progress : public ILoadFileProcess {
public:
    bool OnProgress(int64_t expected, int64_t received) override {
        ++calls;
        lastExpected = expected;
        lastReceived = received;
        return allow;
    }
    int calls = 0;
    int64_t lastExpected = 0, lastReceived = 0;
    bool allow = true;
};

class FacadeTest : public vt::test::TempEnvTest {
protected:
    FacadeTest() : host(env.path("acct")) {
        host.SetServer(svc.base());
        // The facade is one object for the whole process, so each test binds it anew to its own
        // host and emulator.
        CFolvane::GetInstance().Initialize(nullptr, &host);
    }
    std::string Path(const std::string& rel) { return env.path(rel).string(); }

    vt::test::DocService svc{"u1001", "auth-text", "##"};
    FakeNmClient host;
};

TEST_F(FacadeTest, AReceivedFileIsAddedOnce) {
    CFileDetail record(CategoryReceived);
    record.SetName("a.txt");
    record.SetFrom("u@z");
    record.SetRelationId("12");
    record.SetSourceType(SourceMessage);
    EXPECT_TRUE(CFolvane::GetInstance().AddFile(record));
    EXPECT_FALSE(CFolvane::GetInstance().AddFile(record));
    // Reads the host's database directly, which shows that Initialize bound the table to this host
    // and that the refused second call left no row.
    auto rows = vt::test::Rows(host.GetDatabase()->getHandle(),
                               "select category, name, source, relationid from file");
    ASSERT_EQ(rows.size(), 1u);
    // The category is stored as its number, here 1 for CategoryReceived.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "a.txt", "u@z", "12"}));
    // Adding a file starts no engine, and TerminateTask must return even when nothing is running.
    EXPECT_FALSE(CFolvane::GetInstance().IsRunning());
    CFolvane::GetInstance().TerminateTask();
}

TEST_F(FacadeTest, DownloadFileReplacesTheTargetOnlyAfterACompleteAnswer) {
    svc.AddFile({"F1", "pri", "doc", "f.txt", "", "fresh", 0, ""});
    const std::string url = svc.base() + "/download?token=" + svc.UserToken() + "&fileId=F1";
    // An existing file makes the replacement visible: "old" becomes "fresh", whose 5 bytes are
    // also the last count reported.
    vt::test::WriteFile(Path("f.txt"), "old");
    Progress progress;
    EXPECT_EQ(CFolvane::GetInstance().DownloadFile(url, Path("f.txt"), &progress), 0);
    EXPECT_EQ(vt::test::ReadFile(Path("f.txt")), "fresh");
    EXPECT_EQ(progress.lastReceived, 5);

    vt::test::WriteFile(Path("g.txt"), "mine");
    // An HTTP error is returned as its status; the error body must neither replace "mine" nor
    // leave a .part file.
    EXPECT_EQ(
        CFolvane::GetInstance().DownloadFile(svc.base() + "/download?fileId=nope", Path("g.txt"), nullptr),
        404);
    EXPECT_EQ(vt::test::ReadFile(Path("g.txt")), "mine");
    EXPECT_FALSE(std::filesystem::exists(Path("g.txt.part")));

    // The folder doesn't exist, so the .part file can't be created and the answer is -1, not an
    // HTTP status.
    EXPECT_EQ(CFolvane::GetInstance().DownloadFile(url, Path("no/folder/f.txt"), nullptr), -1);
    EXPECT_FALSE(std::filesystem::exists(Path("no/folder/f.txt.part")));

    Progress refusing;
    refusing.allow = false;
    // 42 is libcurl's code for a transfer aborted by its callback, the result of OnProgress
    // returning false.
    EXPECT_EQ(CFolvane::GetInstance().DownloadFile(url, Path("h.txt"), &refusing), 42);
    EXPECT_FALSE(std::filesystem::exists(Path("h.txt")));
}

}  // namespace

// Needs no fixture, as icons are looked up without a host.
TEST(FacadeIconTest, FileIconsByExtension) {
    // The cases show that letter case is ignored, that only the last extension counts
    // ("archive.tar.gz" is judged by "gz") and that a full path works as well as a bare name.
    struct Case {
        const char* name;
        const char* icon;
    } cases[] = {
        {"report.PDF", "Folvane/PDF.png"},
        {"archive.tar.gz", "Folvane/unknown.png"},
        {"no-dot", "Folvane/unknown.png"},
        {"/home/u/FileRecv/a.b/plan.DOCX", "Folvane/word.png"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(CFolvane::GetInstance().GetFileIcon(c.name), c.icon) << c.name;
}
