// Document conversion against the SDK stand-in: progress and the page files reach the listener on
// the platform thread and, unconverted, the raw callback plugged in by another part of the core; a
// missing document fails locally; a null path does nothing.
#include <fstream>

#include "MediaHarness.h"
#include "Plenova/ConvertFileConvertCallback.h"
#include "kernova/MediaGetters.h"

using namespace kernova_test;

namespace {

class ConvertJournal : public IFileConvertListener {
public:
    void coverStateChange(const IFileConvertManager::CoverInfo& info) override {
        m_journal.add("state " + std::to_string(info.first) + " " + std::to_string(info.second));
    }
    void localFailure(int type) override { m_journal.add("local failure " + std::to_string(type)); }
    void coverFailure(int errNo) override { m_journal.add("failure " + std::to_string(errNo)); }
    void coverSuccess(const IFileConvertManager::DocConvertResponse& r) override {
        m_journal.add("success " + std::to_string(r.pages.size()));
    }
    EventJournal m_journal;
};

// Plugs itself out from inside its own success event.
struct RawCallback : IFileConvertCallback {
    void coverStateChange(const IFileConvert::COVER_INFO&) override { journal.add("raw state"); }
    void localFailure(int) override { journal.add("raw local failure"); }
    void coverFailure(int) override { journal.add("raw failure"); }
    void coverSuccess(const Bridgeon::DocConvertResponse& r) override {
        ConvertFileConvertCallback::instance().setCallback(nullptr);
        journal.add("raw success " + std::to_string(r.texts.size()));
    }
    EventJournal journal;
};

class FileConvertTest : public MediaTest {
protected:
    ConvertJournal listener;
    RawCallback raw;
};

}  // namespace

TEST_F(FileConvertTest, ADocumentConvertsIntoItsPagesForBothReceivers) {
    const std::string doc = env.path("slides.pptx").string();
    std::ofstream(doc) << "slides";
    getFileConvertManager().setListener(&listener);
    ConvertFileConvertCallback::instance().setCallback(&raw);
    getFileConvertManager().convertFile(nullptr, {});
    getFileConvertManager().convertFile(doc.c_str(), {{"pages", "3"}});
    ASSERT_TRUE(listener.m_journal.waitFor("success 3"));
    EXPECT_EQ(listener.m_journal.events(),
              (std::vector<std::string>{"state 1 33", "state 2 66", "state 3 100", "success 3"}));
    ASSERT_TRUE(raw.journal.waitFor("raw success 3"));
    EXPECT_EQ(raw.journal.events().size(), 4u);
    EXPECT_EQ(callCount("FileSvrCover::convertFile"), 1);
    EXPECT_FALSE(listener.m_journal.offPlatformSeen());

    // The raw callback is out now; a missing document fails on the local side.
    getFileConvertManager().convertFile(env.path("missing.pptx").string().c_str(), {});
    ASSERT_TRUE(vt::test::WaitUntil([&] { return listener.m_journal.events().size() == 5; }));
    EXPECT_EQ(listener.m_journal.events().back().rfind("local failure ", 0), 0u);
    settle();
    EXPECT_EQ(raw.journal.events().size(), 4u);
}
