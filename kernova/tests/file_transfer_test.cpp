// Downloads against the SDK stand-in: each file's progress and outcome reach the process of the
// caller that started it; a later getFile for the same id takes the events over, a cancelled file
// reaches its process no more, and an empty id is refused.
#include <filesystem>

#include "MediaHarness.h"
#include "kernova/MediaGetters.h"

using namespace kernova_test;

namespace {

class Process : public IFileTransferManager::ITransferProcess {
public:
    void onProgress(const char* id, int progress, bool) override {
        m_journal.add(std::string(id) + " " + std::to_string(progress));
    }
    void onFailure(const char* id, int code) override {
        m_journal.add(std::string(id) + " failed " + std::to_string(code));
    }
    void onFinished(const char* id, bool, const char*, int, int) override {
        m_journal.add(std::string(id) + " done");
    }
    EventJournal m_journal;
};

class FileTransferTest : public MediaTest {};

}  // namespace

TEST_F(FileTransferTest, EachDownloadReportsToItsOwnProcess) {
    Process first, second, other;
    const std::string page = env.path("p1.png").string();
    getFileTransferManager().getFile(&first, "f1", page.c_str(), 1);
    getFileTransferManager().getFile(&second, "f1", page.c_str(), 1);  // takes f1 over
    getFileTransferManager().getFile(&other, "", page.c_str(), 1);
    ASSERT_TRUE(second.m_journal.waitFor("f1 done"));
    EXPECT_TRUE(std::filesystem::exists(page));
    EXPECT_TRUE(second.m_journal.has("f1 100"));
    settle();
    EXPECT_TRUE(other.m_journal.events().empty());
    EXPECT_EQ(host.count("FileTransferManager::getFile]:invalid id", 2), 1);
    EXPECT_EQ(callCount("CFileTransfer::getFile(f1"), 2);
    // The table would keep the process past its scope: a late event of the first download (the
    // stand-in runs both) would reach it in the next case.
    getFileTransferManager().cancelFile("f1");
}

TEST_F(FileTransferTest, ACancelledDownloadReachesItsProcessNoMore) {
    PlenovaControl::instance().setAnswer("CFileTransfer::startPaused", true);
    Process process;
    getFileTransferManager().getFile(&process, "f2", env.path("p2.png").string().c_str(), 1);
    getFileTransferManager().cancelFile("f2");
    getFileTransferManager().setFileTranPause("f2", false);
    settle();
    settle();
    EXPECT_TRUE(process.m_journal.events().empty());
    EXPECT_EQ(callCount("CFileTransfer::cancelFile"), 1);
}
