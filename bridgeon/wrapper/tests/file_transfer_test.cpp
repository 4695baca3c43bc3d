// Downloads of meeting files with their progress, pauses, cancels and failures.
#include <QCoreApplication>
#include <QFile>

#include "Harness.h"
#include "testing/TempEnv.h"

using namespace bridgeon_test;

namespace {

class ProgressJournal : public IFileTransferProcess {
public:
    void onProgress(const char* id, int value, bool) override {
        m_journal.Add(std::string("progress ") + id + " " + std::to_string(value));
    }
    void onFinished(const char* id, bool flag, const char* text, int a, int, int) override {
        m_journal.Add(std::string("finished ") + id + " " + std::to_string(flag) + " " + text + " " +
                      std::to_string(a));
    }
    void onFailure(const char* id, int code) override {
        m_journal.Add(std::string("failed ") + id + " " + std::to_string(code));
    }

    Journal m_journal;
};

class FileTransferTest : public WrapperFixture {
protected:
    void SetUp() override {
        WrapperFixture::SetUp();
        getFileTransferInterface().setTransferProcess(&m_process);
    }
    void TearDown() override {
        getFileTransferInterface().setTransferProcess(nullptr);
        WrapperFixture::TearDown();
    }
    std::string Path(const char* name) const { return m_env.path(name).string(); }

    vt::test::TempEnv m_env;
    ProgressJournal m_process;
};

}  // namespace

TEST_F(FileTransferTest, ADownloadReportsItsProgressAndFinish) {
    const std::string path = Path("page-1.dat");
    getFileTransferInterface().getFile("doc-1", path.c_str(), 1);
    const std::string finished = "finished doc-1 1 " + path + " 25";
    ASSERT_TRUE(m_process.m_journal.WaitFor(finished));
    EXPECT_EQ(m_process.m_journal.Events(),
              (std::vector<std::string>{"progress doc-1 50", "progress doc-1 100", finished}));
    for (QThread* thread : m_process.m_journal.Threads())
        EXPECT_EQ(thread, m_sdk);
    EXPECT_EQ(vt::test::ReadFile(path), "stand-in content of doc-1");
    EXPECT_EQ(PlenovaControl::instance().findCall("CFileTransfer::getFile"),
              QString::fromStdString("CFileTransfer::getFile(doc-1," + path + ",1,0)"));
}

// Ids and paths outside Latin-1 reach the engine and come back to the process whole, as UTF-8.
TEST_F(FileTransferTest, NamesOutsideLatin1PassThroughWhole) {
    for (const std::string name : {"报告 2026.pdf", "naïve.txt"}) {
        SCOPED_TRACE(name);
        PlenovaControl::instance().reset();
        const std::string path = Path(name.c_str());
        getFileTransferInterface().getFile(name.c_str(), path.c_str(), 1);
        const std::string content = "stand-in content of " + name;
        const std::string finished = "finished " + name + " 1 " + path + " " + std::to_string(content.size());
        ASSERT_TRUE(m_process.m_journal.WaitFor(finished));
        EXPECT_TRUE(m_process.m_journal.WaitFor("progress " + name + " 100"));
        EXPECT_EQ(vt::test::ReadFile(path), content);
        EXPECT_EQ(PlenovaControl::instance().findCall("CFileTransfer::getFile"),
                  QString::fromStdString("CFileTransfer::getFile(" + name + "," + path + ",1,0)"));
    }
}

TEST_F(FileTransferTest, PausedDownloadsWaitAndCancelledOnesStop) {
    PlenovaControl::instance().setAnswer("CFileTransfer::startPaused", true);
    getFileTransferInterface().getFile("a", Path("a").c_str(), 0);
    getFileTransferInterface().getFile("b", Path("b").c_str(), 0);
    Engine([] {});
    EXPECT_TRUE(m_process.m_journal.Events().empty());

    getFileTransferInterface().setFileTranPause("a", true);
    Engine([] { getFileTransferInterface().setFileTranPause("a", false); });
    getFileTransferInterface().cancelFile("b");
    getFileTransferInterface().setFileTranPause("b", false);
    ASSERT_TRUE(m_process.m_journal.WaitFor("finished a 1 " + Path("a") + " 21"));
    Engine([] {});
    for (const std::string& event : m_process.m_journal.Events())
        EXPECT_EQ(event.find(" b "), std::string::npos) << event;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("b"))));
    const QStringList calls = PlenovaControl::instance().callTexts();
    EXPECT_LT(calls.indexOf("CFileTransfer::setFileTranPause(a,1)"),
              calls.indexOf("CFileTransfer::setFileTranPause(a,0)"));
    EXPECT_TRUE(calls.contains("CFileTransfer::cancelFile(b)"));
}

TEST_F(FileTransferTest, FailuresNullTextsAndForeignEvents) {
    PlenovaControl::instance().setAnswer("CFileTransfer::getFile", 4);
    getFileTransferInterface().getFile("x", Path("x").c_str(), 0);
    ASSERT_TRUE(m_process.m_journal.WaitFor("failed x 4"));

    PlenovaControl::instance().reset();
    getFileTransferInterface().getFile("y", nullptr, 0);
    getFileTransferInterface().getFile(nullptr, "/tmp/y", 0);
    getFileTransferInterface().cancelFile(nullptr);
    getFileTransferInterface().setFileTranPause(nullptr, true);
    EXPECT_TRUE(PlenovaControl::instance().calls().isEmpty());
    getFileTransferInterface().cancelFile("");
    EXPECT_EQ(PlenovaControl::instance().callTexts(), QStringList{"CFileTransfer::cancelFile()"});

    PlenovaControl::instance().setAnswer("CFileTransfer::path", QString::fromUtf8("/数据/doc/"));
    EXPECT_EQ(Std(getFileTransferInterface().getPathByDataType(0)), "/??/doc/");

    // Other events take the standard way; transfer events with no process registered are dropped.
    auto* receiver = dynamic_cast<QObject*>(&getFileTransferInterface());
    ASSERT_NE(receiver, nullptr);
    QCoreApplication::postEvent(receiver, new QEvent(QEvent::Type(QEvent::registerEventType())));
    getFileTransferInterface().setTransferProcess(nullptr);
    QCoreApplication::postEvent(receiver, new FileProgressEvent("z", 50, false));
    Engine([] {});
    EXPECT_EQ(m_process.m_journal.Events(), std::vector<std::string>{"failed x 4"});
}
