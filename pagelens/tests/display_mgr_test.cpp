// The display manager: pages and their files, moving through pages and animation steps, the
// action bits, page pictures, and a manager driven from another thread than the one that made it.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThread>

#include "PagelensLog.h"
#include "Pagelens_Imp.h"
#include "RecordingLogger.h"
#include "SlideBytes.h"
#include "testing/EventLoop.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"

using namespace slidebytes;
using Status = PagelensMgr::AnimStatus;

namespace {

class DisplayMgrTest : public vt::test::TempEnvTest {
protected:
    DisplayMgrTest() { pagelens::setLogger(&log); }
    ~DisplayMgrTest() override {
        if (mgr)
            mgr->destory();
        pagelens::setLogger(nullptr);
    }

    QString file(const std::string& name, const QByteArray& bytes) {
        const auto p = env.path(name);
        vt::test::WriteFile(p, bytes.toStdString());
        return QString::fromStdString(p.string());
    }

    // A presentation of count pages, page i with one shape that flies in on a click (100 ms).
    void presentation(int count) {
        mgr->init(DocCovRslt::DOCRSLT_PPT, count);
        std::vector<Page> pages;
        for (int i = 0; i < count; ++i) {
            Page p;
            p.no = uint16_t(i);
            p.picture = solidPng(40, 20, QColor(i * 40, 0, 0));
            p.shapes = {{1, 5, 5, 4, 4, solidPng(4, 4, Qt::green)}};
            p.effects = {{1, 1, false, 0.1, 1}};
            pages.push_back(p);
        }
        const QByteArray data = stream(40, 20, pages);
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(mgr->addDocPage(uint32_t(i), file("ppt" + std::to_string(i), rsltFile(3, data))));
    }

    static bool same(const Status& a, const Status& b) {
        return a.page == b.page && a.step == b.step && a.time == b.time;
    }

    RecordingLogger log;
    Pagelens_Imp* mgr = new Pagelens_Imp;
};

}  // namespace

TEST_F(DisplayMgrTest, PagesAndTheirFiles) {
    EXPECT_FALSE(mgr->addDocPage(0, "x"));  // no document yet
    mgr->init(DocCovRslt::DOCRSLT_PLAIN, 5);
    EXPECT_EQ(mgr->getPageCount(), 5u);
    EXPECT_TRUE(mgr->addDocPage(4, "a"));
    EXPECT_FALSE(mgr->addDocPage(5, "b"));
    const QString page1 = file("p1", rsltFile(4, solidPng(8, 6, Qt::blue)));
    ASSERT_TRUE(mgr->addDocPage(1, page1));
    EXPECT_TRUE(mgr->isPageCanDisplay(1));
    EXPECT_FALSE(mgr->isPageCanDisplay(0));  // not named
    EXPECT_FALSE(mgr->isPageCanDisplay(4));  // no such file
    EXPECT_FALSE(mgr->isPageCanDisplay(5));
    // The same count again keeps the names; a smaller one drops the rest.
    mgr->init(DocCovRslt::DOCRSLT_PLAIN, 5);
    EXPECT_TRUE(mgr->isPageCanDisplay(1));
    mgr->init(DocCovRslt::DOCRSLT_PLAIN, 1);
    mgr->init(DocCovRslt::DOCRSLT_PLAIN, 5);
    EXPECT_FALSE(mgr->isPageCanDisplay(1));
    mgr->init(DocCovRslt::DOCRSLT_NONE, 5);
    EXPECT_FALSE(mgr->addDocPage(0, page1));
}

TEST_F(DisplayMgrTest, ActionBits) {
    struct Case {
        const char* name;
        int pages;
        uint32_t page;
        uint32_t bits;
    } cases[] = {
        {"one page", 1, 0, 9},      {"first of three", 3, 0, 1}, {"middle of three", 3, 1, 0},
        {"last of three", 3, 2, 8}, {"no pages", 0, 0, 9},
    };
    for (const Case& c : cases) {
        mgr->init(DocCovRslt::DOCRSLT_PLAIN, c.pages);
        if (c.page) {
            ASSERT_TRUE(mgr->setCurPage(c.page));
        }
        EXPECT_EQ(mgr->getActionState(), c.bits) << c.name;
    }
    // A presentation's page adds where its animation stands.
    presentation(2);
    ASSERT_TRUE(mgr->setCurPage(0));
    EXPECT_EQ(mgr->getActionState(), 1u | 2u);
    ASSERT_TRUE(mgr->setAnimStatus({0, 1, 100}));
    EXPECT_EQ(mgr->getActionState(), 1u | 4u);
}

TEST_F(DisplayMgrTest, PlainPagesMoveOnePageAtATime) {
    mgr->init(DocCovRslt::DOCRSLT_PLAIN, 3);
    EXPECT_FALSE(mgr->prevAction());
    EXPECT_TRUE(same(mgr->getAnimStatus(), {0, 0, 0}));
    EXPECT_TRUE(mgr->nextAction());
    EXPECT_TRUE(same(mgr->getAnimStatus(), {1, 0, 1}));
    EXPECT_TRUE(mgr->nextAction());
    EXPECT_FALSE(mgr->nextAction());
    EXPECT_TRUE(same(mgr->getAnimStatus(), {2, 0, 1}));
    EXPECT_TRUE(mgr->prevAction());
    EXPECT_EQ(mgr->getCurPage(), 1u);
    EXPECT_FALSE(mgr->setAnimStatus({3, 0, 0}));
    EXPECT_EQ(mgr->getCurPage(), 1u);
    EXPECT_FALSE(mgr->isDocHaveAnimation());
}

TEST_F(DisplayMgrTest, PlainPagePictures) {
    mgr->init(DocCovRslt::DOCRSLT_PLAIN, 4);
    QImage photo = solid(16, 8, QColor(10, 200, 30));
    ASSERT_TRUE(mgr->addDocPage(0, file("png", rsltFile(4, encode(photo, "PNG")))));
    ASSERT_TRUE(mgr->addDocPage(1, file("jpg", rsltFile(2, encode(photo, "JPG")))));
    ASSERT_TRUE(mgr->addDocPage(2, file("ppt", rsltFile(3, stream(10, 10, {})))));
    ASSERT_TRUE(mgr->addDocPage(3, file("bad", QByteArray(10, 'x'))));
    EXPECT_EQ(mgr->getImage({0, 0, 0}).size(), QSize(16, 8));
    EXPECT_EQ(mgr->getImage({0, 0, 0}).pixel(3, 3), photo.pixel(3, 3));
    EXPECT_EQ(mgr->getImage({1, 0, 0}).size(), QSize(16, 8));
    EXPECT_TRUE(mgr->getImage({2, 0, 0}).isNull());
    EXPECT_TRUE(mgr->getImage({3, 0, 0}).isNull());
    EXPECT_TRUE(log.has("IsEmfDealRsltFile, file too small!"));
    EXPECT_TRUE(mgr->getImage({4, 0, 0}).isNull());
    EXPECT_EQ(mgr->getImage().size(), QSize(16, 8));
}

namespace {

// A PNG that declares the given size and holds no pixels.
QByteArray pngDeclaring(uint32_t w, uint32_t h) {
    auto be = [](QByteArray& out, uint32_t v) {
        for (int i = 3; i >= 0; --i)
            out.append(char(v >> (8 * i)));
    };
    auto chunk = [&](QByteArray& out, const QByteArray& typeAndData) {
        uint32_t crc = 0xFFFFFFFFu;
        for (char c : typeAndData) {
            crc ^= uchar(c);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        be(out, uint32_t(typeAndData.size() - 4));
        out.append(typeAndData);
        be(out, ~crc);
    };
    QByteArray ihdr("IHDR");
    be(ihdr, w);
    be(ihdr, h);
    ihdr.append("\x08\x06\x00\x00\x00", 5);
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    chunk(out, ihdr);
    chunk(out, QByteArray("IDAT\x78\x9c", 6));
    chunk(out, QByteArray("IEND"));
    return out;
}

}  // namespace

TEST_F(DisplayMgrTest, PicturesDeclaringHugeSizesAreNotDecoded) {
    mgr->init(DocCovRslt::DOCRSLT_PLAIN, 2);
    ASSERT_TRUE(mgr->addDocPage(0, file("huge", rsltFile(4, pngDeclaring(16000, 16000)))));
    ASSERT_TRUE(mgr->addDocPage(1, file("wide", rsltFile(4, pngDeclaring(100000, 1)))));
    EXPECT_TRUE(mgr->getImage({0, 0, 0}).isNull());
    EXPECT_TRUE(log.has("picture size refused! (16000x16000)"));
    EXPECT_TRUE(mgr->getImage({1, 0, 0}).isNull());
    EXPECT_TRUE(log.has("picture size refused! (100000x1)"));
}

TEST_F(DisplayMgrTest, PresentationStepsAndPages) {
    presentation(4);
    EXPECT_TRUE(mgr->isDocHaveAnimation());
    QSignalSpy updates(mgr, &PagelensMgr::s_PptAnimUpdate);
    QSignalSpy finished(mgr, &PagelensMgr::s_PptAnimFnished);
    ASSERT_TRUE(mgr->setCurPage(3));
    EXPECT_EQ(updates.size(), 1);
    EXPECT_EQ(mgr->player().curPageNo(), 3);
    EXPECT_FALSE(mgr->player().isPlaying());
    // From page 3 at its start, back to page 2 in its end state, which then plays out.
    ASSERT_TRUE(mgr->prevAction());
    EXPECT_TRUE(same(mgr->getAnimStatus(), {2, 0xFFFFFFFFu, 0xFFFFFFFFu}));
    EXPECT_EQ(mgr->player().curPageNo(), 2);
    EXPECT_EQ(mgr->player().getStep(), 1u);
    EXPECT_TRUE(mgr->player().isPlaying());
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !finished.isEmpty(); }));
    EXPECT_EQ(mgr->getActionState(), 4u);
    // Within a page: step back without playing, then forward to the step's end and the next page.
    ASSERT_TRUE(mgr->prevAction());
    EXPECT_TRUE(same(mgr->getAnimStatus(), {2, 0, 0}));
    EXPECT_FALSE(mgr->player().isPlaying());
    ASSERT_TRUE(mgr->nextAction());
    EXPECT_TRUE(same(mgr->getAnimStatus(), {2, 1, 1}));
    EXPECT_TRUE(mgr->player().isPlaying());
    ASSERT_TRUE(mgr->nextAction());  // jumps to the end of the running step
    EXPECT_TRUE(same(mgr->getAnimStatus(), {2, 1, 100}));
    ASSERT_TRUE(mgr->nextAction());
    EXPECT_TRUE(same(mgr->getAnimStatus(), {3, 0, 1}));
    ASSERT_TRUE(mgr->setCurPage(0));
    EXPECT_FALSE(mgr->prevAction());
}

TEST_F(DisplayMgrTest, PresentationImages) {
    presentation(3);
    ASSERT_TRUE(mgr->setAnimStatus({2, 1, 100}));
    const QImage atEnd = mgr->getImage();
    ASSERT_FALSE(atEnd.isNull());
    EXPECT_EQ(atEnd.pixel(6, 6), qRgb(0, 255, 0));
    // With page 2 loaded, its frame is the player's, whatever the status asks.
    EXPECT_EQ(mgr->getImage({2, 0, 0}), atEnd);
    // Another page is drawn by a player of its own.
    const QImage other = mgr->getImage({1, 0, 0});
    ASSERT_FALSE(other.isNull());
    EXPECT_EQ(other.pixel(0, 0), qRgb(40, 0, 0));
    EXPECT_EQ(other.pixel(6, 6), qRgb(40, 0, 0));  // the shape has not arrived
    EXPECT_EQ(mgr->player().curPageNo(), 2);
    // A presentation page whose file holds a picture shows nothing.
    ASSERT_TRUE(mgr->addDocPage(0, file("pic", rsltFile(4, solidPng(4, 4, Qt::red)))));
    EXPECT_TRUE(mgr->setCurPage(0));
    EXPECT_TRUE(mgr->getImage().isNull());
}

TEST_F(DisplayMgrTest, AnimationTicksOnTheThreadThatDrivesTheManager) {
    presentation(2);
    QThread driver;
    driver.start();
    QObject context;
    context.moveToThread(&driver);
    auto onDriver = [&](const std::function<void()>& fn) {
        QMetaObject::invokeMethod(&context, fn, Qt::BlockingQueuedConnection);
    };
    std::atomic<int> ticks{0};
    std::atomic<QThread*> finishedOn{nullptr};
    QObject::connect(
        mgr, &PagelensMgr::s_PptAnimUpdate, mgr, [&] { ++ticks; }, Qt::DirectConnection);
    QObject::connect(
        mgr, &PagelensMgr::s_PptAnimFnished, mgr, [&] { finishedOn = QThread::currentThread(); },
        Qt::DirectConnection);
    onDriver([&] {
        mgr->setCurPage(0);
        mgr->nextAction();
    });
    // The test's thread runs no event loop meanwhile: the ticks come from the driving thread.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return finishedOn.load() != nullptr; }));
    EXPECT_EQ(finishedOn.load(), &driver);
    EXPECT_GE(ticks.load(), 2);
    onDriver([&] {
        mgr->destory();
        mgr = nullptr;
    });
    driver.quit();
    driver.wait();
}
