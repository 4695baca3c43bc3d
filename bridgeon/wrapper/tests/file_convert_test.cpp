// Converting documents by the meeting service: progress, page results and failures.
#include "Harness.h"
#include "testing/TempEnv.h"

using namespace bridgeon_test;

namespace {

class ConvertJournal : public IFileConvertCallback {
public:
    void coverStateChange(const IFileConvert::COVER_INFO& info) override {
        m_journal.Add("state " + std::to_string(info.first) + "/" + std::to_string(info.second));
    }
    void localFailure(int error) override { m_journal.Add("local failure " + std::to_string(error)); }
    void coverFailure(int code) override { m_journal.Add("failure " + std::to_string(code)); }
    void coverSuccess(const Bridgeon::DocConvertResponse& r) override {
        // each page is named in the conversion's own folder, the same for all of its pages
        std::string text = "success " + std::to_string(r.result1);
        std::string folder;
        for (int i = 0; i < r.texts.size(); ++i) {
            const std::string page = Std(r.texts[i]);
            const size_t slash = page.rfind('/');
            const std::string pageFolder = slash == std::string::npos ? std::string() : page.substr(0, slash);
            if (i == 0)
                folder = pageFolder;
            text += " " + (pageFolder.empty() || pageFolder != folder ? page : page.substr(slash + 1));
        }
        m_journal.Add(text);
    }

    Journal m_journal;
};

class FileConvertTest : public WrapperFixture {
protected:
    void SetUp() override {
        WrapperFixture::SetUp();
        getFileConvertInterface().setCallback(&m_callback);
        m_file = m_env.path("课件.pptx").string();
        vt::test::WriteFile(m_file, "slides");
    }
    void TearDown() override {
        getFileConvertInterface().setCallback(nullptr);
        WrapperFixture::TearDown();
    }

    vt::test::TempEnv m_env;
    std::string m_file;
    ConvertJournal m_callback;
};

}  // namespace

TEST_F(FileConvertTest, ADocumentConvertsWithProgressAndOneResultPerPage) {
    ZMap<ZString, ZString> params;
    params.insert(ZString("pages"), ZString("2"));
    params.insert(ZString("b"), ZString("1"));
    params[ZString("pages")] = ZString("3");
    getFileConvertInterface().convertFile(m_file.c_str(), params);
    ASSERT_TRUE(m_callback.m_journal.WaitFor("success 3 课件-1.dat 课件-2.dat 课件-3.dat"));
    EXPECT_EQ(m_callback.m_journal.Events(),
              (std::vector<std::string>{"state 1/33", "state 2/66", "state 3/100",
                                        "success 3 课件-1.dat 课件-2.dat 课件-3.dat"}));
    EXPECT_TRUE(m_logger.Mentions("slot_convertFile]:strFile = " + m_file));
    EXPECT_EQ(PlenovaControl::instance().findCall("FileSvrCover::convertFile"),
              QString::fromStdString("FileSvrCover::convertFile(" + m_file + ",b=1;pages=3)"));
    EXPECT_FALSE(getFileConvertInterface().isConverting());
}

TEST_F(FileConvertTest, FailuresCancelsAndNullFilesAreReported) {
    ZMap<ZString, ZString> none;
    getFileConvertInterface().convertFile(m_env.path("missing.doc").string().c_str(), none);
    ASSERT_TRUE(m_callback.m_journal.WaitFor("local failure 1"));
    PlenovaControl::instance().setAnswer("FileSvrCover::convertFile", 7);
    getFileConvertInterface().convertFile(m_file.c_str(), none);
    ASSERT_TRUE(m_callback.m_journal.WaitFor("failure 7"));
    EXPECT_EQ(
        PlenovaControl::instance().findCall("FileSvrCover::convertFile(" + QString::fromStdString(m_file)),
        QString::fromStdString("FileSvrCover::convertFile(" + m_file + ",)"));

    // A conversion cancelled before its events ran reports nothing.
    bool converting = false;
    Engine([&] {
        getFileConvertInterface().convertFile(m_file.c_str(), none);
        converting = getFileConvertInterface().isConverting();
        getFileConvertInterface().cancelConvert();
    });
    EXPECT_TRUE(converting);
    EXPECT_EQ(PlenovaControl::instance().calls().last().thread, m_sdk);

    PlenovaControl::instance().reset();
    getFileConvertInterface().convertFile(nullptr, none);
    EXPECT_TRUE(PlenovaControl::instance().calls().isEmpty());

    // With no callback, a success converts and calls nothing.
    getFileConvertInterface().setCallback(nullptr);
    PlenovaControl::instance().setAnswer("FileSvrCover::convertFile", QVariant());
    getFileConvertInterface().convertFile(m_file.c_str(), none);
    Engine([] {});
    EXPECT_EQ(m_callback.m_journal.Events(),
              (std::vector<std::string>{"local failure 1", "state 1/100", "failure 7"}));
}
