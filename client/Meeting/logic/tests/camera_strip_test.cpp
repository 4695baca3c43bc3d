// The camera strip: tile size, the four tiles a host shows, paging, the host's wall applied by a
// participant, subscriptions, the audio mark.
#include <gtest/gtest.h>

#include "MeetingLogic/CameraStrip.h"

using namespace meeting_wnd;

namespace {
CVT::UserCameraID Cam(const std::string& member, int16_t n = 1) { return {member, n}; }
std::vector<bool> Visible(const CCameraStrip& strip) {
    std::vector<bool> out;
    for (const auto& t : strip.Tiles())
        out.push_back(t.visible);
    return out;
}
}  // namespace

TEST(CameraStripTest, TileSizeAndAudioMark) {
    const stTileSize s = TileSizeFor(600, 4);
    EXPECT_EQ(s.height, 147);
    EXPECT_EQ(s.width, 261);
    const struct {
        int status;
        bool may, selected, clickable;
    } marks[] = {{3, true, true, true},   {3, false, true, false}, {0, true, false, false},
                 {1, true, false, false}, {2, true, false, true},  {4, false, false, false}};
    for (const auto& m : marks) {
        const stAudioMark a = AudioMarkOf(m.status, m.may);
        EXPECT_EQ(a.selected, m.selected) << m.status;
        EXPECT_EQ(a.clickable, m.clickable) << m.status << m.may;
    }
}

// Six cameras beside the main one: tiles 1 to 4 show; page down shows 5 and hides 1, then 6 and 2;
// a third page down does nothing; the subscription follows the shown tiles.
TEST(CameraStripTest, AHostPagesSixCameras) {
    CCameraStrip strip;
    const CVT::UserCameraID main = Cam("host@z/pc");
    EXPECT_EQ(strip.CreateTile(main, false, main), -1);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(strip.CreateTile(Cam("u" + std::to_string(i) + "@z/pc"), i == 1, main), i - 1);
    EXPECT_EQ(strip.CreateTile(Cam("u1@z/pc"), false, main), 0);
    EXPECT_FALSE(strip.Tiles()[0].isDefault);
    strip.FillVisible();
    EXPECT_EQ(Visible(strip), (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_TRUE(strip.Page(false));
    EXPECT_EQ(Visible(strip), (std::vector<bool>{false, true, true, true, true, false}));
    EXPECT_TRUE(strip.Page(false));
    EXPECT_EQ(Visible(strip), (std::vector<bool>{false, false, true, true, true, true}));
    EXPECT_FALSE(strip.Page(false));
    EXPECT_TRUE(strip.Page(true));
    EXPECT_EQ(Visible(strip), (std::vector<bool>{false, true, true, true, true, false}));

    const auto sub = strip.Subscriptions(main, true);
    ASSERT_EQ(sub.subscribe.size(), 5u);
    EXPECT_EQ(sub.subscribe[0], std::make_pair(main, 0));
    EXPECT_EQ(sub.subscribe[1], std::make_pair(Cam("u2@z/pc"), 4));
    ASSERT_EQ(sub.wall.size(), 5u);
    EXPECT_EQ(sub.wall[0], main);
    // a closed main camera is not subscribed but leads the wall
    EXPECT_EQ(strip.Subscriptions(main, false).subscribe.size(), 4u);
    EXPECT_EQ(strip.Subscriptions(main, false).wall[0], main);

    // a member's tiles go by its bare id; the hole fills from the last shown tile on, then from the start
    EXPECT_TRUE(strip.RemoveMemberTiles("u3@z/android"));
    EXPECT_FALSE(strip.RemoveMemberTiles("u3@z"));
    strip.FillVisible();
    EXPECT_EQ(strip.VisibleCount(), 4);
}

TEST(CameraStripTest, AParticipantTakesTheHostsWall) {
    CCameraStrip strip;
    strip.CreateTile(Cam("old@z/pc"), false, {});
    strip.ApplyVideoWall({Cam("host@z/pc"), Cam("a@z/pc"), Cam("", 0), Cam("b@z/pc", 2), Cam("c@z/pc"),
                          Cam("d@z/pc"), Cam("e@z/pc")});
    ASSERT_EQ(strip.Tiles().size(), 5u);
    EXPECT_EQ(strip.Tiles()[1].camera, Cam("b@z/pc", 2));
    EXPECT_EQ(strip.VisibleCount(), 5);
    EXPECT_EQ(strip.Find(Cam("old@z/pc")), -1);
    EXPECT_TRUE(IsValidCamera(Cam("a@z", 1)));
    EXPECT_FALSE(IsValidCamera(Cam("a@z", 0)));
    EXPECT_FALSE(IsValidCamera(Cam("", 1)));
}

// The page buttons show to the host over a strip of more than 3 tiles, centred, 20 px in from its
// ends; the control centre hides when the cursor leaves it unless its tag is 1.
TEST(CameraStripTest, PageButtonsAndTheControlCentre) {
    const RECT strip{900, 100, 1161, 700};
    struct {
        bool host, visible;
        int tiles;
        POINT cursor;
        bool show;
    } cases[] = {{true, true, 4, {1000, 400}, true},   {true, true, 3, {1000, 400}, false},
                 {false, true, 6, {1000, 400}, false}, {true, false, 6, {1000, 400}, false},
                 {true, true, 6, {800, 400}, false},   {true, true, 6, {1160, 699}, true}};
    for (const auto& c : cases) {
        const stPageButtons b = PlacePageButtons(c.host, c.visible, c.tiles, strip, c.cursor, 72, 28);
        EXPECT_EQ(b.show, c.show) << c.tiles << " " << c.cursor.x;
        EXPECT_EQ(b.x, 94);
        EXPECT_EQ(b.upY, 20);
        EXPECT_EQ(b.downY, 600 - 20 - 28);
    }
    const RECT centre{0, 600, 400, 700};
    EXPECT_TRUE(HideControlCenter(true, 0, centre, {500, 650}));
    EXPECT_FALSE(HideControlCenter(true, 1, centre, {500, 650}));
    EXPECT_FALSE(HideControlCenter(true, 0, centre, {100, 650}));
    EXPECT_FALSE(HideControlCenter(false, 0, centre, {500, 650}));
}

// The main video moves: the new main camera's tile goes to the old camera; without one the old camera
// gets a visible tile; a camera gone from the meeting gets none; the new one never keeps a tile.
TEST(CameraStripTest, TheMainVideosMoveSwapsItsTile) {
    struct Case {
        const char* name;
        std::vector<std::string> tiles;  // before; the default tile is the first
        bool oldValid;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"the new main's tile goes to the old", {"a", "new", "b"}, true, {"a", "old", "b"}},
        {"no tile of the new main", {"a", "b"}, true, {"a", "b", "old"}},
        {"the old camera left", {"a", "new"}, false, {"a"}},
        {"the old already has a tile", {"old", "new"}, true, {"old"}},
    };
    for (const Case& c : cases) {
        CCameraStrip strip;
        for (const std::string& t : c.tiles)
            strip.CreateTile(Cam(t + "@z/pc"), t == c.tiles.front(), {});
        strip.FillVisible();
        strip.OnMainVideoChanged(Cam("old@z/pc"), Cam("new@z/pc"), c.oldValid);
        std::vector<std::string> after;
        for (const CCameraStrip::stTile& t : strip.Tiles()) {
            after.push_back(t.camera.memberId.substr(0, t.camera.memberId.find('@')));
            EXPECT_TRUE(t.visible) << c.name;
        }
        EXPECT_EQ(after, c.after) << c.name;
        EXPECT_EQ(strip.Find(Cam("new@z/pc")), -1) << c.name;
    }
}
