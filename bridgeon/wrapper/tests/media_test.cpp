// Playing a media file into the meeting with its default picture, and the broadcast switch.
#include "Harness.h"
#include "testing/TempEnv.h"

using namespace bridgeon_test;

namespace {

// Implements both callback interfaces in one object, so media and broadcast events share one
// journal and their order can be compared.
class MediaJournal : public IMediaCallback, public IBroadcastCallback {
public:
    // Writes the duration and then the picture size, for example "opened 60000 640x360".
    void mediaOpened(long duration, const ZSize& size) override {
        m_journal.Add("opened " + std::to_string(duration) + " " + std::to_string(size.width) + "x" +
                      std::to_string(size.height));
    }
    void mediaStart(short id) override { m_journal.Add("start " + std::to_string(id)); }
    void mediaStop(short id, int reason) override {
        m_journal.Add("stop " + std::to_string(id) + " " + std::to_string(reason));
    }
    void onMediaPause(short id, bool paused) override {
        m_journal.Add("pause " + std::to_string(id) + " " + std::to_string(paused));
    }
    void onSetPlayPosition(int position) override { m_journal.Add("position " + std::to_string(position)); }
    void memberMediaData(short id) override { m_journal.Add("data " + std::to_string(id)); }
    void modifyBroadcastResponse(int type, int code) override {
        m_journal.Add("broadcast " + std::to_string(type) + " " + std::to_string(code));
    }
    void onAttendanceChange(int number) override { m_journal.Add("audience " + std::to_string(number)); }

    Journal m_journal;
};

class MediaTest : public WrapperFixture {
protected:
    void SetUp() override {
        WrapperFixture::SetUp();
        getMediaInterface().setCallback(&m_callback);
        getBroadcastInterface().setCallback(&m_callback);
        // The 3 given here is the id that returns in "start 3" and "stop 3 0", and the one
        // getMediaFrame is asked for.
        Engine([] { getMemberInstance()->setMyself(Plenova::Contact(), 3); });
    }
    void TearDown() override {
        getMediaInterface().setCallback(nullptr);
        getBroadcastInterface().setCallback(nullptr);
        WrapperFixture::TearDown();
    }
    // 4 x 2 pixels whose bytes hold zeros.
    static ZImage Picture() {
        // 4 x 2 pixels at 4 bytes each make 32 bytes. The eight listed here include zeros and the
        // rest are zero as well, so a copy that stopped at the first zero byte would lose nearly
        // all of the picture.
        const char bytes[32] = {1, 0, 0, 2, 3, 0, 0, 4};
        ZImage image;
        image.setFormat(ZImage::FormatRGB32);
        image.setWidth(4);
        image.setHeight(2);
        image.setData(bytes, sizeof bytes);
        return image;
    }

    vt::test::TempEnv m_env;
    MediaJournal m_callback;
};

}  // namespace

TEST_F(MediaTest, AFilePlaysAndTheDefaultPictureShowsWhenItStops) {
    const std::string file = m_env.path("lesson.mp4").string();
    vt::test::WriteFile(file, "media");
    // Drops what was recorded during set-up, so that the count of three and the positions below
    // belong to startPlay alone.
    PlenovaControl::instance().reset();
    getMediaInterface().startPlay(ZString(file.c_str()), Picture());
    const QStringList calls = PlenovaControl::instance().callTexts();
    // The order is part of the check: the picture is added as a resource under a name, that name
    // becomes the default picture, and then playing starts.
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0], "OverlayResource::addResource(media_default_picture,4x2,30,32 bytes)");
    EXPECT_EQ(calls[1], "MediaMgr::setDefaultPicture(media_default_picture)");
    EXPECT_EQ(calls[2], QString::fromStdString("MediaMgr::startPlay(" + file + ",0,0,0)"));
    ASSERT_TRUE(m_callback.m_journal.WaitFor("start 3"));

    Bridgeon::MediaInfo info = getMediaInterface().getMediaInfo();
    EXPECT_EQ(info.termId, 3);
    EXPECT_EQ(info.state, 0);  // playing (not the position)
    EXPECT_EQ(Std(info.file), file);
    IMedia::MediaFrame frame;
    // While the file plays, the frame is the video's: 640 x 360 pixels of 4 bytes, 921600 bytes in
    // all.
    ASSERT_TRUE(getMediaInterface().getMediaFrame(3, frame));
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(frame.data.size(), 640 * 360 * 4);

    getMediaInterface().pausePlay(true);
    getMediaInterface().setPlayPosition(1000);
    getMediaInterface().stopPlay();
    ASSERT_TRUE(m_callback.m_journal.WaitFor("stop 3 0"));
    // Pause, position and stop must each be reported once and in the order they were asked for,
    // after the two events of the start.
    EXPECT_EQ(m_callback.m_journal.Events(),
              (std::vector<std::string>{"opened 60000 640x360", "start 3", "pause 3 1", "position 1000",
                                        "stop 3 0"}));

    // Stopped: the member's frame is the default picture, every byte of it.
    ASSERT_TRUE(getMediaInterface().getMediaFrame(3, frame));
    EXPECT_EQ(frame.width, 4);
    ASSERT_EQ(frame.data.size(), 32);
    // Both strings are built with an explicit length of 8. Built from the bare literal, the
    // expected one would end at the first zero, after a single byte.
    EXPECT_EQ(std::string(frame.data.data(), 8), std::string("\1\0\0\2\3\0\0\4", 8));

    // Nobody has id 9. The call returns false and must leave the caller's frame as it was, which
    // the width of 5 set beforehand shows.
    IMedia::MediaFrame none;
    none.width = 5;
    EXPECT_FALSE(getMediaInterface().getMediaFrame(9, none));
    EXPECT_EQ(none.width, 5);
}

TEST_F(MediaTest, AMissingFileStopsAndTheDefinitionNeverReachesTheEngine) {
    getMediaInterface().startPlay(ZString("/no/such/file.mp4"), Picture());
    // A file that cannot be found ends in a stop event with reason 2 rather than a start, and the
    // media info then shows id 0 and state 2.
    ASSERT_TRUE(m_callback.m_journal.WaitFor("stop 3 2"));
    EXPECT_EQ(getMediaInterface().getMediaInfo().termId, 0);
    EXPECT_EQ(getMediaInterface().getMediaInfo().state, 2);

    // Empties the record so that the check for no calls, further down, covers just the definition
    // methods.
    PlenovaControl::instance().reset();
    const IMedia::Media_Video_Definition before = getMediaInterface().getDefinition();
    // Setting a definition has no effect: the value read afterwards is the one from before.
    getMediaInterface().setDefinition(IMedia::MEDIA_DEF_HIGH);
    EXPECT_EQ(getMediaInterface().getDefinition(), before);
    // The answer depends on the size passed in: 1280 x 720 is high, 320 x 180 is low.
    EXPECT_EQ(getMediaInterface().getDefinitionBySize({1280, 720}), IMedia::MEDIA_DEF_HIGH);
    EXPECT_EQ(getMediaInterface().getDefinitionBySize({320, 180}), IMedia::MEDIA_DEF_LOW);
    EXPECT_TRUE(PlenovaControl::instance().calls().isEmpty());

    MediaMgr* mgr = getMediaMgrInstance();
    // Raises the signal on the engine's thread. Of its two arguments the callback passes on the
    // first, so the journal reads "data 5" and the 77 does not appear.
    Engine([mgr] { emit mgr->s_memberMediaData(5, 77); });
    ASSERT_TRUE(m_callback.m_journal.WaitFor("data 5"));
}

TEST_F(MediaTest, ABroadcastStartIsAnsweredAndItsAudienceCounted) {
    getBroadcastInterface().start(IBroadcast::BroadcastConfig());
    ASSERT_TRUE(m_callback.m_journal.WaitFor("audience 1"));
    // A default configuration reaches the engine as value 10 and flag 1.
    EXPECT_EQ(PlenovaControl::instance().findCall("CBroadCast::start"), "CBroadCast::start(10,1)");
    EXPECT_TRUE(m_logger.Mentions("slot_start]:10,1"));
    EXPECT_TRUE(getBroadcastInterface().isBroadcasting());
    getBroadcastInterface().stop();
    // The second stop is deliberate: nothing is being broadcast any more, so it is answered with
    // code 5 and the audience is not reported again.
    getBroadcastInterface().stop();
    // A start is answered with kind 1, a stop with kind 0.
    ASSERT_TRUE(m_callback.m_journal.WaitFor("broadcast 0 5"));
    EXPECT_EQ(m_callback.m_journal.Events(),
              (std::vector<std::string>{"broadcast 1 0", "audience 1", "broadcast 0 0", "audience 0",
                                        "broadcast 0 5"}));
    EXPECT_TRUE(m_logger.Mentions("slot_modifyBroadCastEx]:0,5"));

    // A refused start; with no callback the answers are still logged.
    getBroadcastInterface().setCallback(nullptr);
    // The refusal is logged as "1,4": kind 1 for a start, followed by this error code.
    PlenovaControl::instance().setAnswer("CBroadCast::start", PLENOVA_ERR_NETWORK);
    IBroadcast::BroadcastConfig config;
    // Both fields differ from the defaults of 10 and true, so the logged "3,0" can only stem from
    // this configuration.
    config.value = 3;
    config.flag = false;
    getBroadcastInterface().start(config);
    EXPECT_TRUE(m_logger.Mentions("slot_start]:3,0"));
    Engine([] {});  // the answer queued on the engine's thread has run once this returns
    EXPECT_TRUE(m_logger.Mentions("slot_modifyBroadCastEx]:1,4"));
    // Still the five events from before the callback was removed; the refused start added none.
    EXPECT_EQ(m_callback.m_journal.Events().size(), 5u);
}
