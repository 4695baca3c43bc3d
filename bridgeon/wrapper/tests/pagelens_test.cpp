// Document pages and their animations through the wrapper, and page result files decoded.
#include "Harness.h"
#include "SlideBytes.h"
#include "testing/TempEnv.h"

using namespace bridgeon_test;
using namespace slidebytes;

namespace {

// Counts the animation's ticks and notes their thread, but journals the end alone, because the
// number of ticks varies with timing.
class AnimJournal : public IPagelensListener {
public:
    void pptAnimUpdate() override {
        ++m_ticks;
        m_thread = QThread::currentThread();
    }
    void pptAnimFnished() override { m_journal.Add("finished"); }

    // Atomic because the ticks arrive on the SDK thread while the test reads both values from its
    // own.
    std::atomic<int> m_ticks{0};
    std::atomic<QThread*> m_thread{nullptr};
    Journal m_journal;
};

class PagelensTest : public WrapperFixture {
protected:
    void SetUp() override {
        WrapperFixture::SetUp();
        getPagelensInterface().setCallback(&m_listener);
    }
    // The listener is removed before the document is ended, so ending it cannot call an object
    // that is about to go away.
    void TearDown() override {
        getPagelensInterface().setCallback(nullptr);
        getPagelensInterface().destory();
        WrapperFixture::TearDown();
    }
    // Writes through a std::string of the full length, so zero bytes inside a picture reach the
    // file.
    std::string File(const std::string& name, const QByteArray& bytes) const {
        const std::string path = m_env.path(name).string();
        vt::test::WriteFile(path, bytes.toStdString());
        return path;
    }

    vt::test::TempEnv m_env;
    AnimJournal m_listener;
};

}  // namespace

TEST_F(PagelensTest, PageResultFilesDecodeIntoTheirPictureBytes) {
    const QByteArray jpeg = encode(solid(8, 4, Qt::blue), "JPEG");
    const QByteArray png = solidPng(4, 4, Qt::red);
    const QByteArray slides = stream(40, 20, {});
    // The first number given to rsltFile selects the kind of content: 2 is JPEG, 4 is PNG and 3 is
    // a slide stream, which is handed back undecoded with format 0. The last three files must be
    // refused: ten bytes of text, a different magic number, and a JPEG file cut off after 30
    // bytes.
    struct Case {
        const char* name;
        QByteArray file;
        bool ok;
        int format;
        QByteArray data;
    } cases[] = {
        {"jpeg", rsltFile(2, jpeg), true, IPagelens::IMAGE_JPEG, jpeg},
        {"png", rsltFile(4, png), true, IPagelens::IMAGE_PNG, png},
        {"slides", rsltFile(3, slides), true, 0, slides},
        {"short", QByteArray(10, 'x'), false, 0, QByteArray()},
        {"magic", rsltFile(2, jpeg, 0x12345678u), false, 0, QByteArray()},
        {"too long", rsltFile(2, jpeg).left(30), false, 0, QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new image for each case, so a refused file must show format 0 and no data instead of
        // what the previous case left.
        ZImage picture;
        const std::string path = File(c.name, c.file);
        EXPECT_EQ(getPagelensInterface().getImageData(path.c_str(), picture), c.ok);
        EXPECT_EQ(picture.getFormat(), c.format);
        EXPECT_EQ(QByteArray(picture.getData(), picture.getDataSize()), c.data);
    }
    EXPECT_TRUE(m_logger.Mentions("2 Wrapper [PagelensInterfaceImpl.cpp:"));
    EXPECT_TRUE(m_logger.Mentions("slot_getImageData]:unknown data"));

    ZImage none;
    // A null path is refused with its own log line, different from the one for a file that cannot
    // be opened.
    EXPECT_FALSE(getPagelensInterface().getImageData(nullptr, none));
    EXPECT_TRUE(m_logger.Mentions("slot_getImageData]:file is invalid"));
    const std::string missing = m_env.path("missing").string();
    EXPECT_FALSE(getPagelensInterface().getImageData(missing.c_str(), none));
    EXPECT_TRUE(m_logger.Mentions("slot_getImageData]:can not open file " + missing));
}

TEST_F(PagelensTest, AnimationsTickOnTheSdkThreadAndReachTheListener) {
    IPagelens& lens = getPagelensInterface();
    EXPECT_EQ(lens.getPageCount(), 0u);
    // Each page gets its own background colour, one shape and one effect on that shape, so a
    // single action plays everything the page has.
    std::vector<Page> pages(2);
    for (int i = 0; i < 2; ++i) {
        pages[i].no = uint16_t(i);
        pages[i].picture = solidPng(40, 20, QColor(i * 40, 0, 0));
        pages[i].shapes = {{1, 5, 5, 4, 4, solidPng(4, 4, Qt::green)}};
        pages[i].effects = {{1, 1, false, 0.1, 1}};
    }
    // One stream holds both pages, and the same content is written to both page files.
    const QByteArray data = stream(40, 20, pages);
    lens.init(IPagelens::DOC_PPT, 2);
    for (uint32_t i = 0; i < 2; ++i)
        ASSERT_TRUE(lens.addDocPage(i, ZString(File("page" + std::to_string(i), rsltFile(3, data)).c_str())));
    EXPECT_EQ(lens.getPageCount(), 2u);
    EXPECT_TRUE(lens.isDocHaveAnimation());
    // The page has to be chosen first; nextAction then starts its effect and returns while the
    // animation is still to run.
    ASSERT_TRUE(lens.setCurPage(0));
    ASSERT_TRUE(lens.nextAction());
    // This thread runs no event loop: the animation's timer runs on the SDK thread.
    ASSERT_TRUE(m_listener.m_journal.WaitFor("finished"));
    // A lower bound, since the exact number depends on how the timer is served.
    EXPECT_GE(m_listener.m_ticks.load(), 2);
    EXPECT_EQ(m_listener.m_thread.load(), m_sdk);
    EXPECT_EQ(m_listener.m_journal.Threads()[0], m_sdk);

    // Still the first page, with its one action counted as done.
    const Bridgeon::AnimStatus status = lens.getAnimStatus();
    EXPECT_EQ(status.page, 0u);
    EXPECT_EQ(status.step, 1u);
    ZImage frame;
    lens.getImage(frame);
    EXPECT_EQ(frame.getWidth(), 40);
    EXPECT_GT(frame.getDataSize(), 0);
    EXPECT_TRUE(m_logger.Mentions("slot_getImage]:" + std::to_string(frame.getDataSize()) + ","));
    ZImage other;
    // This overload names the page to draw, here index 1, instead of taking the current state. Its
    // height is the 20 given to the stream.
    lens.getImage({1, 0, 0}, other);
    EXPECT_EQ(other.getHeight(), 20);

    // A document ended: the next operation works on a fresh one.
    lens.destory();
    EXPECT_EQ(lens.getPageCount(), 0u);
}
