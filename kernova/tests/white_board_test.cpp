// White boards against the SDK stand-in: a board's life (create, pages, elements, query, close)
// goes to the SDK with terminal ids and every event comes back to the listener on the platform
// thread with member ids, element bytes whole; the per-board callback hears its board's events.
#include "MediaHarness.h"
#include "MeetingManager.h"
#include "Plenova/ConvertWhiteBoardCallback.h"
#include "kernova/MediaGetters.h"

using namespace kernova_test;

namespace {

using W = IWhiteBoardManager;

// Writes an id as "member:number", the form in which the expected events are spelled.
std::string tabText(const W::TabID& id) { return id.memberId + ":" + std::to_string(id.number); }

// Writes down the events these tests look at. The empty overrides are there because the interface
// asks for them, so an event that ends in one leaves no trace in the journal.
class BoardJournal : public IWhiteBoardListener {
public:
    void onCreate(const W::WhiteBoardDescribe& d, const std::string& op) override {
        // values[4] is read as the page count: the first test sets it to 2 and expects "pages 2".
        add("create " + tabText(d.wbId) + " " + d.name + " pages " + std::to_string(d.values[4]) + " by " +
            op);
    }
    void onImportPage(const W::TabID& id, const std::vector<W::PageData>& pages,
                      const std::string&) override {
        // Reads the second page without a check, so an import in these tests needs at least two
        // pages.
        add("import " + tabText(id) + " " + std::to_string(pages.size()) + " " + pages[1].name);
    }
    void onClose(const W::TabID& id, const std::string& op) override {
        add("close " + tabText(id) + " by " + op);
    }
    void onChangeName(const W::TabID&, const char* name, const std::string&) override {
        add(std::string("name ") + name);
    }
    void onChangeScale(const W::TabID&, int, const std::string&) override {}
    void onChangeRotate(const W::TabID&, int, const std::string&) override {}
    void onSetCurrentPage(const W::TabID&, int page, int, int, const std::string&) override {
        add("page " + std::to_string(page));
    }
    void onShowThumPage(const W::TabID&, bool, const std::string&) override {}
    void onAddElement(const W::TabID&, int page, const W::ElementData& e, const std::string& op) override {
        add("add " + std::to_string(page) + " " + tabText(e.id) + " " + std::to_string(e.text.size()) +
            " by " + op);
        // Element data may hold zero bytes, so the journal gets its length and the bytes are kept
        // here for an exact comparison. They are stored after the journal entry, so a test should
        // wait for a later event before reading them.
        m_bytes = e.text;
    }
    void onMoveElement(const W::TabID&, int, const std::vector<W::ElementPos>&, const std::string&) override {
    }
    void onModifyElement(const W::TabID&, int, const W::ElementData&, const std::string&) override {}
    void onDelElement(const W::TabID&, int, const std::vector<W::ElementID>& ids,
                      const std::string&) override {
        std::string text = "delete";
        for (const auto& id : ids)
            text += " " + tabText(id);
        add(text);
    }
    void onSetElementZPos(const W::TabID&, int, int, const std::string&) override {}
    void onSetHotspot(const W::TabID&, int, int, int, const std::string&) override {}
    void onSetMarkTerms(const W::TabID&, bool, const std::vector<std::string>&) override {}
    void onInitAllBoardList(const std::vector<W::WhiteBoardDescribe>&) override {}
    void onInitElementForPageIDs(const W::TabID&, const std::vector<W::PageData>&) override {}
    void onQueryPageElementByIDs(const W::TabID&, int page, const std::vector<W::ElementData>& es) override {
        add("found " + std::to_string(page) + " " + std::to_string(es.size()));
    }

    void add(const std::string& text) { m_journal.add(text); }
    EventJournal m_journal;
    std::string m_bytes;
};

// The callback for a single board receives the SDK's form of the id, with a terminal id in place
// of a member id. The texts use just the number, id2, which is the same on both sides.
struct BoardCallback : IWhiteBoardCallback {
    void onSetCurrentPage(Bridgeon::TabID tab, int page, int, int, short) override {
        journal.add("board page " + std::to_string(tab.id2) + " " + std::to_string(page));
    }
    void onClose(const Bridgeon::TabID& tab, short) override {
        journal.add("board close " + std::to_string(tab.id2));
    }
    EventJournal journal;
};

}  // namespace

class WhiteBoardTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        joinAs(1);
        getWhiteBoardManager().setListener(&listener);
        // Makes sure the listener is in place before a test creates its first board.
        drainPlatform();
    }
    BoardJournal listener;
};

TEST_F(WhiteBoardTest, ABoardsLifeReachesTheSdkAndItsEventsTheListener) {
    IWhiteBoardManager& boards = getWhiteBoardManager();
    W::TabID tab = boards.createTabID();
    EXPECT_EQ(tab.memberId, "a@z");
    W::WhiteBoardDescribe board;
    board.wbId = tab;
    board.name = "deck";
    board.values[4] = 2;
    board.terms = {"b@z", "c@z"};
    boards.createWhiteBoard(board);
    ASSERT_TRUE(listener.m_journal.waitFor("create " + tabText(tab) + " deck pages 2 by a@z"));
    // Creating a board marks the user as demonstrating and closing it takes the mark away again.
    // Both checks come after a wait, because the change is looked for once the event has come
    // back.
    EXPECT_TRUE(side.m_demonstrating);

    W::PageData first, second;
    second.page = 1;
    second.name = "p2.png";
    boards.importPage(tab, {first, second});
    W::ElementData line;
    line.id = boards.createElementID();
    // The explicit length of 4 keeps the two zero bytes. Built from the literal alone, the string
    // would end after "w".
    line.text = std::string("w\0\0c", 4);
    boards.addElement(tab, 1, line);
    EXPECT_EQ(call("WhiteBoardMgr::addElement"),
              QString::fromStdString("WhiteBoardMgr::addElement(5:" + std::to_string(tab.number) +
                                     ",1,5:" + std::to_string(line.id.number) + ",4 bytes)"));
    // Asks for one element that exists and one that was not added. Both ids must reach the SDK,
    // the second as 6:9, but one element is found, hence "found 1 1" in the journal.
    boards.queryPageElementByIDs(tab, 1, {line.id, {"b@z", 9}});
    EXPECT_NE(call("WhiteBoardMgr::queryPageElementByIDs").indexOf(QString(";6:9]")), -1);
    boards.deleteElement(tab, 1, {line.id});
    boards.close(tab);
    ASSERT_TRUE(listener.m_journal.waitFor("close " + tabText(tab) + " by a@z"));
    const std::string id = tabText(line.id);
    // Comparing the whole journal proves the order of the events and that none came twice.
    EXPECT_EQ(listener.m_journal.events(),
              (std::vector<std::string>{"create " + tabText(tab) + " deck pages 2 by a@z",
                                        "import " + tabText(tab) + " 2 p2.png", "add 1 " + id + " 4 by a@z",
                                        "found 1 1", "delete " + id, "close " + tabText(tab) + " by a@z"}));
    EXPECT_EQ(listener.m_bytes, std::string("w\0\0c", 4));
    EXPECT_FALSE(listener.m_journal.offPlatformSeen());
    EXPECT_FALSE(side.m_demonstrating);
}

TEST_F(WhiteBoardTest, ABoardsCallbackHearsItsBoardUntilItCloses) {
    IWhiteBoardManager& boards = getWhiteBoardManager();
    W::TabID tab = boards.createTabID();
    W::TabID other = boards.createTabID();
    auto callback = std::make_shared<BoardCallback>();
    // The key is in SDK terms: terminal 5, which is a@z, and the board's number.
    ConvertWhiteBoardCallback::instance().addBoardCallback({5, tab.number}, callback);
    // The other board comes first, so a callback that heard every board would record page 3. The
    // close ends the registration, and page 2 after it reaches the listener alone. Waiting for
    // that page shows that anything meant for the callback has had its turn.
    boards.setCurrentPage(other, 3, 0, 0);
    boards.setCurrentPage(tab, 1, 0, 0);
    boards.close(tab);
    boards.setCurrentPage(tab, 2, 0, 0);
    ASSERT_TRUE(listener.m_journal.waitFor("page 2"));
    EXPECT_EQ(callback->journal.events(),
              (std::vector<std::string>{"board page " + std::to_string(tab.number) + " 1",
                                        "board close " + std::to_string(tab.number)}));
    // No listener: the callback still hears its board.
    boards.setListener(nullptr);
    ConvertWhiteBoardCallback::instance().addBoardCallback({5, other.number}, callback);
    boards.setCurrentPage(other, 4, 0, 0);
    ASSERT_TRUE(callback->journal.waitFor("board page " + std::to_string(other.number) + " 4"));
    // The callback's entry for page 4 has arrived by now, so the removed listener would have had
    // its chance to record the page as well.
    EXPECT_FALSE(listener.m_journal.has("page 4"));
}

TEST_F(WhiteBoardTest, TheEndOfAMeetingSilencesTheBoardCallbacks) {
    IWhiteBoardManager& boards = getWhiteBoardManager();
    W::TabID tab = boards.createTabID();
    auto callback = std::make_shared<BoardCallback>();
    ConvertWhiteBoardCallback::instance().addBoardCallback({5, tab.number}, callback);
    boards.setCurrentPage(tab, 1, 0, 0);
    // The first page must have been delivered before the reset. Otherwise the reset could remove
    // the callback too early and the expected entry would be missing.
    ASSERT_TRUE(listener.m_journal.waitFor("page 1"));
    // The reset drops the callbacks of the boards but not the general listener, which still hears
    // page 2 and so serves as the marker to wait for.
    UniversalPlatform::instance().executeTask([] { MeetingManager::instance().resetMeetingState(); });
    boards.setCurrentPage(tab, 2, 0, 0);
    ASSERT_TRUE(listener.m_journal.waitFor("page 2"));
    EXPECT_EQ(callback->journal.events(),
              (std::vector<std::string>{"board page " + std::to_string(tab.number) + " 1"}));
}
