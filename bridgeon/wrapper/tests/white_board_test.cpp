// White boards, their pages and drawing elements.
#include "Harness.h"

using namespace bridgeon_test;

namespace {

std::string Bytes(const ZString& data) {
    std::string out;
    for (int i = 0; i < data.size(); ++i)
        out += std::to_string(int(data.data()[i])) + (i + 1 < data.size() ? "." : "");
    return "[" + out + "]";
}

std::string TabText(const Bridgeon::TabID& tab) {
    return std::to_string(tab.id1) + ":" + std::to_string(tab.id2);
}

std::string ElementText(const Bridgeon::ElementData& e) {
    return std::to_string(e.id.id1) + ":" + std::to_string(e.id.id2) + Bytes(e.data);
}

class BoardJournal : public IWhiteBoardCallback {
public:
    void onCreate(const Bridgeon::WhiteBoardDescribe& b, short id) override {
        m_journal.Add("create " + TabText(b.id) + " " + Std(b.name) + " " + std::to_string(b.values[2]) +
                      std::to_string(b.b2) + " terms " + std::to_string(b.terms.size()) + " by " +
                      std::to_string(id));
    }
    void onImportPage(const Bridgeon::TabID& tab, const ZArray<Bridgeon::PageData>& pages, short) override {
        std::string text = "import " + TabText(tab);
        for (int i = 0; i < pages.size(); ++i) {
            text += " " + std::to_string(pages[i].index) + ":" + Std(pages[i].text);
            for (int j = 0; j < pages[i].elements.size(); ++j)
                text += " " + ElementText(pages[i].elements[j]);
        }
        m_journal.Add(text);
    }
    void onClose(const Bridgeon::TabID& tab, short) override { m_journal.Add("close " + TabText(tab)); }
    void onChangeName(const Bridgeon::TabID& tab, const ZString& name, short) override {
        m_journal.Add("name " + TabText(tab) + " " + Std(name));
    }
    void onSetCurrentPage(Bridgeon::TabID tab, int page, int a, int b, short) override {
        m_journal.Add("page " + TabText(tab) + " " + std::to_string(page) + "," + std::to_string(a) + "," +
                      std::to_string(b));
    }
    void onAddElement(const Bridgeon::TabID&, int page, const Bridgeon::ElementData& e, short) override {
        m_journal.Add("add " + std::to_string(page) + " " + ElementText(e));
    }
    void onModifyElement(const Bridgeon::TabID&, int page, const Bridgeon::ElementData& e, short) override {
        m_journal.Add("modify " + std::to_string(page) + " " + ElementText(e));
    }
    void onMoveElement(const Bridgeon::TabID&, int, const ZArray<Bridgeon::ElementPos>& p, short) override {
        m_journal.Add("move " + std::to_string(p[0].id.id2) + " to " + std::to_string(p[0].x) + "," +
                      std::to_string(p[0].y));
    }
    void onDelElement(const Bridgeon::TabID&, int, const ZArray<Bridgeon::ElementID>& ids, short) override {
        m_journal.Add("delete " + std::to_string(ids.size()));
    }
    void onSetElementZPos(Bridgeon::TabID, int, Bridgeon::WB_ELEMENT_ZPOS zpos, short) override {
        m_journal.Add("zpos " + std::to_string(zpos));
    }
    void onSetMarkTerms(const Bridgeon::TabID&, bool, const ZArray<short>&) override {
        m_journal.Add("unexpected");
    }
    void onInitAllBoardList(const ZArray<Bridgeon::WhiteBoardDescribe>& boards) override {
        std::string text = "boards";
        for (int i = 0; i < boards.size(); ++i)
            text += " " + Std(boards[i].name);
        m_journal.Add(text);
    }
    void onQueryPageElementByIDs(Bridgeon::TabID, int page, const ZArray<Bridgeon::ElementData>& e) override {
        std::string text = "query " + std::to_string(page);
        for (int i = 0; i < e.size(); ++i)
            text += " " + ElementText(e[i]);
        m_journal.Add(text);
    }

    Journal m_journal;
};

class WhiteBoardTest : public WrapperFixture {
protected:
    void SetUp() override {
        WrapperFixture::SetUp();
        getWhiteBoardInterface().setCallback(&m_callback);
        Engine([] { getMemberInstance()->setMyself(Plenova::Contact(), 3); });
    }
    void TearDown() override {
        getWhiteBoardInterface().setCallback(nullptr);
        WrapperFixture::TearDown();
    }
    static Bridgeon::ElementData Element(Bridgeon::ElementID id, const std::string& bytes) {
        Bridgeon::ElementData e;
        e.id = id;
        e.values[0] = 1;
        e.data = ZString(bytes.data(), int(bytes.size()));
        return e;
    }

    BoardJournal m_callback;
};

}  // namespace

TEST_F(WhiteBoardTest, BoardsAreCreatedFilledTurnedRenamedAndClosed) {
    IWhiteBoard& wb = getWhiteBoardInterface();
    const Bridgeon::TabID tab = wb.createTabID();
    EXPECT_EQ(TabText(tab), "3:1");
    EXPECT_EQ(TabText(wb.createTabID()), "3:2");

    Bridgeon::WhiteBoardDescribe board;
    board.id = tab;
    board.name = ZString("课件");
    board.terms.push_back(5);
    wb.createWhiteBoard(board);

    ZArray<Bridgeon::PageData> pages;
    Bridgeon::PageData page;
    page.text = ZString("第1页");
    page.elements.push_back(Element({3, 9}, std::string("\0\1\0", 3)));
    pages.push_back(page);
    page.index = 1;
    page.text = ZString("p2");
    page.elements.clear();
    pages.push_back(page);
    wb.importPage(tab, pages);
    wb.setCurrentPage(tab, 1, 1, 0);
    wb.changeName(tab, "新名字");
    wb.close(tab);
    ASSERT_TRUE(m_callback.m_journal.WaitFor("close 3:1"));
    EXPECT_EQ(
        m_callback.m_journal.Events(),
        (std::vector<std::string>{"create 3:1 课件 11 terms 1 by 3", "import 3:1 0:第1页 3:9[0.1.0] 1:p2",
                                  "page 3:1 1,1,0", "name 3:1 新名字", "close 3:1"}));
    EXPECT_EQ(PlenovaControl::instance().findCall("WhiteBoardMgr::changeName"),
              QString::fromUtf8("WhiteBoardMgr::changeName(3:1,新名字)"));
    EXPECT_EQ(PlenovaControl::instance().findCall("SyncMgr::createTabID"), "SyncMgr::createTabID()");
}

TEST_F(WhiteBoardTest, ElementsKeepEveryByteThroughAddModifyAndQuery) {
    IWhiteBoard& wb = getWhiteBoardInterface();
    const Bridgeon::TabID tab{3, 1};
    const Bridgeon::ElementID first = wb.createElementID();
    const Bridgeon::ElementID second = wb.createElementID();
    EXPECT_EQ(first.id1, 3);
    EXPECT_EQ(second.id2, first.id2 + 1);

    wb.addElement(tab, 0, Element(first, std::string("a\0b", 3)));
    wb.addElement(tab, 0, Element(second, ""));
    wb.modifyElement(tab, 0, Element(first, std::string("\0\0", 2)));
    ZArray<Bridgeon::ElementPos> moves;
    moves.push_back({second, 40, 50});
    wb.moveElement(tab, 0, moves);
    ZArray<Bridgeon::ElementID> ids;
    ids.push_back(first);
    ids.push_back(second);
    wb.queryPageElementByIDs(tab, 0, ids);
    ASSERT_TRUE(m_callback.m_journal.WaitFor("query 0 3:1[0.0] 3:2[]"));
    EXPECT_EQ(m_callback.m_journal.Events(),
              (std::vector<std::string>{"add 0 3:1[97.0.98]", "add 0 3:2[]", "modify 0 3:1[0.0]",
                                        "move 2 to 40,50", "query 0 3:1[0.0] 3:2[]"}));

    wb.deleteElement(tab, 0, ZArray<Bridgeon::ElementID>());
    EXPECT_EQ(PlenovaControl::instance().findCall("WhiteBoardMgr::deleteElement"),
              "WhiteBoardMgr::deleteElement(3:1,0,[])");
    wb.deleteElement(tab, 0, ids);
    wb.queryPageElementByIDs(tab, 0, ids);
    ASSERT_TRUE(m_callback.m_journal.WaitFor("query 0"));
}

TEST_F(WhiteBoardTest, BoardListsArriveInOrderAndMarkTermsAreNeverAnnounced) {
    WhiteBoardMgr* mgr = getWhiteBoardMgrInstance();
    Engine([mgr] {
        Plenova::WhiteBoardDescribeSeq boards(3);
        boards[0].name = "a";
        boards[1].name = "b";
        boards[2].name = "c";
        emit mgr->s_initAllBoardList(boards);
        emit mgr->s_setMarkTerms({3, 1}, true, {5});
        emit mgr->s_setElementZPos({3, 1}, 0, Plenova::WB_ZPOS_BOTTOM, 3);
    });
    ASSERT_TRUE(m_callback.m_journal.WaitFor("zpos 1"));
    EXPECT_EQ(m_callback.m_journal.Events(), (std::vector<std::string>{"boards a b c", "zpos 1"}));

    PlenovaControl::instance().reset();
    ZArray<short> terms;
    terms.push_back(5);
    terms.push_back(7);
    getWhiteBoardInterface().setMarkTerms({3, 1}, true, terms);
    Engine([&] { getWhiteBoardInterface().setMarkTerms({3, 1}, false, ZArray<short>()); });
    EXPECT_EQ(PlenovaControl::instance().callTexts(), (QStringList{"WhiteBoardMgr::setMarkTerms(3:1,1,[5;7])",
                                                                   "WhiteBoardMgr::setMarkTerms(3:1,0,[])"}));
}
