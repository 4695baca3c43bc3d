/*
 * Pins down the info card's rules without a window: what is visible at opening, how stored fields
 * are shown, and what a save sends. The save tests fill a CardEdits, change a few fields between
 * calls of CollectCardEdits and compare the returned records. A field that must not be sent is
 * recognised by kInfoNotChange, so that value is checked as carefully as the real ones. Because a
 * test reuses its edits, flags set early on still hold in its later steps.
 */
#include <gtest/gtest.h>

#include "ProfileLogic/OrgEntries.h"
#include "ProfileLogic/PersonalInfo.h"

TEST(PersonalInfoCard, AreasFromHowTheCardWasOpened) {
    using Work = CardAreas::Work;
    // The id is compared with "u1001", the user's own. In the fifth row the own card is opened by
    // mobile number, so the id differs and Work::Shown comes from the own flag; that flag also
    // turns add off there, while the own card opened by profile id keeps it. The secretary's row
    // has a profile id, yet loses text messages, video calls and add.
    struct Row {
        const char* id;
        bool byProfileId, own, contact;
        int toolBar;
        bool chat, sms, meeting, add;
        Work work;
    } rows[] = {
        // the own card: edit button, moments shown
        {"u1001", true, true, false, 0, true, true, true, true, Work::Shown},
        // a contact: actions, moments shown
        {"u2002", true, false, true, 2, true, true, true, true, Work::Shown},
        // a stranger: the organisation service is asked about the moments entry
        {"u3003", true, false, false, 2, true, true, true, true, Work::Ask},
        // by mobile number: no chat, text message or video call
        {"13800000009", false, false, false, 2, false, false, false, true, Work::Ask},
        {"13800000001", false, true, false, 0, false, false, false, false, Work::Shown},
        // the secretary: chat only, nothing asked
        {kSecretaryCardId, true, false, false, 2, true, false, false, false, Work::Hidden},
    };
    for (const Row& r : rows) {
        const CardAreas a = InitialCardAreas(r.id, r.byProfileId, r.own, "u1001", r.contact);
        // Names the row in a failure message, since the checks below would otherwise look alike
        // for all rows.
        SCOPED_TRACE(r.id);
        EXPECT_EQ(a.toolBarPage, r.toolBar);
        EXPECT_EQ(a.chat, r.chat);
        EXPECT_EQ(a.sms, r.sms);
        EXPECT_EQ(a.meeting, r.meeting);
        EXPECT_EQ(a.add, r.add);
        EXPECT_EQ(a.work, r.work);
    }
}

TEST(PersonalInfoCard, AStrangerInNoSharedOrganisationGetsTextMessagesInsteadOfChat) {
    const SameOrgAreas same = AreasAfterSameOrg(true, true);
    EXPECT_TRUE(same.work);
    EXPECT_FALSE(same.hideChat);
    const SameOrgAreas stranger = AreasAfterSameOrg(false, true);
    EXPECT_FALSE(stranger.work);
    EXPECT_TRUE(stranger.hideChat);
    EXPECT_TRUE(stranger.showSms);
    // A card opened by mobile number gets no text messages in place of the chat.
    EXPECT_FALSE(AreasAfterSameOrg(false, false).showSms);
}

TEST(PersonalInfoCard, StoredFieldsAsShown) {
    EXPECT_EQ(BirthdayLabel(""), "");
    EXPECT_EQ(BirthdayLabel("1990-05-12"), "1990年05月12日");
    EXPECT_EQ(BirthdayLabel("1990-05-12 00:00:00"), "1990年05月12日");
    // A stored year alone is still shown, with the units of the missing parts left standing.
    EXPECT_EQ(BirthdayLabel("1990"), "1990年月日");
    EXPECT_EQ(GenderLabel(1), "男");
    EXPECT_EQ(GenderLabel(0), "女");
    // Any value but 1 takes the second label.
    EXPECT_EQ(GenderLabel(2), "女");
    EXPECT_NE(GenderIconAttr(1).find("male.png"), std::string::npos);
    EXPECT_NE(GenderIconAttr(0).find("female.png"), std::string::npos);
}

TEST(PersonalInfoCard, BirthdayListsRunNewestFirstAndStopAtToday) {
    const std::vector<std::string> years = BirthYearItems(2026);
    // Both ends count: 2026 - 1960 + 1 = 67.
    ASSERT_EQ(years.size(), 67u);
    EXPECT_EQ(years.front(), "2026年");
    EXPECT_EQ(years.back(), "1960年");
    EXPECT_EQ(BirthMonthItems(2026, 2026, 3), (std::vector<std::string>{"03月", "02月", "01月"}));
    EXPECT_EQ(BirthMonthItems(1990, 2026, 3).size(), 12u);
    EXPECT_EQ(BirthMonthItems(1990, 2026, 3).front(), "12月");
    // The cutoff at today applies only to the current month, so a February of the past has its
    // full length.
    EXPECT_EQ(BirthDayItems(2000, 2, 2026, 3, 5).size(), 29u);  // a leap year
    EXPECT_EQ(BirthDayItems(2001, 2, 2026, 3, 5).size(), 28u);
    EXPECT_EQ(BirthDayItems(2026, 3, 2026, 3, 5).front(), "05日");
    EXPECT_EQ(BirthDayItems(2026, 3, 2026, 3, 5).back(), "01日");
    // The number is read back from an item up to its unit, and the leading zero does not matter.
    // An empty combo gives 0, which is no valid year, month or day.
    EXPECT_EQ(LeadingNumber("1990年"), 1990);
    EXPECT_EQ(LeadingNumber("05月"), 5);
    EXPECT_EQ(LeadingNumber(""), 0);
}

TEST(PersonalInfoCard, ASaveSendsOnlyWhatChanged) {
    CardEdits edits;
    // The name has no changed flag; it is sent only when it differs from the one shown.
    edits.name = edits.shownName = "张三";
    CardEditResult untouched = CollectCardEdits(edits);
    EXPECT_EQ(untouched.error, "");
    EXPECT_EQ(untouched.detail.name, kInfoNotChange);
    EXPECT_EQ(untouched.detail.sex, kInfoNotChange);
    EXPECT_EQ(untouched.detail.birthday, kInfoNotChange);
    EXPECT_EQ(untouched.detail.school, kInfoNotChange);

    edits.name = "张三丰";
    edits.genderIndex = 1;
    edits.genderChanged = true;
    edits.year = "1990年";
    edits.month = "05月";
    edits.day = "12日";
    edits.birthdayChanged = true;
    edits.school = "第一中学";
    edits.schoolChanged = true;
    const CardEditResult changed = CollectCardEdits(edits);
    EXPECT_EQ(changed.error, "");
    EXPECT_EQ(changed.detail.name, "张三丰");
    EXPECT_EQ(changed.detail.sex, "1");
    EXPECT_EQ(changed.detail.birthday, "1990-05-12 00:00:00");
    EXPECT_EQ(changed.detail.school, "第一中学");
    // No address flag is set and the detail equals its starting text, so changes elsewhere on the
    // card leave the address alone.
    EXPECT_EQ(changed.detail.address, kInfoNotChange);
    EXPECT_EQ(changed.detail.avatar, kInfoNotChange);

    // a birthday goes only with year, month and day chosen: a changed year alone empties the other two
    for (auto [month, day] : {std::pair{"05月", ""}, std::pair{"", ""}, std::pair{"", "12日"}}) {
        edits.month = month;
        edits.day = day;
        // birthdayChanged is still true from above, so it is the empty part that holds the
        // birthday back.
        EXPECT_EQ(CollectCardEdits(edits).detail.birthday, kInfoNotChange) << month << day;
    }
}

TEST(PersonalInfoCard, AddressAndHometownGoComposedWhenTheirEditorsChanged) {
    CardEdits edits;
    edits.name = edits.shownName = "张三";
    edits.province = edits.city = "北京市";
    edits.area = "海淀区";
    // The detail is compared with its starting text, while the combos report through
    // addressChanged.
    edits.detail = edits.detailAtStart = "中关村";
    edits.htProvince = "浙江省";
    edits.htCity = "杭州市";
    edits.htArea = "西湖区";
    CardEditResult result = CollectCardEdits(edits);
    EXPECT_EQ(result.detail.address, kInfoNotChange);
    EXPECT_EQ(result.detail.hometown, kInfoNotChange);

    edits.detail = "中关村大街1号";  // the detail alone
    result = CollectCardEdits(edits);
    EXPECT_EQ(result.detail.address, "北京市@/海淀区@/中关村大街1号");
    EXPECT_EQ(result.detail.hometown, kInfoNotChange);

    // With the detail back at its starting text, only the flag can make the address go out.
    edits.detail = edits.detailAtStart;
    edits.addressChanged = edits.hometownChanged = true;
    result = CollectCardEdits(edits);
    EXPECT_EQ(result.detail.address, "北京市@/海淀区@/中关村");
    EXPECT_EQ(result.detail.hometown, "浙江省@/杭州市@/西湖区");

    // For a region the area is left out, and with an empty detail no separator follows the name.
    edits.province = edits.city = "香港";
    edits.area = "中西区";
    edits.detail.clear();
    EXPECT_EQ(CollectCardEdits(edits).detail.address, "香港");
}

TEST(PersonalInfoCard, ANameOutsideTwoToTwelveCharactersIsRefusedTouchedOrNot) {
    // These have 0, 1 and 13 characters. The name equals the one shown, so the check does not
    // depend on an edit.
    for (const char* name : {"", "张", "一二三四五六七八九十一二三"}) {
        CardEdits edits;
        edits.name = edits.shownName = name;
        EXPECT_EQ(CollectCardEdits(edits).error, kCardBadName) << name;
    }
    CardEdits twelve;
    // Twelve characters take 36 bytes in UTF-8, so a limit on bytes would refuse this name.
    // shownName is empty here, so the name also counts as changed.
    twelve.name = "一二三四五六七八九十一二";  // counted in characters, not bytes
    EXPECT_EQ(CollectCardEdits(twelve).error, "");
    EXPECT_EQ(CollectCardEdits(twelve).detail.name, twelve.name);
}

TEST(PersonalInfoCard, APhotoOpensItsFileUnlessItIsTheDefaultPicture) {
    // The path is what lies between file=' and the quote before corner, so a text without a corner
    // part gives nothing.
    EXPECT_EQ(PhotoFileOf("file='/home/u/Avatar/a.png' corner='2,2,2,2'"), "/home/u/Avatar/a.png");
    EXPECT_EQ(PhotoFileOf("file='defaultAvatar.png'  source='0,0,120,120' corner='2,2,2,2'"), "");
    EXPECT_EQ(PhotoFileOf("file='icon_sec.png'"), "");
    EXPECT_EQ(PhotoFileOf(""), "");
}

TEST(PersonalInfoCard, TelephonesAndEmailsOfTheEntries) {
    // The refused texts each break one rule: 178 is no accepted start, 0571-12345 has five digits
    // after the dash where six are needed, 571 lacks the leading 0, and 01 is too short for an
    // area code. Among the e-mails, capitals are allowed only before the @, the domain needs a
    // dot, and a blank is refused. One digit too many also fails, as the whole text must match.
    struct Case {
        const char* text;
        bool telephone, email;
    } cases[] = {
        {"13812345678", true, false},      {"15812345678", true, false},
        {"18812345678", true, false},      {"17812345678", false, false},
        {"1381234567", false, false},      {"138123456789", false, false},
        {"010-1234567", true, false},      {"0571-12345678", true, false},
        {"0571-12345", false, false},      {"571-1234567", false, false},
        {"01-1234567", false, false},      {"a.b-c_d@veltis.com", false, true},
        {"li@veltis.com.cn", false, true}, {"li@Veltis.com", false, false},
        {"li@veltis", false, false},       {"li veltis@x.com", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsCardTelephone(c.text), c.telephone) << c.text;
        EXPECT_EQ(IsCardEmail(c.text), c.email) << c.text;
    }
}

TEST(PersonalInfoCard, EntriesSendTheirIdsAndOnlyChangedValidValues) {
    CardEdits edits;
    edits.name = edits.shownName = "张三";
    // Each entry is kind, member id, telephone with its changed flag, then e-mail with its flag.
    // The odd texts stand where that kind of entry is not checked: a teacher's e-mail and both of
    // a family's fields must not raise an error.
    edits.entries = {{kCompanyEntry, "101", "13812345678", false, "li@veltis.com", true},
                     {kTeacherEntry, "102", "010-1234567", true, "not checked", true},
                     {kFamilyEntry, "103", "bad", true, "bad", true},
                     {kOtherEntry, "104", "", true, "", true}};
    CardEditResult result = CollectCardEdits(edits);
    ASSERT_EQ(result.error, "");
    // Each entry gives a record with its member id, even when nothing in it is to be sent.
    ASSERT_EQ(result.orgs.size(), 4u);
    EXPECT_EQ(result.orgs[0].memberId, "101");
    EXPECT_EQ(result.orgs[0].telOffice, kInfoNotChange);  // not touched
    EXPECT_EQ(result.orgs[0].email, "li@veltis.com");
    EXPECT_EQ(result.orgs[1].telOffice, "010-1234567");
    EXPECT_EQ(result.orgs[1].email, kInfoNotChange);      // a teacher's entry has no e-mail
    EXPECT_EQ(result.orgs[2].telOffice, kInfoNotChange);  // a family's: nothing edited
    EXPECT_EQ(result.orgs[3].telOffice, kInfoNotChange);  // an empty editor is never sent
    EXPECT_EQ(result.orgs[3].email, kInfoNotChange);

    // This entry's telephone flag is false, so the refusal shows that unchanged numbers are
    // checked as well.
    edits.entries[0].telephone = "17812345678";
    EXPECT_EQ(CollectCardEdits(edits).error, kCardBadTelephone);
    // The telephone is checked before the e-mail, so it must be valid again for the e-mail's error
    // to appear.
    edits.entries[0].telephone = "13812345678";
    edits.entries[0].email = "li@veltis";
    EXPECT_EQ(CollectCardEdits(edits).error, kCardBadEmail);
}
