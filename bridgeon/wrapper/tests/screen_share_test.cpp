// Sharing the screen, the capture configuration, remote control and marks.
#include "Harness.h"

using namespace bridgeon_test;

namespace {

std::string RectText(const ZRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

std::string MarkText(const Bridgeon::MarkData& m) {
    std::string bytes;
    for (int i = 0; i < m.data.size(); ++i)
        bytes += std::to_string(int(m.data.data()[i])) + (i + 1 < m.data.size() ? "." : "");
    return std::to_string(m.id1) + ":" + std::to_string(m.id2) + ":" + std::to_string(m.value) + "[" + bytes +
           "]";
}

class ShareJournal : public IScreenShareCallback {
public:
    void notifyCtrlReqState(bool allow) override { m_journal.Add("allow " + std::to_string(allow)); }
    void notifyStartScreenShare(const Bridgeon::ScreenShareInfo& i) override {
        m_journal.Add("started " + Std(i.s1) + "/" + Std(i.s2) + " by " + std::to_string(i.v1) + "," +
                      std::to_string(i.v2));
    }
    void notifyStopScreenShare(short id) override { m_journal.Add("stopped " + std::to_string(id)); }
    void GetSharerSrcPicRsp(const ZString& bytes, const ZSize& size) override {
        int zeros = 0;
        for (int i = 0; i < bytes.size(); ++i)
            zeros += bytes.data()[i] == 0;
        m_journal.Add("picture " + std::to_string(bytes.size()) + " " + std::to_string(size.width) +
                      (zeros ? " with zeros" : ""));
    }
    void notifyGiveCtrlRight(short op, short id) override {
        m_journal.Add("control " + std::to_string(op) + "->" + std::to_string(id));
    }
    void notifyMarkData(Bridgeon::MarkData mark) override { m_journal.Add("mark " + MarkText(mark)); }
    void notifyRemoveMarkData(short, const ZArray<Bridgeon::RemoveMarkData>&) override {
        m_journal.Add("unexpected");
    }
    void sendAllMarkData(const ZArray<Bridgeon::MarkData>& marks) override {
        std::string text = "all";
        for (int i = 0; i < marks.size(); ++i)
            text += " " + MarkText(marks[i]);
        m_journal.Add(text);
    }
    void notifyClearAllMarks() override { m_journal.Add("cleared"); }
    void notifyMousePos(short id, int x, int y) override {
        m_journal.Add("mouse " + std::to_string(id) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void notifyFameData(short id, const ZRect& rect) override {
        m_journal.Add("region " + std::to_string(id) + " " + RectText(rect));
    }
    void frameRate(float sent, float) override { m_journal.Add("rate " + std::to_string(int(sent))); }
    void notifySendBuf(int) override { m_journal.Add("unexpected"); }
    void notifyCatchScreen() override { m_journal.Add("unexpected"); }
    void notifyIndicator(int, int) override { m_journal.Add("unexpected"); }
    void onCallSuccess(int) override { m_journal.Add("unexpected"); }
    void onCallFailure(int command, int error) override {
        m_journal.Add("failed " + std::to_string(command) + " " + std::to_string(error));
    }

    Journal m_journal;
};

class ScreenShareTest : public WrapperFixture {
protected:
    void SetUp() override {
        WrapperFixture::SetUp();
        getScreenShare().setCallback(&m_callback);
        Engine([] { getMemberInstance()->setMyself(Plenova::Contact(), 3); });
    }
    void TearDown() override {
        getScreenShare().setCallback(nullptr);
        WrapperFixture::TearDown();
    }
    static Bridgeon::MarkData Mark(short id1, short id2, const std::string& bytes) {
        Bridgeon::MarkData mark;
        mark.id1 = id1;
        mark.id2 = id2;
        mark.value = 7;
        mark.data = ZString(bytes.data(), int(bytes.size()));
        return mark;
    }

    ShareJournal m_callback;
};

}  // namespace

TEST_F(ScreenShareTest, SharingStartsAndStopsWithItsPicturesAndEvents) {
    IScreenShare& share = getScreenShare();
    share.Start();
    ASSERT_TRUE(m_callback.m_journal.WaitFor("rate 15"));
    EXPECT_TRUE(m_logger.Mentions("slot_Start]:start screen share"));
    EXPECT_TRUE(share.IsStarted());
    EXPECT_EQ(share.GetSharer(), 3);

    share.GetSharerSrcPic();
    ASSERT_TRUE(m_callback.m_journal.WaitFor("picture 3686400 1280 with zeros"));
    ZImage image;
    EXPECT_TRUE(share.getDecodeImg(image));
    EXPECT_EQ(image.getFormat(), ZImage::FormatRGB32);
    EXPECT_EQ(image.getWidth(), 1280);
    EXPECT_EQ(image.getDataSize(), 1280 * 720 * 4);

    share.Stop();
    share.Stop();
    ASSERT_TRUE(m_callback.m_journal.WaitFor("failed 1 5"));
    EXPECT_TRUE(m_logger.Mentions("slot_Stop]:stop screen share"));
    EXPECT_EQ(m_callback.m_journal.Events(),
              (std::vector<std::string>{"started screen/desktop 3 by 3,0", "region 3 0,0,1280,720", "rate 15",
                                        "picture 3686400 1280 with zeros", "stopped 3", "failed 1 5"}));

    // Nothing shared: false, yet the image says RGB32 and holds what the engine left (nothing).
    ZImage none;
    EXPECT_FALSE(share.getDecodeImg(none));
    EXPECT_EQ(none.getFormat(), ZImage::FormatRGB32);
    EXPECT_EQ(none.getDataSize(), 0);
}

TEST_F(ScreenShareTest, MarksKeepEveryByteAndEmptyMarksCrossToo) {
    IScreenShare& share = getScreenShare();
    share.sendMarkData(Mark(1, 2, std::string("a\0b\0", 4)));
    share.sendMarkData(Mark(1, 3, ""));
    share.syncGetAllMarkData();
    ASSERT_TRUE(m_callback.m_journal.WaitFor("all 1:2:7[97.0.98.0] 1:3:7[]"));
    EXPECT_EQ(PlenovaControl::instance().findCall("VScreenShare::sendMarkData"),
              "VScreenShare::sendMarkData(1,2,7,4 bytes)");

    ZArray<Bridgeon::RemoveMarkData> remove;
    remove.push_back({1, 2});
    share.removeMarkDatas(remove);
    share.syncGetAllMarkData();
    share.clearAllMarks();
    ASSERT_TRUE(m_callback.m_journal.WaitFor("cleared"));
    EXPECT_EQ(m_callback.m_journal.Events(),
              (std::vector<std::string>{"mark 1:2:7[97.0.98.0]", "mark 1:3:7[]",
                                        "all 1:2:7[97.0.98.0] 1:3:7[]", "all 1:3:7[]", "cleared"}));

    share.ctrlMsg(ZString("\0x\0", 3));
    share.ctrlMsg(ZString());
    const QStringList calls = PlenovaControl::instance().callTexts();
    EXPECT_TRUE(calls.contains("VScreenShare::removeMarkDatas(1:2)"));
    EXPECT_TRUE(calls.contains("VScreenShare::ctrlMsg(3 bytes)"));
    EXPECT_TRUE(calls.contains("VScreenShare::ctrlMsg(0 bytes)"));
}

TEST_F(ScreenShareTest, TheCaptureConfigurationCrossesWithRectanglesAndSets) {
    Bridgeon::SSCFG cfg;
    cfg.rects.push_back({10, 20, 110, 220});
    cfg.set1.push_back(5);
    cfg.set1.push_back(3);
    cfg.set1.push_back(5);
    cfg.value11 = 30;
    getScreenShare().Cfg(cfg);
    // Fields the record does not carry keep the engine's defaults.
    EXPECT_EQ(PlenovaControl::instance().findCall("VScreenShare::Cfg"),
              "VScreenShare::Cfg(-1,0,[10,20 100x200],{3;5},{},0,8,800,30,-1x-1,70,90)");

    Bridgeon::SSCFG read;
    read.value8 = 42;
    read.profile = ZString("main");
    read.rects.push_back({1, 1, 2, 2});
    read.rects.push_back({1, 1, 2, 2});
    getScreenShare().getConfig(read);
    ASSERT_EQ(read.rects.size(), 1);
    EXPECT_EQ(RectText(read.rects[0]), "10,20,110,220");
    ASSERT_EQ(read.set1.size(), 2);
    EXPECT_EQ(read.set1[0], 3);
    EXPECT_EQ(read.set1[1], 5);
    EXPECT_EQ(read.value6, 8);
    EXPECT_EQ(read.value11, 30);
    EXPECT_EQ(read.value8, 42);
    EXPECT_EQ(Std(read.profile), "main");
}

TEST_F(ScreenShareTest, ControlMouseAndQueriesWorkFromEitherThread) {
    IScreenShare& share = getScreenShare();
    PlenovaControl::instance().reset();
    EXPECT_FALSE(share.toggleCarvoServer(true));
    bool onSdk = true;
    Engine([&] { onSdk = share.toggleCarvoServer(true); });
    EXPECT_FALSE(onSdk);
    EXPECT_TRUE(PlenovaControl::instance().calls().isEmpty());

    share.SetAllowCtrlReq(false);
    EXPECT_EQ(PlenovaControl::instance().callTexts(), QStringList{"VScreenShare::SetAllowCtrlReq(0)"});
    EXPECT_FALSE(share.IsAllowCtrlReq());
    share.giveCtrlRight(5);
    EXPECT_EQ(share.GetController(), 5);
    const Bridgeon::Point point{100, 50};
    share.sendMouseMsg(1, 1, &point);
    share.sendMouseMsg(0, 0, nullptr);
    ASSERT_TRUE(m_callback.m_journal.WaitFor("mouse 3 0,0"));
    EXPECT_EQ(m_callback.m_journal.Events(),
              (std::vector<std::string>{"allow 0", "control 3->5", "mouse 3 100,50", "mouse 3 0,0"}));
    EXPECT_EQ(Std(share.getMouseMsgName(1, 1)), "left down");
    share.sendKeyMsg(0, 0x41, true);
    EXPECT_TRUE(PlenovaControl::instance().callTexts().contains("VScreenShare::sendKeyMsg(0,65,1)"));

    share.pause();
    bool paused = false;
    Engine([&] { paused = share.isPauseControl(); });
    EXPECT_TRUE(paused);
    EXPECT_TRUE(share.isPauseControl());
    int width = 0, height = 0;
    Engine([&] { share.getSupportMaxScreenSize(&width, &height); });
    EXPECT_EQ(width, 3840);
    width = height = 0;
    share.getSupportMaxScreenSize(&width, &height);
    EXPECT_EQ(height, 2160);
    share.enableOtherMark(true);
    EXPECT_TRUE(share.IsEnableOtherMark());
    EXPECT_FALSE(share.IsMarkedState());

    VScreenShare* mgr = getScreenShareInstance();
    Engine([mgr] {
        emit mgr->s_notifyRemoveMarkData(3, {{1, 2}});
        emit mgr->s_notifySendBuf(10);
        emit mgr->s_notifyCatchScreen();
        emit mgr->s_notifyIndicator(1, 2);
        emit mgr->s_callSucceed(VScreenShare::SC_CMD_START);
        emit mgr->s_notifyFameData(3, QRect(100, 50, 640, 480), QSize(1280, 720));
    });
    ASSERT_TRUE(m_callback.m_journal.WaitFor("region 3 100,50,740,530"));
    for (const std::string& event : m_callback.m_journal.Events())
        EXPECT_NE(event, "unexpected");
}
