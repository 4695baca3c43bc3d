// Document demonstrations against the SDK stand-in: a local document or a web address converts
// into pages and becomes a board with those pages imported; page pictures are fetched once through
// the file transfer and then read from the cache; announced boards become demonstrations whose
// events reach their listener; only one creation runs at a time and a cancel ends it with 22.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

#include <QCryptographicHash>
#include <QFileInfo>

#include "DocumentDemo/DocDemoManager.h"
#include "MediaHarness.h"
#include "MeetingManager.h"
#include "Plenova/ConvertFileConvertCallback.h"
#include "Plenova/ConvertFileTransferProcess.h"
#include "Plenova/PresenterEvents.h"
#include "SlideBytes.h"
#include "Tasks/ZTask.h"
#include "Tasks/ZTaskManager.h"
#include "bridgeon/Bridgeon.h"
#include "kernova/DocDemoGetters.h"
#include "kernova/MediaGetters.h"
#include "plenova/FileSvrCover.h"
#include "plenova/WhiteBoardMgr.h"
#include "testing/HttpServer.h"

using namespace kernova_test;
using M = IDocDemoManager;

namespace {

// Gives the form used in the journals: member "a@z" and number 4 become "a@z:4".
std::string idText(const std::string& member, int number) { return member + ":" + std::to_string(number); }

// True once the task thread has run every task queued before this call.
bool drainTaskThread() {
    struct Marker : ZTask {
        explicit Marker(std::shared_ptr<std::atomic<bool>> ran) : ran(std::move(ran)) {}
        void run() override {
            *ran = true;
            finish();
        }
        // Shared with the caller because the wait may time out and return while the task is still
        // queued; the task then writes to a flag that still exists.
        std::shared_ptr<std::atomic<bool>> ran;
    };
    auto ran = std::make_shared<std::atomic<bool>>(false);
    ZTaskManager::instance().addTask(new Marker(ran));
    return vt::test::WaitUntil([&] { return ran->load(); });
}

// The manager's and one board's listener in one journal.
class DemoJournal : public IDocDemoManagerListener, public IDocDemoListener {
public:
    // May be called for a demonstration whose pages are not there yet, so just the id is written
    // down.
    void onNewDocDemo(const std::shared_ptr<IDocDemoHandler>& handler) override {
        const DocDemoID id = handler->getDocDemoID();
        journal.add("new " + idText(id.memberId, id.number));
    }
    void onClose(const std::string& member) override { journal.add("close by " + member); }
    void onImportPage(const M::Page& page, const std::string& member) override {
        journal.add("import " + std::to_string(page.number) + " " + page.file + " by " + member);
    }
    void onChangeName(const std::string& name, const std::string&) override { journal.add("name " + name); }
    void onChangeScale(M::ScaleType, const std::string&) override {}
    void onChangeRotate(M::RotationType, const std::string&) override {}
    void onSetCurrentPage(int page, const std::string& member) override {
        journal.add("page " + std::to_string(page) + " by " + member);
    }
    void onShowThumbnail(bool, const std::string&) override {}
    void onAddElement(int page, const M::LineElement& line, const std::string&) override {
        // std::to_string prints a float with six decimals, so a width of 2.5 is journalled as
        // "2.500000".
        journal.add("add " + std::to_string(page) + " " + idText(line.id.memberId, line.id.number) + " " +
                    std::to_string(line.points.size()) + " points width " + std::to_string(line.width));
    }
    void onDeleteElement(int page, const M::ElementID& id, const std::string&) override {
        journal.add("delete " + std::to_string(page) + " " + idText(id.memberId, id.number));
    }
    void onPageEvent(int, const std::string&) override {}
    void onSetHotspot(int, int, int, const std::string&) override {}
    void onScrollPage(short x, short y, const std::string&) override {
        journal.add("scroll " + std::to_string(x) + " " + std::to_string(y));
    }
    EventJournal journal;
};

class CreateResult : public M::OnCreateDocDemoResult {
public:
    void onProgress(const M::StageInfo& stage) override {
        journal.add("progress " + std::to_string(stage.stage));
    }
    void onSuccess(const std::shared_ptr<IDocDemoHandler>& handler) override {
        {
            // The handler is stored before "success" is journalled. A test that has waited for
            // that entry can therefore call handler() at once and get the demonstration.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_handler = handler;
        }
        journal.add("success");
    }
    void onFailure(int code, const std::string& text) override {
        journal.add("failure " + std::to_string(code) + " " + text);
    }
    std::shared_ptr<IDocDemoHandler> handler() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_handler;
    }
    // The last report but progress.
    std::string outcome() {
        // Walks a copy of the journal from its end and skips progress entries. The result is empty
        // as long as nothing but progress has arrived, so a test can poll until it is not.
        for (auto events = journal.events(); !events.empty(); events.pop_back())
            if (events.back().rfind("progress", 0) != 0)
                return events.back();
        return std::string();
    }
    EventJournal journal;

private:
    std::mutex m_mutex;
    std::shared_ptr<IDocDemoHandler> m_handler;
};

class ImageResult : public IDocDemoHandler::OnGetPageImageResult {
public:
    void onSuccess(const ZImage& image) override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // QByteArray copies the bytes, since the image is a reference handed over for the
            // length of the call. As in CreateResult, the data is in place before the journal
            // entry that tests wait for.
            m_data = QByteArray(image.getData(), image.getDataSize());
        }
        journal.add("image " + std::to_string(image.getDataSize()) + " bytes");
    }
    void onFailure(int code, const std::string& text) override {
        journal.add("image failure " + std::to_string(code) + " " + text);
    }
    void onProgress(int progress) override { journal.add("image progress " + std::to_string(progress)); }
    QByteArray data() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_data;
    }
    EventJournal journal;

private:
    std::mutex m_mutex;
    QByteArray m_data;
};

class DocDemoTest : public MediaTest {
protected:
    // Set in the constructor because SetUp() runs after it and must find the choice already made.
    DocDemoTest() { m_login = true; }
    void TearDown() override {
        // The manager outlives the fixture, whose listener is destroyed soon after TearDown. It is
        // taken out first, so nothing that happens while the base class shuts down can call it.
        getDocDemoManager().setListener(nullptr);
        MediaTest::TearDown();
    }
    std::string document(const std::string& name) {
        const std::string path = env.path(name).string();
        // The temporary stream is closed at the end of the statement, so the file is complete on
        // disk when the path is returned.
        std::ofstream(path) << "the document " << name;
        return path;
    }
    // Mirrors the cache's naming: the hex MD5 of the page's file name or of the web address, in
    // the folder of user u1. If the naming changes in the core, this has to change with it, or the
    // tests will look for files in the wrong place.
    std::string cachePath(const std::string& name) const {
        const QByteArray digest =
            QCryptographicHash::hash(QByteArray::fromStdString(name), QCryptographicHash::Md5);
        return (env.path("cache") / "u1" / digest.toHex().toStdString()).string();
    }
    // Waits for the exact count. If the calls overshoot it between two polls the wait fails, which
    // also catches a call made too often.
    static bool waitCallCount(const char* prefix, int count) {
        return vt::test::WaitUntil([&] { return callCount(prefix) == count; });
    }
    // A board announced by the SDK on this terminal's behalf (the own terminal is 5, "a@z").
    static Bridgeon::WhiteBoardDescribe announceBoard(int pages) {
        IWhiteBoard& boards = getWhiteBoardInterface();
        Bridgeon::WhiteBoardDescribe board;
        // The id is made by the SDK interface, so tests build the demonstration's id from
        // board.id.id2 instead of assuming a number.
        board.id = boards.createTabID();
        board.name = "deck";
        board.values[0] = 800;
        board.values[1] = 600;
        // This announces the number of pages but does not bring the pages themselves: getPage()
        // gives null until importPages has been called.
        board.values[4] = pages;
        boards.createWhiteBoard(board);
        return board;
    }
    static void importPages(const Bridgeon::TabID& tab, int count) {
        ZArray<Bridgeon::PageData> pages;
        // Indexes start at 0 and the names follow them, so a count of 3 imports p0.png, p1.png and
        // p2.png.
        for (int i = 0; i < count; ++i) {
            Bridgeon::PageData page;
            page.index = i;
            page.text = ZString(("p" + std::to_string(i) + ".png").c_str());
            pages.push_back(page);
        }
        getWhiteBoardInterface().importPage(tab, pages);
    }

    // Kept in the fixture so that they outlive the test body: calls that arrive after its last
    // statement, during TearDown, still find live objects.
    DemoJournal listener;
    CreateResult create;
};

}  // namespace

// Follows one document from conversion through board and page to the picture, and then the picture
// through its three cases: not cached, cached, and cached but deleted. The count of getFile calls
// tells which way a picture came, so it is checked after each step.
TEST_F(DocDemoTest, ALocalDocumentBecomesABoardOfItsPagesWhosePictureIsFetchedOnceThenCached) {
    joinAs(1);
    const std::string doc = document("report.docx");
    getDocDemoManager().setListener(&listener);
    getDocDemoManager().createDocDemo(doc, &create, "");
    ASSERT_TRUE(create.journal.waitFor("success"));
    // A local file starts with stage 1; stage 0 is reported for a web address, which has to be
    // downloaded first.
    EXPECT_EQ(create.journal.events(), (std::vector<std::string>{"progress 1", "success"}));
    EXPECT_TRUE(host.waitLog("create document demo ok"));
    std::shared_ptr<IDocDemoHandler> handler = create.handler();
    ASSERT_TRUE(handler);
    const DocDemoInfo info = handler->getDocDemoInfo();
    EXPECT_EQ(info.id.memberId, "a@z");
    EXPECT_EQ(info.name, "report");
    EXPECT_EQ(info.fileName, "report.docx");
    EXPECT_EQ(info.pageCount, 1);
    EXPECT_TRUE(call("FileSvrCover::convertFile")
                    .startsWith(QString::fromStdString("FileSvrCover::convertFile(" + doc)));
    EXPECT_EQ(callCount("WhiteBoardMgr::createWhiteBoard"), 1);
    EXPECT_TRUE(call("WhiteBoardMgr::importPage").endsWith(",1 pages)"));
    EXPECT_TRUE(side.m_demonstrating);

    // The pages come back from the board; its own announcement makes no second demonstration.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return handler->getPage(0) != nullptr; }));
    // Gives the board's own announcement time to arrive, as the next checks are about something
    // that must not happen: a second handler or a "new" event for a demonstration this client made
    // itself.
    settle();
    const std::string pageFile = handler->getPage(0)->file;
    EXPECT_EQ(QFileInfo(QString::fromStdString(pageFile)).fileName(), "report-1.dat") << pageFile;
    EXPECT_EQ(getDocDemoManager().getDocDemoHandlers(),
              std::vector<std::shared_ptr<IDocDemoHandler>>{handler});
    EXPECT_TRUE(listener.journal.events().empty());
    EXPECT_EQ(host.count(",handler is existing", 2), 1);
    handler->setListener(&listener);
    // The page was imported before this listener was set, so setListener has to replay it. The
    // journal is read without a wait, hence the replay must be finished when setListener returns.
    EXPECT_EQ(listener.journal.events(), std::vector<std::string>{"import 0 " + pageFile + " by a@z"});

    // The first request downloads the page into the cache.
    ImageResult first;
    handler->getPageImage(0, &first);
    const std::string cached = cachePath(pageFile);
    // the stand-in's page file: a head of 14 bytes before the page's picture
    const auto picture = [&] {
        // Reads the file size anew at each call, so it can be used while the file is still
        // missing. A missing file or one shorter than the 14 byte head gives 0; without that check
        // the unsigned subtraction would wrap around to a huge number.
        std::error_code error;
        const auto size = std::filesystem::file_size(cached, error);
        return "image " + std::to_string(error || size < 14 ? 0 : size - 14) + " bytes";
    };
    // Waits for the number of events instead of a text, because the expected size is known only
    // once the file is in the cache.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return first.journal.events().size() == 3; }));
    EXPECT_EQ(first.journal.events(),
              (std::vector<std::string>{"image progress 50", "image progress 100", picture()}));
    EXPECT_NE(picture(), "image 0 bytes");
    EXPECT_EQ(callCount("CFileTransfer::getFile"), 1);
    ASSERT_TRUE(std::filesystem::exists(cached));
    // A late event of that file reaches no finished request.
    ConvertFileTransferProcess::instance().onProgress(pageFile.c_str(), 10, false);
    ConvertFileTransferProcess::instance().onFailure(pageFile.c_str(), 7);

    // Later requests read the cached copy.
    const QByteArray png = slidebytes::solidPng(4, 4, Qt::red);
    // The cached file is replaced by one with another picture. Getting exactly these bytes back,
    // with the getFile count still at 1, proves that the second request read the cache and not the
    // SDK.
    vt::test::WriteFile(cached, slidebytes::rsltFile(4, png).toStdString());
    ImageResult second;
    handler->getCurrentPageImage(&second);
    ASSERT_TRUE(second.journal.waitFor("image " + std::to_string(png.size()) + " bytes"));
    EXPECT_EQ(second.data(), png);
    EXPECT_EQ(callCount("CFileTransfer::getFile"), 1);
    // Still three events: neither the late progress and failure sent above nor the second request
    // has reached the first result.
    EXPECT_EQ(first.journal.events().size(), 3u);

    // A cached copy that is gone is fetched again to the same place.
    std::filesystem::remove(cached);
    ImageResult third;
    handler->getPageImage(0, &third);
    // picture() is evaluated again in each poll, since the file is absent at first and its size
    // becomes known when the new download is complete.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return third.journal.has(picture()); }));
    EXPECT_EQ(callCount("CFileTransfer::getFile"), 2);
    EXPECT_TRUE(call("CFileTransfer::getFile").contains(QString::fromStdString(cached)));

    ImageResult unknown;
    handler->getPageImage(5, &unknown);
    // No wait here: an index outside the demonstration is refused inside the call itself, without
    // a transfer.
    EXPECT_EQ(unknown.journal.events(), std::vector<std::string>{"image failure 1 未知错误"});
    EXPECT_EQ(host.count("invalid index 5", 2), 1);
}

// A document converted again (the same name, another demonstration) gets pages of its own: its
// first picture is downloaded, not read from the cache the earlier conversion filled.
TEST_F(DocDemoTest, ASecondConversionOfADocumentNeverReadsTheFirstOnesCachedPages) {
    joinAs(1);
    const std::string doc = document("report.docx");
    std::string files[2];
    for (int round = 0; round < 2; ++round) {
        CreateResult made;
        getDocDemoManager().createDocDemo(doc, &made, "");
        ASSERT_TRUE(made.journal.waitFor("success"));
        std::shared_ptr<IDocDemoHandler> handler = made.handler();
        ASSERT_TRUE(handler);
        ASSERT_TRUE(vt::test::WaitUntil([&] { return handler->getPage(0) != nullptr; }));
        files[round] = handler->getPage(0)->file;
        ImageResult picture;
        handler->getPageImage(0, &picture);
        ASSERT_TRUE(vt::test::WaitUntil([&] { return picture.journal.events().size() == 3; }));
        // One more transfer per round. Had the second conversion reused the first one's page name,
        // its picture would have come from the cache and the count would have stayed at 1.
        EXPECT_EQ(callCount("CFileTransfer::getFile"), round + 1);
        getDocDemoManager().closeDocDemo(handler);
        settle();
    }
    // The cache is keyed by page name, so separate names are what keeps the two conversions apart.
    // Both cached files remain after their boards are closed.
    EXPECT_NE(files[0], files[1]);
    EXPECT_TRUE(std::filesystem::exists(cachePath(files[0])));
    EXPECT_TRUE(std::filesystem::exists(cachePath(files[1])));
}

TEST_F(DocDemoTest, ATransferFailureOfAPageIsReportedAsUnknownError) {
    joinAs(1);
    const Bridgeon::WhiteBoardDescribe board = announceBoard(1);
    importPages(board.id, 1);
    std::shared_ptr<IDocDemoHandler> handler;
    // The announcement and the pages come in through other threads, so both the handler and its
    // first page are awaited before a picture is requested.
    ASSERT_TRUE(vt::test::WaitUntil([&] {
        handler = getDocDemoManager().getDocDemoHandler({"a@z", board.id.id2});
        return handler && handler->getPage(0);
    }));
    // The SDK's code 7 is not passed on to the caller, who gets 1; the original number has to be
    // found in the log.
    PlenovaControl::instance().setAnswer("CFileTransfer::getFile", 7);
    ImageResult image;
    handler->getPageImage(0, &image);
    ASSERT_TRUE(image.journal.waitFor("image failure 1 未知错误"));
    EXPECT_TRUE(host.waitLog("errCode = 7"));
    // Without a result object the page is still fetched and cached.
    PlenovaControl::instance().setAnswer("CFileTransfer::getFile", 0);
    handler->getPageImage(0, nullptr);
    ASSERT_TRUE(vt::test::WaitUntil([&] { return std::filesystem::exists(cachePath("p0.png")); }));
}

TEST_F(DocDemoTest, AnAnnouncedBoardsPageTurnsLinesAndClosingReachItsListener) {
    joinAs(1);
    getDocDemoManager().setListener(&listener);
    const Bridgeon::WhiteBoardDescribe board = announceBoard(3);
    // The same board has two names here: the SDK knows it by terminal, as "5:" and the number,
    // while the client uses the member id, as "a@z:" and the number.
    const int number = board.id.id2;
    const std::string tab = "5:" + std::to_string(number);
    ASSERT_TRUE(listener.journal.waitFor("new " + idText("a@z", number)));
    std::shared_ptr<IDocDemoHandler> handler = getDocDemoManager().getDocDemoHandler({"a@z", number});
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->getDocDemoInfo().pageWidth, 800);
    EXPECT_EQ(handler->getPage(0), nullptr);
    // The number alone doesn't identify a demonstration: the same number under another member must
    // find nothing.
    EXPECT_EQ(getDocDemoManager().getDocDemoHandler({"b@z", number}), nullptr);
    handler->setListener(&listener);
    EXPECT_EQ(host.count("listener is invalid", 2), 0);

    importPages(board.id, 3);
    // Pages arrive in order, so the entry for index 2 means that all three are present and page 2
    // can be opened.
    ASSERT_TRUE(listener.journal.waitFor("import 2 p2.png by a@z"));
    handler->gotoPage(2);
    ASSERT_TRUE(listener.journal.waitFor("page 2 by a@z"));
    EXPECT_EQ(handler->getCurrentPage(), 2);
    handler->nextPage();  // the last page: nothing is sent
    handler->scrollPage(3, 5);
    ASSERT_TRUE(listener.journal.waitFor("scroll 3 5"));
    // Page turning and scrolling share one SDK call, and the last argument holds both scroll
    // positions: y in the upper 16 bits and x in the lower. For x = 3 and y = 5 that is 5 * 65536
    // + 3 = 327683.
    EXPECT_TRUE(PlenovaControl::instance().callTexts().contains(
        QString::fromStdString("WhiteBoardMgr::setCurrentPage(" + tab + ",2,2,327683)")));
    // The two calls are gotoPage(2) and scrollPage(3, 5). A third would mean that nextPage() on
    // the last page had been sent.
    EXPECT_EQ(callCount("WhiteBoardMgr::setCurrentPage"), 2);
    handler->gotoPage(2);  // already shown: no page event
    handler->prevPage();
    ASSERT_TRUE(listener.journal.waitFor("page 1 by a@z"));
    const std::vector<std::string> events = listener.journal.events();
    // prevPage() comes after the repeated gotoPage(2), so once its event is here a second "page 2"
    // entry would have been seen as well.
    EXPECT_EQ(std::count(events.begin(), events.end(), "page 2 by a@z"), 1);

    M::LineElement line;
    line.width = 2.5f;
    line.color = 0xFF0000u;
    line.points = {{1, 2}, {3, 4}};
    // The id is returned at once, whereas the listener hears of the line when it comes back from
    // the board. The number is chosen by the manager, so the test builds the expected entry from
    // it.
    const M::ElementID id = handler->addElement(1, line);
    EXPECT_EQ(id.memberId, "a@z");
    ASSERT_TRUE(listener.journal.waitFor("add 1 " + idText("a@z", id.number) + " 2 points width 2.500000"));
    const auto found = handler->getElement(1, M::ElementID{"a@z", id.number});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->color, 0xFF0000u);
    EXPECT_EQ(found->points, line.points);
    handler->deleteElement(1, id);
    ASSERT_TRUE(listener.journal.waitFor("delete 1 " + idText("a@z", id.number)));
    EXPECT_EQ(handler->getElement(1, id), nullptr);
    // The line must be gone from the page's own list as well as from the lookup by id.
    EXPECT_EQ(handler->getPage(1)->elements.size(), 0u);

    getDocDemoManager().closeDocDemo(handler);
    ASSERT_TRUE(listener.journal.waitFor("close by a@z"));
    settle();
    EXPECT_TRUE(getDocDemoManager().getDocDemoHandlers().empty());
    EXPECT_FALSE(side.m_demonstrating);
    // The client's reference stays usable after its board closed.
    EXPECT_EQ(handler->getDocDemoInfo().name, "deck");
}

TEST_F(DocDemoTest, ALeavingMemberClosesOnlyItsBoardsAndTheMeetingsEndRetiresTheRest) {
    joinAs(1);
    getDocDemoManager().setListener(&listener);
    const Bridgeon::WhiteBoardDescribe own = announceBoard(1);
    engine([] {
        // Terminal 6 is member "b@z", so this board appears as "b@z:40" beside the own one of
        // terminal 5.
        Plenova::WhiteBoardDescribe other;
        other.id = {6, 40};
        other.name = "theirs";
        emit getWhiteBoardMgrInstance()->s_create(other, 6);
    });
    ASSERT_TRUE(listener.journal.waitFor("new " + idText("b@z", 40)));
    ASSERT_TRUE(listener.journal.waitFor("new " + idText("a@z", own.id.id2)));
    // Runs on the platform thread, where the core handles meeting changes. The single close call
    // for tab 6:40 shows that the board of terminal 5 was left alone.
    UniversalPlatform::instance().executeTask([] { DocDemoManager::instance().onMemberLeft(6); });
    EXPECT_EQ(callCount("WhiteBoardMgr::close"), 1);
    EXPECT_EQ(call("WhiteBoardMgr::close").toStdString(), "WhiteBoardMgr::close(6:40)");
    // Its board's closing takes it out of the list.
    ASSERT_TRUE(vt::test::WaitUntil([] { return getDocDemoManager().getDocDemoHandlers().size() == 1; }));

    // A listener registered outside a meeting hears of no live demonstration; inside, of each.
    DemoJournal later;
    getDocDemoManager().setListener(&later);
    EXPECT_TRUE(later.journal.events().empty());
    // The same setListener call is made twice, with just this flag changed in between, so the flag
    // alone accounts for the replay of live demonstrations. The replay is made inside the call,
    // hence no wait.
    side.m_atMeeting = true;
    getDocDemoManager().setListener(&later);
    EXPECT_EQ(later.journal.events(), std::vector<std::string>{"new " + idText("a@z", own.id.id2)});

    UniversalPlatform::instance().executeTask([] { MeetingManager::instance().resetMeetingState(); });
    EXPECT_TRUE(getDocDemoManager().getDocDemoHandlers().empty());
}

TEST_F(DocDemoTest, OneCreationAtATimeAndACancelWhileWaitingForThePresenterRightEndsItWith22) {
    // Joining with 0 leaves the user without the presenter right, so the creation first applies
    // for it and stays waiting. That gives the test a moment in which a creation is under way but
    // no conversion has begun.
    joinAs(0);
    const std::string doc = document("plan.pptx");
    getDocDemoManager().createDocDemo(doc, &create, "");
    CreateResult second;
    getDocDemoManager().createDocDemo(doc, &second, "");
    EXPECT_EQ(second.journal.events(), std::vector<std::string>{"failure 21 任务正在运行"});
    getDocDemoManager().createDocDemo(doc, nullptr, "");
    // Two refusals are logged though just one was reported: the third call passed no result
    // object, and the log is its only trace.
    EXPECT_EQ(host.count("task is running", 2), 2);
    ASSERT_TRUE(waitCall("CMemberMgr::applyBecomeDemo"));
    EXPECT_TRUE(side.m_demonstrating);

    getDocDemoManager().cancelDocDemo();
    settle();
    // Cancelling at this point merely marks the creation. The failure is reported when the answer
    // to the application arrives, which actorChanged plays in the next step.
    EXPECT_TRUE(create.journal.events().empty());
    PresenterEvents::instance().actorChanged(0, 1);
    ASSERT_TRUE(create.journal.waitFor("failure 22 任务被取消"));
    settle();
    EXPECT_EQ(callCount("FileSvrCover::convertFile"), 0);
    EXPECT_FALSE(side.m_demonstrating);

    // The next creation starts afresh and goes through.
    CreateResult next;
    // Clears the recorded calls. Otherwise the waitCall below would be satisfied by the first
    // creation's application, and the right could be granted before the new one had asked for it.
    PlenovaControl::instance().reset();
    getDocDemoManager().createDocDemo(doc, &next, "Plan B.pptx");
    ASSERT_TRUE(waitCall("CMemberMgr::applyBecomeDemo"));
    PresenterEvents::instance().actorChanged(0, 1);
    ASSERT_TRUE(next.journal.waitFor("success"));
    // The given title replaces the name of the document: the file name keeps the extension and the
    // demonstration's name drops it.
    EXPECT_EQ(next.handler()->getDocDemoInfo().name, "Plan B");
    EXPECT_EQ(next.handler()->getDocDemoInfo().fileName, "Plan B.pptx");
    EXPECT_EQ(create.journal.events().size(), 1u);
}

TEST_F(DocDemoTest, ConversionFailuresCarryTheirCodes) {
    joinAs(1);
    struct Case {
        const char* name;
        std::string source;
        int answer;
        std::string outcome;
    };
    // The first case has answer 0, so its failure comes from the missing file and not from the
    // service. The others show how the service's codes are translated: 10 becomes 32, 1 becomes
    // 22, and an unlisted one such as 99 becomes 1.
    const Case cases[] = {
        {"missing file", env.path("missing.docx").string(), 0, "failure 19 传输失败"},
        {"service failure 10", document("a.docx"), 10, "failure 32 打开文件失败"},
        {"service failure 1", document("b.docx"), 1, "failure 22 任务被取消"},
        {"other failure", document("c.docx"), 99, "failure 1 未知错误"},
    };
    for (const Case& c : cases) {
        CreateResult result;
        PlenovaControl::instance().setAnswer("FileSvrCover::convertFile", c.answer);
        getDocDemoManager().createDocDemo(c.source, &result, "");
        ASSERT_TRUE(vt::test::WaitUntil([&] { return !result.outcome().empty(); })) << c.name;
        EXPECT_EQ(result.outcome(), c.outcome) << c.name;
        // A failed creation must also give up the demonstrating state, or the next case would
        // start with it still set. The pause leaves time for that, as it may follow the report.
        settle();
        EXPECT_FALSE(side.m_demonstrating) << c.name;
    }
}

TEST_F(DocDemoTest, AWebAddressIsDownloadedOnceAndThenConvertedFromTheCache) {
    // Counted on the web server's thread and read by the test, hence atomic.
    std::atomic<int> requests{0};
    vt::test::HttpServer server;
    server.server().Get("/files/report.pdf", [&](const httplib::Request&, httplib::Response& res) {
        requests++;
        res.set_content("pdf bytes", "application/pdf");
    });
    server.server().Get("/files/gone.pdf",
                        [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.Start();
    joinAs(1);
    const std::string url = server.base() + "/files/report.pdf";
    getDocDemoManager().createDocDemo(url, &create, "");
    ASSERT_TRUE(create.journal.waitFor("success"));
    EXPECT_EQ(create.journal.events(), (std::vector<std::string>{"progress 0", "progress 1", "success"}));
    EXPECT_EQ(requests.load(), 1);
    // An address has no title of its own here: without a name argument the demonstration gets this
    // fixed one, not "report.pdf".
    EXPECT_EQ(create.handler()->getDocDemoInfo().fileName, "文档演示");
    // The download is stored under the MD5 of the address, and the converter is given that local
    // path in place of the address.
    const std::string target = cachePath(url);
    EXPECT_TRUE(call("FileSvrCover::convertFile")
                    .startsWith(QString::fromStdString("FileSvrCover::convertFile(" + target)));

    // The same address again (its scheme in capitals is a web address too): from the cache.
    CreateResult again;
    const std::string upper = "HTTP" + url.substr(4);
    getDocDemoManager().createDocDemo(url, &again, "Report.pdf");
    ASSERT_TRUE(again.journal.waitFor("success"));
    EXPECT_EQ(requests.load(), 1);
    EXPECT_EQ(again.handler()->getDocDemoInfo().fileName, "Report.pdf");
    EXPECT_EQ(callCount("FileSvrCover::convertFile"), 2);

    CreateResult capitals;
    getDocDemoManager().createDocDemo(upper, &capitals, "");
    ASSERT_TRUE(capitals.journal.waitFor("success"));
    // The address in capitals is downloaded although it names the same document, because the cache
    // key is made from the address as it was written.
    EXPECT_EQ(requests.load(), 2);

    CreateResult gone;
    getDocDemoManager().createDocDemo(server.base() + "/files/gone.pdf", &gone, "");
    ASSERT_TRUE(gone.journal.waitFor("failure 19 传输失败"));
    // The count stays at 3: after the 404 there was nothing to convert, so the converter was not
    // called a fourth time.
    EXPECT_EQ(callCount("FileSvrCover::convertFile"), 3);
    server.Stop();
}

TEST_F(DocDemoTest, EventsOfAnEarlierConversionRunNeverReachTheNextRunsTask) {
    struct Raw : IFileConvertCallback {
        void coverStateChange(const IFileConvert::COVER_INFO& info) override {
            journal.add("state " + std::to_string(info.first));
        }
        void localFailure(int type) override { journal.add("local " + std::to_string(type)); }
        void coverFailure(int code) override { journal.add("failure " + std::to_string(code)); }
        void coverSuccess(const Bridgeon::DocConvertResponse&) override { journal.add("success"); }
        EventJournal journal;
    } raw;
    ConvertFileConvertCallback& converter = ConvertFileConvertCallback::instance();
    // beginRun() gives the number of the run, and the callback is bound to it. Events are compared
    // with the run in force when they are delivered, not when they were raised.
    converter.setCallback(&raw, converter.beginRun());
    // The platform thread is held, so the first run's event is still on its way when the next run
    // starts.
    std::promise<void> hold;
    // The posted task is copied, which a plain future would not allow; a shared_future can be. The
    // task holds up the platform thread until set_value() is called.
    std::shared_future<void> held = hold.get_future().share();
    UniversalPlatform::instance().postTask([held] { held.wait(); });
    converter.coverFailure(10);
    // The same object is registered again on purpose: the callback's address can't tell the two
    // runs apart, so just the run number can keep the old event out.
    converter.setCallback(&raw, converter.beginRun());
    converter.coverStateChange({1, 50});
    converter.coverFailure(11);
    hold.set_value();
    drainPlatform();
    // Three events were raised and two delivered. Failure 10 belonged to the first run and was
    // dropped when the platform thread came to it.
    EXPECT_EQ(raw.journal.events(), (std::vector<std::string>{"state 1", "failure 11"}));
    EXPECT_TRUE(host.waitLog("dropped"));
    // raw is local to this test and the converter is not, so the callback is removed before raw
    // goes out of scope.
    converter.setCallback(nullptr);
}

TEST_F(DocDemoTest, ACancelledConversionEndsAtOnceAndWhatItStillReportsFailsNoLaterCreation) {
    joinAs(1);
    // Keeps the conversion open after it was started, so the test decides when and how it ends.
    PlenovaControl::instance().setAnswer("FileSvrCover::pending", true);
    const std::string doc = document("slides.pptx");
    getDocDemoManager().createDocDemo(doc, &create, "");
    ASSERT_TRUE(waitCall("FileSvrCover::convertFile"));

    // The conversion's failure is on its way to the platform thread, held, when the user cancels.
    std::promise<void> hold;
    std::shared_future<void> held = hold.get_future().share();
    UniversalPlatform::instance().postTask([held] { held.wait(); });
    engine([] { emit getFileSvrCoverInstance()->s_coverfailed(10); });
    engine([] {});
    getDocDemoManager().cancelDocDemo();
    // Read without a wait while the platform thread is still held. The cancel must therefore
    // report from the calling thread; if it were queued to the platform thread the journal would
    // be empty here.
    EXPECT_EQ(create.journal.events(), std::vector<std::string>{"failure 22 任务被取消"});
    EXPECT_EQ(callCount("FileSvrCover::cancelConvert"), 1);
    EXPECT_FALSE(side.m_demonstrating);

    // A new creation is converting when the old failure arrives: it goes on.
    CreateResult next;
    getDocDemoManager().createDocDemo(doc, &next, "");
    // The new conversion has to be running before the old failure is let through, since that is
    // the case in which it could be taken for the new one's.
    ASSERT_TRUE(waitCallCount("FileSvrCover::convertFile", 2));
    hold.set_value();
    drainPlatform();
    settle();
    // The failure raised for the first conversion has been delivered by now and must have been
    // ignored: the new creation has heard nothing and is still demonstrating.
    EXPECT_TRUE(next.journal.events().empty());
    EXPECT_EQ(create.journal.events().size(), 1u);
    EXPECT_TRUE(side.m_demonstrating);
    getDocDemoManager().cancelDocDemo();
    EXPECT_EQ(next.journal.events(), std::vector<std::string>{"failure 22 任务被取消"});

    // Cancelling with nothing under way reports nothing; the next start clears the mark.
    getDocDemoManager().cancelDocDemo();
    PlenovaControl::instance().setAnswer("FileSvrCover::pending", false);
    CreateResult last;
    getDocDemoManager().createDocDemo(doc, &last, "");
    ASSERT_TRUE(last.journal.waitFor("success"));
    // One entry as before: the cancel made with nothing under way did not report to the previous
    // result again.
    EXPECT_EQ(next.journal.events().size(), 1u);
}

TEST_F(DocDemoTest, RequestsForAPageWhoseDownloadRunsAreAnsweredWithIt) {
    joinAs(1);
    const Bridgeon::WhiteBoardDescribe board = announceBoard(2);
    importPages(board.id, 2);
    std::shared_ptr<IDocDemoHandler> handler;
    ASSERT_TRUE(vt::test::WaitUntil([&] {
        handler = getDocDemoManager().getDocDemoHandler({"a@z", board.id.id2});
        return handler && handler->getPage(1);
    }));
    // Transfers stay paused from their start, so the first download is surely still running when
    // the second request for the same page is made.
    PlenovaControl::instance().setAnswer("CFileTransfer::startPaused", true);
    ImageResult first, second, other;
    handler->getPageImage(1, &first);
    ASSERT_TRUE(waitCall("CFileTransfer::getFile"));
    // Joins the download that is under way. The request for page 0 has no such download and starts
    // its own, which is why the next wait is for two calls and not three.
    handler->getPageImage(1, &second);
    handler->getPageImage(0, &other);
    ASSERT_TRUE(waitCallCount("CFileTransfer::getFile", 2));
    // Transfers are resumed by the page's file name. An image of 0 bytes counts as a success here;
    // what matters is which requests are answered and by how many transfers.
    getFileTransferManager().setFileTranPause("p1.png", false);
    getFileTransferManager().setFileTranPause("p0.png", false);
    ASSERT_TRUE(first.journal.waitFor("image 0 bytes"));
    ASSERT_TRUE(second.journal.waitFor("image 0 bytes"));
    ASSERT_TRUE(other.journal.waitFor("image 0 bytes"));
    EXPECT_EQ(second.journal.events(), first.journal.events());
    EXPECT_EQ(callCount("CFileTransfer::getFile"), 2);
    // The page's download is over: the next request reads the cache.
    ImageResult later;
    handler->getPageImage(1, &later);
    ASSERT_TRUE(later.journal.waitFor("image 0 bytes"));
    // Had the finished download still been regarded as running, this request would have waited for
    // it forever; had the cache been missed, the count would be 3.
    EXPECT_EQ(callCount("CFileTransfer::getFile"), 2);
}

TEST_F(DocDemoTest, EveryBoardOfTheMeetingsFirstListBecomesADemonstration) {
    joinAs(1);
    getDocDemoManager().setListener(&listener);
    engine([] {
        Plenova::WhiteBoardDescribe first, second;
        first.id = {6, 3};
        second.id = {7, 4};
        // The list sent at the start comes through a signal of its own, apart from s_create, and
        // must lead to the same events. Terminals 6 and 7 are b@z and c@z, and the boards are
        // announced in the list's order.
        emit getWhiteBoardMgrInstance()->s_initAllBoardList({first, second});
    });
    ASSERT_TRUE(listener.journal.waitFor("new " + idText("c@z", 4)));
    EXPECT_EQ(listener.journal.events(),
              (std::vector<std::string>{"new " + idText("b@z", 3), "new " + idText("c@z", 4)}));
    EXPECT_EQ(getDocDemoManager().getDocDemoHandlers().size(), 2u);
}

TEST_F(DocDemoTest, LoggingOutEndsACreationWhoseConversionRuns) {
    joinAs(1);
    PlenovaControl::instance().setAnswer("FileSvrCover::pending", true);
    getDocDemoManager().createDocDemo(document("notes.docx"), &create, "");
    ASSERT_TRUE(waitCall("FileSvrCover::convertFile"));
    getUniversalPlatform().logout();
    // Checked right after logout() returned: the creation has to be ended by then, not at some
    // later point on another thread.
    EXPECT_EQ(create.journal.events(), std::vector<std::string>{"failure 22 任务被取消"});
    EXPECT_FALSE(side.m_demonstrating);

    // The next session may create again.
    getUniversalPlatform().login(kAccount, "User One", "secret-token-77");
    PlenovaControl::instance().setAnswer("FileSvrCover::pending", false);
    CreateResult next;
    getDocDemoManager().createDocDemo(document("notes.docx"), &next, "");
    ASSERT_TRUE(next.journal.waitFor("success"));
}

TEST_F(DocDemoTest, LoggingOutCancelsAPageDownloadAndEndsItsRequestsWith22AtOnce) {
    joinAs(1);
    const Bridgeon::WhiteBoardDescribe board = announceBoard(2);
    importPages(board.id, 2);
    std::shared_ptr<IDocDemoHandler> handler;
    ASSERT_TRUE(vt::test::WaitUntil([&] {
        handler = getDocDemoManager().getDocDemoHandler({"a@z", board.id.id2});
        return handler && handler->getPage(1);
    }));
    PlenovaControl::instance().setAnswer("CFileTransfer::startPaused", true);
    ImageResult first, second;
    handler->getPageImage(1, &first);
    ASSERT_TRUE(waitCall("CFileTransfer::getFile"));
    handler->getPageImage(1, &second);
    // the second request has run and waits for the first one's download
    ASSERT_TRUE(drainTaskThread());
    EXPECT_EQ(callCount("CFileTransfer::getFile"), 1);
    getUniversalPlatform().logout();
    // no wait: the logout has ended both
    EXPECT_EQ(first.journal.events(), std::vector<std::string>{"image failure 22 任务被取消"});
    // The request that merely waited for the download gets the same single failure as the one that
    // started it.
    EXPECT_EQ(second.journal.events(), first.journal.events());
    // The transfer itself has to be cancelled in the SDK too, by the page's file name, or it would
    // go on paused after its requests have ended.
    EXPECT_TRUE(waitCall("CFileTransfer::cancelFile(p1.png)"));
}

// A page request still queued behind another task when the user logs out starts no transfer once it
// runs: it ends with 22 as the running ones did.
TEST_F(DocDemoTest, APageRequestStillQueuedAtLogoutEndsWith22WithoutATransfer) {
    joinAs(1);
    const Bridgeon::WhiteBoardDescribe board = announceBoard(2);
    importPages(board.id, 2);
    std::shared_ptr<IDocDemoHandler> handler;
    ASSERT_TRUE(vt::test::WaitUntil([&] {
        handler = getDocDemoManager().getDocDemoHandler({"a@z", board.id.id2});
        return handler && handler->getPage(1);
    }));
    // Occupies the task thread until it is released. state is 0 before it runs, 1 while it holds
    // the thread, and 2 to let it go; it is shared so that the task can read it whatever becomes
    // of the test's variables.
    struct Blocker : ZTask {
        explicit Blocker(std::shared_ptr<std::atomic<int>> state) : state(std::move(state)) {}
        void run() override {
            *state = 1;
            while (*state == 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            finish();
        }
        std::shared_ptr<std::atomic<int>> state;
    };
    auto blocked = std::make_shared<std::atomic<int>>(0);
    // Lets the blocker go on every way out of the test. If an ASSERT returned early without it,
    // the task thread would loop for good and hold up whatever is queued after it.
    struct Release {
        std::shared_ptr<std::atomic<int>> state;
        ~Release() { *state = 2; }
    } release{blocked};
    ZTaskManager::instance().addTask(new Blocker(blocked));
    // Waits until the blocker really runs, so that the page request added next is certain to stay
    // behind it in the queue.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return blocked->load() == 1; }));
    ImageResult queued;
    handler->getPageImage(1, &queued);
    getUniversalPlatform().logout();
    *blocked = 2;
    ASSERT_TRUE(queued.journal.waitFor("image failure 22 任务被取消"));
    // Makes sure the request has been through the task thread before the last two checks, which
    // are about a second report and a transfer that must not exist.
    ASSERT_TRUE(drainTaskThread());
    EXPECT_EQ(queued.journal.events(), std::vector<std::string>{"image failure 22 任务被取消"});
    EXPECT_EQ(callCount("CFileTransfer::getFile"), 0);
}

TEST_F(DocDemoTest, AnotherUsersConversionNeitherMakesABoardNorFailsAWaitingCreation) {
    joinAs(1);
    const std::string doc = document("deck.pptx");
    getDocDemoManager().createDocDemo(doc, &create, "");
    ASSERT_TRUE(create.journal.waitFor("success"));
    settle();
    EXPECT_EQ(callCount("WhiteBoardMgr::createWhiteBoard"), 1);

    // Converted through the conversion manager: no board of ours.
    getFileConvertManager().convertFile(doc.c_str(), {});
    // The earlier creation accounts for the first of the two conversions, so the count has to
    // reach 2 before the boards are looked at.
    ASSERT_TRUE(waitCallCount("FileSvrCover::convertFile", 2));
    settle();
    settle();
    EXPECT_EQ(callCount("WhiteBoardMgr::createWhiteBoard"), 1);
    EXPECT_EQ(getDocDemoManager().getDocDemoHandlers().size(), 1u);

    // A creation waiting for the presenter right hears nothing of another conversion's failure.
    joinAs(0);
    CreateResult waiting;
    // Clears the recorded calls, so the waits below are met by the new application and the new
    // conversion and not by those of the first half.
    PlenovaControl::instance().reset();
    getDocDemoManager().createDocDemo(doc, &waiting, "");
    ASSERT_TRUE(waitCall("CMemberMgr::applyBecomeDemo"));
    // The source does not exist, so this conversion fails while the creation is still waiting for
    // the right. Its failure must not end that creation, which is then granted the right and
    // succeeds.
    getFileConvertManager().convertFile(env.path("missing.pptx").string().c_str(), {});
    ASSERT_TRUE(waitCall("FileSvrCover::convertFile"));
    settle();
    settle();
    EXPECT_TRUE(waiting.journal.events().empty());
    PresenterEvents::instance().actorChanged(0, 1);
    ASSERT_TRUE(waiting.journal.waitFor("success"));
}
