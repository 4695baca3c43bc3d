/*
 * Checks the rules behind creating a group, the group card and the room settings by calling plain
 * functions with literal inputs, so no test opens a window. Most tests walk a table of cases that
 * sits beside the rule it covers. Together they fix the boundary values the windows depend on: the
 * selection limit, the invitation limit, the administrator limit and the label width caps.
 */
#include <gtest/gtest.h>

#include "RoomsLogic/CreateGroup.h"
#include "RoomsLogic/GroupCard.h"
#include "RoomsLogic/RoomPage.h"
#include "RoomsLogic/RoomSettings.h"

namespace {

TEST(CreateGroupTest, TheHintIsNoNameAndOnlyPeopleAreSent) {
    // The hint counts as a missing name because the edit control holds it as ordinary text while
    // it is unused.
    EXPECT_TRUE(GroupNameMissing(""));
    EXPECT_TRUE(GroupNameMissing(kGroupNameHint));
    EXPECT_FALSE(GroupNameMissing("研发群"));
    stSelection chosen{{SelectKind::Department, "7101"}};
    EXPECT_TRUE(ChosenPeople(chosen).empty());
    chosen.emplace(SelectKind::Person, "b@z");
    chosen.emplace(SelectKind::Room, "r@conference.z");
    chosen.emplace(SelectKind::Person, "a@z");
    chosen.emplace(SelectKind::Phone, "13800000009");
    // Only Person entries come back, in the order they were chosen: b before a shows that the
    // result is not sorted.
    EXPECT_EQ(ChosenPeople(chosen), (std::vector<std::string>{"b@z", "a@z"}));
}

TEST(CreateGroupTest, TheSelectorTakes499PeopleAndRefusesThe500th) {
    auto param = CreateGroupSelectorRequest("me@z");
    EXPECT_EQ(param->minPeople, 2);
    EXPECT_EQ(param->optionBits, 0x86);
    EXPECT_TRUE(param->IsExcluded("me@z"));
    for (int i = 0; i < kCreateGroupMaxChosen; ++i)
        ASSERT_EQ(param->AddSelected(SelectKind::Person, "u" + std::to_string(i) + "@z", nullptr), 0);
    // AddSelected answers 0 for an accepted entry and 1 for a refused one, and a refused entry
    // must not end up in the selection.
    EXPECT_EQ(param->AddSelected(SelectKind::Person, "last@z", nullptr), 1);
    EXPECT_FALSE(param->IsSelected("last@z"));
}

TEST(GroupCardTest, AnUnchangedOrMissingAvatarShowsTheDefaultCell) {
    EXPECT_EQ(CardAvatarOf("info_not_change", "", false), CardAvatar::Default);
    EXPECT_EQ(CardAvatarOf("", "", false), CardAvatar::Default);
    EXPECT_EQ(CardAvatarOf("http://f/a.png", "/tmp/a.png", true), CardAvatar::File);
    // The address and path equal those of the File case above; only the last argument differs, so
    // that flag decides between showing the file and downloading it.
    EXPECT_EQ(CardAvatarOf("http://f/a.png", "/tmp/a.png", false), CardAvatar::Download);
    EXPECT_EQ(CardAvatarOf("http://f/a.png", "", false), CardAvatar::Download);
    EXPECT_STREQ(kCardDefaultAvatar, "file='MUCRoomAvatar.png' source='0,0,90,90'");
}

TEST(RoomSettingsTest, RemoveModeStartsWithTheButtonsItsStartAllows) {
    struct Case {
        bool selfGroup;
        int role;
        bool own, shown;
    } cases[] = {
        {false, 2, false, true}, {false, 3, false, false}, {false, 4, false, false}, {false, 2, true, false},
        {true, 3, false, true},  {true, 4, false, true},   {true, 2, false, true},   {true, 3, true, false},
    };
    // An own row never shows the button. On other rows a self-built group shows it for roles 2, 3
    // and 4, any other group for role 2 alone.
    for (const Case& c : cases)
        EXPECT_EQ(KickShownAtStart(c.selfGroup, c.role, c.own), c.shown) << c.selfGroup << "/" << c.role;
}

TEST(RoomSettingsTest, InvitationsFillTheRoomUpToItsLimit) {
    // The limit is the free space, 100 - 98 = 2, and it stops at zero: 120 members give 0, not
    // -20.
    EXPECT_EQ(InviteLimit(kDefaultRoomMaxMembers, 98), 2);
    EXPECT_EQ(InviteLimit(kDefaultRoomMaxMembers, 100), 0);
    EXPECT_EQ(InviteLimit(kDefaultRoomMaxMembers, 120), 0);
}

TEST(RoomSettingsTest, FiveAdministratorsAreSetASixthIsRefused) {
    std::vector<stAdminRow> rows;
    // Of the six rows the first two already have role 4 and the first five are chosen, so exactly
    // five administrators are wanted.
    for (int i = 0; i < 6; ++i)
        rows.push_back({"m" + std::to_string(i) + "@z", i < 2 ? 4 : 2, i < 5});
    rows.push_back({"old@z", 4, false});
    auto changes = AdminChangesOf(rows);
    ASSERT_TRUE(changes);
    // Only differences are reported: m0 and m1 keep their role and are left out, m2 to m4 gain it,
    // and old@z loses it.
    EXPECT_EQ(*changes, (std::vector<std::pair<std::string, bool>>{
                            {"m2@z", true}, {"m3@z", true}, {"m4@z", true}, {"old@z", false}}));
    // A sixth chosen row gives no result at all, which callers must tell apart from the empty list
    // below, where the choice is valid but changes nothing.
    rows[5].chosen = true;
    EXPECT_FALSE(AdminChangesOf(rows));
    EXPECT_EQ(TooManyAdminsText(), "最多设置5个管理员");
    rows = {{"a@z", 4, true}, {"b@z", 2, false}};
    EXPECT_TRUE(AdminChangesOf(rows)->empty());
}

TEST(RoomSettingsTest, EachOptionSendsItsPairsRequestAndEachLabelFindsItsOptions) {
    struct Case {
        const char* option;
        PairRequest request;
        const char* field;
        const char* value;
    } cases[] = {
        {"inviteAuth_All", PairRequest::ConfigField, "invite", "1"},
        {"inviteAuth_admin", PairRequest::ConfigField, "invite", "0"},
        {"selfGroup_NeedAudit", PairRequest::ConfigField, "needaudit", "1"},
        {"selfGroup_NoNeedAudit", PairRequest::ConfigField, "needaudit", "0"},
        {"HistoryBefore_noAccess", PairRequest::ConfigField, "privacy", "0"},
        {"HistoryBefore_access", PairRequest::ConfigField, "privacy", "1"},
        {"msgRemind_withRem", PairRequest::NoticeFlag, "", "1"},
        {"msgRemind_withoutRem", PairRequest::NoticeFlag, "", "0"},
        {"other", PairRequest::None, "", ""},
    };
    for (const Case& c : cases) {
        const stPairOption o = PairOptionOf(c.option);
        EXPECT_EQ(o.request, c.request) << c.option;
        EXPECT_EQ(o.field, c.field) << c.option;
        EXPECT_EQ(o.value, c.value) << c.option;
    }
    // The order of the options is part of the result, not just which ones belong to the label.
    EXPECT_EQ(LabelOptionsOf("settingChatRecord"),
              (std::vector<std::string>{"HistoryBefore_noAccess", "HistoryBefore_access"}));
    EXPECT_EQ(LabelOptionsOf("settingAddMember").front(), "inviteAuth_admin");
    EXPECT_TRUE(LabelOptionsOf("btnQuitRoom").empty());
}

TEST(RoomSettingsTest, TheNameLabelIsCappedAtOpeningAndAfterARenameOnly) {
    struct Case {
        int width;
        NameWidthAt at;
        int label;
    } cases[] = {
        {280, NameWidthAt::Opening, 310}, {281, NameWidthAt::Opening, 310},
        {100, NameWidthAt::Opening, 130}, {350, NameWidthAt::Rename, 380},
        {351, NameWidthAt::Rename, 380},  {400, NameWidthAt::Rename, 380},
        {100, NameWidthAt::Rename, 130},  {500, NameWidthAt::Announced, 530},
    };
    // The label is the text width plus 30, after a cap that depends on the occasion. Opening caps
    // the text at 280, so 281 gives 310; Rename caps it at 350, so 400 gives 380; Announced has no
    // cap, so 500 gives 530.
    for (const Case& c : cases)
        EXPECT_EQ(NameLabelWidth(c.width, c.at), c.label) << c.width;
}

}  // namespace
