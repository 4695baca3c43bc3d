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
    // a narrow window: a third of the width the strip shares with the main video
    EXPECT_EQ(FitTileWidth(s, 1650).width, 261);
    const stTileSize narrow = FitTileWidth(TileSizeFor(960, 4), 690);
    EXPECT_EQ(narrow.width, 230);
    EXPECT_EQ(narrow.height, 129);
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
    EXPECT_TRUE(strip.PageTiles(false));
    EXPECT_EQ(Visible(strip), (std::vector<bool>{false, true, true, true, true, false}));
    EXPECT_TRUE(strip.PageTiles(false));
    EXPECT_EQ(Visible(strip), (std::vector<bool>{false, false, true, true, true, true}));
    EXPECT_FALSE(strip.PageTiles(false));
    EXPECT_TRUE(strip.PageTiles(true));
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

// A member's cameras anew (its tiles replaced) or changed (closed ones go, new ones come, the default
// marked); the main camera never gets a tile; a default change swaps the two numbers.
TEST(CameraStripTest, AMembersCamerasAndItsDefaultCamera) {
    const CVT::UserCameraID main = Cam("host@z/pc");
    CCameraStrip strip;
    strip.CreateTile(Cam("a@z/pc", 1), true, main);
    strip.CreateTile(Cam("a@z/pc", 2), false, main);
    strip.CreateTile(Cam("b@z/pc", 1), false, main);
    strip.ShowMemberCameras("a@z/pc", {Cam("a@z/pc", 2), Cam("a@z/pc", 3), Cam("a@z/pc", 0)},
                            Cam("a@z/pc", 3), main, false);
    ASSERT_EQ(strip.Tiles().size(), 3u);
    EXPECT_EQ(strip.Tiles()[0].camera, Cam("a@z/pc", 2));
    EXPECT_FALSE(strip.Tiles()[0].isDefault);
    EXPECT_EQ(strip.Tiles()[1].camera, Cam("b@z/pc", 1));
    EXPECT_EQ(strip.Tiles()[2].camera, Cam("a@z/pc", 3));
    EXPECT_TRUE(strip.Tiles()[2].isDefault);
    // anew: the member's tiles go to the end in the core's order; the host's own camera is the main one
    strip.ShowMemberCameras("a@z/pc", {Cam("a@z/pc", 3), Cam("a@z/pc", 2)}, Cam("a@z/pc", 3), main, true);
    ASSERT_EQ(strip.Tiles().size(), 3u);
    EXPECT_EQ(strip.Tiles()[0].camera, Cam("b@z/pc", 1));
    EXPECT_EQ(strip.Tiles()[1].camera, Cam("a@z/pc", 3));
    strip.ShowMemberCameras("host@z/pc", {main}, main, main, true);
    EXPECT_EQ(strip.Find(main), -1);

    EXPECT_TRUE(strip.OnDefaultCameraChanged("a@z/pc", 2));
    EXPECT_EQ(strip.Tiles()[1].camera, Cam("a@z/pc", 2));
    EXPECT_TRUE(strip.Tiles()[1].isDefault);
    EXPECT_EQ(strip.Tiles()[2].camera, Cam("a@z/pc", 3));
    EXPECT_FALSE(strip.OnDefaultCameraChanged("a@z/pc", 2));
    EXPECT_FALSE(strip.OnDefaultCameraChanged("b@z/pc", 5));  // no default tile of b
}

// What a member's camera going from one status to another does.
TEST(CameraStripTest, VideoStatusSteps) {
    struct {
        int from, to;
        bool host, own, mainMember, hostMember;
        bool remove, toHost, openOwn, show;
    } cases[] = {
        {3, 2, true, false, true, false, true, true, false, false},    // the main member closes: to the host
        {3, 1, true, false, true, true, true, false, false, false},    // the host itself
        {3, 2, false, false, true, false, true, false, false, false},  // a participant only clears
        {3, 0, true, false, false, false, false, false, false, false},
        {1, 2, false, true, false, false, false, false, true, false},  // the own device came back
        {1, 2, false, false, false, false, false, false, false, false},
        {2, 3, true, false, false, false, false, false, false, true},
        {2, 3, false, false, false, false, false, false, false, false},
        {2, 1, true, false, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        const stVideoStatusStep s = VideoStatusStep(c.from, c.to, c.host, c.own, c.mainMember, c.hostMember);
        EXPECT_EQ(s.removeVideo, c.remove) << c.from << "->" << c.to;
        EXPECT_EQ(s.mainVideoToHost, c.toHost) << c.from << "->" << c.to;
        EXPECT_EQ(s.openOwnCamera, c.openOwn) << c.from << "->" << c.to;
        EXPECT_EQ(s.showCameras, c.show) << c.from << "->" << c.to;
    }
}

// The strip's tab: 24 x 167 beside the shown strip, centred on at most four tiles; at the page's
// right edge, centred, while hidden; none for an empty strip.
TEST(CameraStripTest, TheLayoutTab) {
    const RECT strip{900, 100, 1161, 700}, page{10, 100, 1161, 700};
    const stLayoutTab two = PlaceLayoutTab(true, 2, strip, 147, 4, page);
    EXPECT_TRUE(two.visible);
    EXPECT_EQ(two.page, 0);
    EXPECT_EQ(two.rect.left, 876);
    EXPECT_EQ(two.rect.right, 900);
    EXPECT_EQ(two.rect.top, 100 + (2 * 147 + 4 - 167) / 2);
    EXPECT_EQ(two.rect.bottom - two.rect.top, 167);
    const stLayoutTab six = PlaceLayoutTab(true, 6, strip, 147, 4, page);
    EXPECT_EQ(six.rect.top, 100 + (4 * 147 + 3 * 4 - 167) / 2);
    const stLayoutTab hidden = PlaceLayoutTab(false, 6, strip, 147, 4, page);
    EXPECT_EQ(hidden.page, 1);
    EXPECT_EQ(hidden.rect.left, 1161 - 24);
    EXPECT_EQ(hidden.rect.top, 100 + (600 - 167) / 2);
    EXPECT_FALSE(PlaceLayoutTab(true, 0, strip, 147, 4, page).visible);
}
