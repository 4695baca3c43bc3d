// The broadcast manager's lucky draw: configuration, the two lists page by page, and draws.
#include <gtest/gtest.h>

#include <set>

#include <QSignalSpy>

#include "plenova/MeetingScript.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/EventLoop.h"

namespace {

// Draws, list changes and configuration changes are requested on the broadcast manager and
// answered by signals, so the tests build spies first and then pump until the expected number of
// answers is in. There are two member lists, numbered 1 and 2, and the configuration's listFlags
// chooses among them, with 3 standing for both. This helper fills the lists with people whose
// names end in their index, so that a page or a winner can be traced to its place and list. The
// last two tests use the meeting script instead: one parses single lines, the other logs in with
// the demo script and draws from what it provides.
Plenova::LuckyDrawMembers luckyTestMembers(int count, const char* prefix) {
    Plenova::LuckyDrawMembers out;
    for (int i = 0; i < count; ++i)
        out.push_back({std::string(prefix) + std::to_string(i), "1390000" + std::to_string(1000 + i), 0});
    return out;
}

// Each test starts with both lists empty and with their size notices already delivered. The
// ASSERTs in SetUp are fatal, so a failed start skips the test body, while TearDown still runs.
class PlenovaLuckyDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlenovaControl::instance().reset();
        ASSERT_EQ(getPlenova()->init(Plenova::SDKInitDat(), nullptr), PLENOVA_OK);
        m_bc = getBroadCastInstance();
        QSignalSpy emptied(m_bc, &CBroadCast::s_luckyDrawMembersNumChanged);
        m_bc->setLuckyDrawMembers(1, {});
        m_bc->setLuckyDrawMembers(2, {});
        // Setting a list announces its size even when the list is empty, so two calls give two
        // notices. Left undelivered, they would be counted by a test's own spy and end its wait
        // for two notices too early.
        ASSERT_TRUE(vt::test::PumpUntil([&] { return emptied.size() == 2; }));
    }
    void TearDown() override {
        getPlenova()->uninit();
        PlenovaControl::instance().reset();
    }
    CBroadCast* m_bc = nullptr;
};

TEST_F(PlenovaLuckyDrawTest, ConfigurationIsStoredAndReportedBack) {
    QSignalSpy rsp(m_bc, &CBroadCast::s_setLuckyDrawCfgRsp);
    QSignalSpy changed(m_bc, &CBroadCast::s_luckyDrawCfgChanged);
    Plenova::LuckyDrawCfg cfg;
    cfg.listFlags = 3;
    cfg.cdTime = 1700000000;
    cfg.autoDraw = true;
    cfg.prizeName = "Tea cup";
    cfg.prizeCount = 2;
    m_bc->setLuckyDrawCfg(cfg);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return changed.size() == 1; }));
    // Read without a wait of its own, so the response has to arrive no later than the change
    // notice.
    EXPECT_EQ(rsp.at(0).at(0).value<PLENOVA_ERR_DEF>(), PLENOVA_OK);
    EXPECT_EQ(PlenovaControl::instance().findCall("CBroadCast::setLuckyDrawCfg"),
              "CBroadCast::setLuckyDrawCfg(3,1700000000,1,Tea cup,2)");
    // The stored configuration is reported through the same signal as a change, so asking for it
    // raises the count to 2.
    m_bc->getLuckyDrawCfg();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return changed.size() == 2; }));
    const auto back = changed.at(1).at(0).value<Plenova::LuckyDrawCfg>();
    EXPECT_EQ(back.prizeName, "Tea cup");
    EXPECT_EQ(back.cdTime, 1700000000u);
    EXPECT_TRUE(back.autoDraw);

    PlenovaControl::instance().setAnswer("CBroadCast::setLuckyDrawCfg", int(PLENOVA_ERR_REFUSED));
    cfg.prizeName = "refused";
    m_bc->setLuckyDrawCfg(cfg);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return rsp.size() == 2; }));
    EXPECT_EQ(rsp.at(1).at(0).value<PLENOVA_ERR_DEF>(), PLENOVA_ERR_REFUSED);
    EXPECT_EQ(changed.size(), 2);
}

TEST_F(PlenovaLuckyDrawTest, ListsAnswerInPagesAndAnnounceTheirSizes) {
    QSignalSpy sizes(m_bc, &CBroadCast::s_luckyDrawMembersNumChanged);
    QSignalSpy pages(m_bc, &CBroadCast::s_getLuckyDrawMembersRslt);
    // The list number comes second here but first in setLuckyDrawMembers. List 1 was emptied in
    // SetUp, so adding 5 gives exactly 5.
    m_bc->addLuckyDrawMembers(luckyTestMembers(5, "local"), 1);
    m_bc->setLuckyDrawMembers(2, luckyTestMembers(2500, "live"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sizes.size() == 2; }));
    // Every notice carries both sizes, list 1 and then list 2, whichever list changed.
    EXPECT_EQ(sizes.at(1).at(0).toInt(), 5);
    EXPECT_EQ(sizes.at(1).at(1).toInt(), 2500);
    const struct {
        int page, pageSize, type;
        size_t count;
        const char* first;
    } cases[] = {{1, 1000, 2, 1000, "live0"},
                 {3, 1000, 2, 500, "live2000"},
                 {4, 1000, 2, 0, ""},
                 {2, 3, 1, 2, "local3"},
                 {0, 3, 1, 0, ""}};
    for (const auto& c : cases) {
        // Drops the previous reply, so that a count of 1 means the reply to this request.
        pages.clear();
        m_bc->getLuckyDrawMembers(c.page, uint16_t(c.pageSize), c.type);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return pages.size() == 1; }));
        const auto got = pages.at(0).at(0).value<Plenova::LuckyDrawMembers>();
        ASSERT_EQ(got.size(), c.count) << c.page;
        // An empty page has no front element to look at.
        if (c.count)
            EXPECT_EQ(got.front().name, c.first);
    }
    QSignalSpy cleared(m_bc, &CBroadCast::s_clearLuckyDrawMembersRsp);
    m_bc->clearLuckyDrawMembers(2);
    // Waits for both signals without depending on which comes first.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return cleared.size() == 1 && sizes.size() == 3; }));
    EXPECT_EQ(sizes.at(2).at(1).toInt(), 0);
    EXPECT_EQ(m_bc->luckyDrawMembers(1).size(), 5u);
}

TEST_F(PlenovaLuckyDrawTest, DrawPicksDifferentMembersOfTheChosenLists) {
    m_bc->setLuckyDrawMembers(1, luckyTestMembers(4, "local"));
    m_bc->setLuckyDrawMembers(2, luckyTestMembers(4, "live"));
    Plenova::LuckyDrawCfg cfg;
    // Chooses list 2 alone, whose names begin with "live"; a winner named "local" would show that
    // the flags were ignored.
    cfg.listFlags = 2;
    cfg.prizeName = "Pen";
    cfg.prizeCount = 3;
    m_bc->setLuckyDrawCfg(cfg);
    QSignalSpy rsp(m_bc, &CBroadCast::s_luckyDrawRsp);
    QSignalSpy results(m_bc, &CBroadCast::s_luckyDrawResult);
    m_bc->luckyDraw();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return results.size() == 1; }));
    const auto result = results.at(0).at(0).value<Plenova::LuckyResult>();
    EXPECT_EQ(result.prizeName, "Pen");
    ASSERT_EQ(result.winners.size(), 3u);
    std::set<std::string> names;
    for (const auto& w : result.winners) {
        // rfind with start 0 can match only at the beginning, so this is a prefix test.
        EXPECT_EQ(w.name.rfind("live", 0), 0u);
        names.insert(w.name);
    }
    // Three winners from four people could repeat if a person stayed in the draw. The set drops
    // repeats, so a size of 3 proves three different people.
    EXPECT_EQ(names.size(), 3u);

    // Nothing to draw from: refused without a result.
    cfg.listFlags = 0;
    m_bc->setLuckyDrawCfg(cfg);
    m_bc->luckyDraw();
    // The first draw's response is in the spy too, so the refusal is the second one, at index 1.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return rsp.size() == 2; }));
    EXPECT_EQ(rsp.at(1).at(0).value<PLENOVA_ERR_DEF>(), PLENOVA_ERR_REFUSED);
    EXPECT_EQ(results.size(), 1);
}

}  // namespace

TEST(PlenovaLuckyDrawScriptTest, ScriptListsPeopleOnTheLuckyDrawLists) {
    const struct {
        const char* line;
        bool ok;
    } cases[] = {
        {"luckydraw 1 13800138000 Dana Park", true},
        {"luckydraw 2 13700001111 Fay", true},
        {"luckydraw 3 13700001111 Fay", false},
        {"luckydraw 1 13700001111", false},
        {"luckydraw", false},
        {"luckycfg 3 1 Notebook", true},
        {"luckycfg 1 2 Tea cup", true},
        {"luckycfg 0 1 Notebook", false},
        {"luckycfg 4 1 Notebook", false},
        {"luckycfg 3 0 Notebook", false},
        {"luckycfg 3 1", false},
        {"luckycfg 3 1 Notebook\nluckycfg 1 1 Pen", false},
    };
    // The two leading lines are the same for every case, so the verdict depends on the tested line
    // alone. The last case holds two luckycfg lines, each valid by itself, and is refused because
    // a script may set the configuration once.
    for (const auto& c : cases) {
        const QByteArray text = QByteArray("meeting 5 M\nself 1 host Me\n") + c.line + "\n";
        PlenovaMeetingScript script;
        QString error;
        EXPECT_EQ(PlenovaMeetingScript::parse(text, &script, &error), c.ok) << c.line;
        // An accepted line must also leave a trace: one listed person, or a configuration whose
        // lists value is not 0. Since luckycfg refuses 0, that value can mean "not configured".
        if (c.ok)
            EXPECT_TRUE(script.luckyDraw.size() == 1u || script.luckySetting.lists != 0) << c.line;
    }
    PlenovaMeetingScript script;
    QString error;
    ASSERT_TRUE(PlenovaMeetingScript::parse("meeting 5 M\nself 1 host Me\nluckydraw 2 13700001111 Fay Wong\n",
                                            &script, &error));
    EXPECT_EQ(script.luckyDraw[0].listType, 2);
    EXPECT_EQ(script.luckyDraw[0].number, "13700001111");
    // The name is the rest of the line, so it may contain spaces.
    EXPECT_EQ(script.luckyDraw[0].name, "Fay Wong");
}

// The demo's meeting (scripts/run.sh meeting) lets its host draw at once: the configuration the
// dialog shows after the login names lists with people on them, a count and a prize (before, no
// list was configured and every draw was refused).
TEST(PlenovaLuckyDrawScriptTest, TheDemoMeetingLetsOneDraw) {
    // Set before init and removed at the end, so that tests running later in the same process
    // start without the script.
    qputenv(kPlenovaScriptVariable, PLENOVA_DEMO_SCRIPT);
    PlenovaControl::instance().reset();
    ASSERT_EQ(getPlenova()->init(Plenova::SDKInitDat(), nullptr), PLENOVA_OK);
    CBroadCast* bc = getBroadCastInstance();
    QSignalSpy configured(bc, &CBroadCast::s_luckyDrawCfgChanged);
    getLoginMgrInstance()->login("token", {});
    // Nothing here asks for the configuration; the login alone has to bring it.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return configured.size() == 1; }));
    const auto cfg = configured.at(0).at(0).value<Plenova::LuckyDrawCfg>();
    EXPECT_EQ(cfg.listFlags, 3u);
    EXPECT_GE(cfg.prizeCount, 1);
    EXPECT_FALSE(cfg.prizeName.empty());
    // People are gathered from both lists because listFlags is 3, and by number, which is what the
    // winners are matched on below.
    std::set<std::string> people;
    for (int type = 1; type <= 2; ++type)
        for (const auto& member : bc->luckyDrawMembers(type))
            people.insert(member.number);
    ASSERT_FALSE(people.empty());

    QSignalSpy rsp(bc, &CBroadCast::s_luckyDrawRsp);
    QSignalSpy results(bc, &CBroadCast::s_luckyDrawResult);
    bc->luckyDraw();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return rsp.size() == 1; }));
    EXPECT_EQ(rsp.at(0).at(0).value<PLENOVA_ERR_DEF>(), PLENOVA_OK);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return results.size() == 1; }));
    const auto result = results.at(0).at(0).value<Plenova::LuckyResult>();
    EXPECT_EQ(result.prizeName, cfg.prizeName);
    // The draw must fill the whole prize count, so the demo script has to list at least that many
    // people.
    ASSERT_EQ(int(result.winners.size()), cfg.prizeCount);
    for (const auto& winner : result.winners)
        EXPECT_TRUE(people.count(winner.number)) << winner.number;
    EXPECT_EQ(getMemberInstance()->getMeetInfo("hotline"), "400-800-1234");
    getPlenova()->uninit();
    PlenovaControl::instance().reset();
    qunsetenv(kPlenovaScriptVariable);
}
