/*
 * Checks the image attribute texts for members and rooms, and the downloads asked for when a
 * picture is not at hand. FakeClientCore plays the avatar store and the presence list and records
 * each download, so a test compares the returned text and then the recorded requests.
 */
#include <string>

#include <gtest/gtest.h>

#include "Common/AvatarAttr.h"
#include "Common/MsgDefine.h"
#include "testing/FakeClientCore.h"

namespace {

TEST(AvatarAttrTest, MemberTextsFollowPictureGenderTypeAndPresence) {
    FakeClientCore core;
    core.avatars = {{"http://fs/me.png", "/home/u/Avatar/me.png"}};
    // Profile 5, used below, has no entry here. Asked for with presence it is faded in the third
    // case, but not in the fourth, where childAvatar.png is chosen.
    core.presence = {{"7", true}, {"8", false}};
    const struct {
        stAvatarMember member;
        bool withPresence;
        const char* text;
    } cases[] = {
        {{5, "five@z", "", 0, "0"},
         false,
         "file='defaultAvatar.png'  source='120,0,240,120' corner='2,2,2,2'"},
        {{5, "five@z", "", 1, "0"}, false, "file='defaultAvatar.png'  source='0,0,120,120' corner='2,2,2,2'"},
        {{5, "five@z", "", 9, "0"},
         true,
         "file='defaultAvatar.png'  source='600,0,720,120' corner='2,2,2,2' fade='102'"},
        {{5, "five@z", "", 0, "1"}, true, "file='childAvatar.png'  source='120,0,240,120' corner='2,2,2,2'"},
        {{7, "me@z", "http://fs/me.png", 0, "0"}, true, "file='/home/u/Avatar/me.png' corner='2,2,2,2'"},
        {{8, "me@z", "http://fs/me.png", 0, "0"},
         true,
         "file='/home/u/Avatar/me.png' corner='2,2,2,2' fade='102'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetAvatarImageAttr(&core, &c.member, c.withPresence), c.text) << c.member.profileId;
    EXPECT_TRUE(core.downloads.empty()) << "no address, no download";
    // Without a member the text has neither corner nor fade, even though presence is asked for.
    EXPECT_EQ(GetAvatarImageAttr(&core, nullptr, true), "file='defaultAvatar.png'  source='600,0,720,120'");

    stAvatarMember missing{12, "sec.z", "http://fs/sec.png", 1, "0"};
    // without avatar files nothing is looked up or asked for, and no presence is known
    EXPECT_EQ(GetAvatarImageAttr(nullptr, &missing, true),
              "file='defaultAvatar.png'  source='0,0,120,120' corner='2,2,2,2' fade='102'");
    EXPECT_TRUE(core.downloads.empty());
    // The same member as above, now with a core: its address has no local file, so one download is
    // recorded under the member's own key.
    GetAvatarImageAttr(&core, &missing, false);
    ASSERT_EQ(core.downloads.size(), 1u);
    EXPECT_EQ(core.downloads[0].ownerKey, "sec.z");
    EXPECT_EQ(core.downloads[0].avatarUrl, "http://fs/sec.png");
    EXPECT_EQ(core.downloads[0].msg, unsigned(MSG_UPDATEAVATAR));
}

TEST(AvatarAttrTest, RoomTexts) {
    FakeClientCore core;
    // The last value picks the part of the picture: 2 gives 0,0,90,90 and 0 gives 90,0,180,90. As
    // the address has no local file, the default picture is returned and a download asked for at
    // once.
    stAvatarRoom school{"r1@conference.z", "http://fs/r.png", 2};
    EXPECT_EQ(GetMucRoomAvatarImageAttr(&core, &school),
              "file='MUCRoomAvatar.png'  source='0,0,90,90' corner='2,2,2,2'");
    ASSERT_EQ(core.downloads.size(), 1u);
    EXPECT_EQ(core.downloads[0].ownerKey, "r1@conference.z");
    // Rooms are announced with a message of their own, not the one used for members.
    EXPECT_EQ(core.downloads[0].msg, unsigned(MSG_ROOM_AVATAR_LOADED));
    stAvatarRoom plain{"r2@conference.z", "", 0};
    EXPECT_EQ(GetMucRoomAvatarImageAttr(&core, &plain),
              "file='MUCRoomAvatar.png'  source='90,0,180,90' corner='2,2,2,2'");
    EXPECT_EQ(GetMucRoomAvatarImageAttr(&core, nullptr), "file='MUCRoomAvatar.png'  source='90,0,180,90'");
}

}  // namespace
