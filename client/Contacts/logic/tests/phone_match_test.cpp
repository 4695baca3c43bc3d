// Which texts are phone numbers and how phone contacts are matched to users: locally against the
// cached members, then by one query per arrival whose answer settles every waiting contact.
#include <gtest/gtest.h>

#include "ContactsLogic/PhoneMatch.h"
#include "ContactsLogic/PhoneNumbers.h"
#include "ContactsTestRecords.h"
#include "testing/FakeServices.h"

namespace {

TEST(PhoneNumbers, MobileAndEightDigitNumbersAreNormalisedOthersAreNot) {
    const struct {
        const char* text;
        const char* normalised;
    } cases[] = {
        {"+86-13812345678", "13812345678"},
        {"8613812345678", "13812345678"},
        {"013812345678", "13812345678"},
        {"13812345678", "13812345678"},
        {"14712345678", "14712345678"},
        {"15412345678", ""},  // 154 is no mobile prefix
        {"58123456", "58123456"},
        {"+86-98123456", "98123456"},
        {"68123456", "68123456"},
        {"78123456", ""},  // 8 digits must start with 5, 6, 8 or 9
        {"12345", ""},
        {"138123456789", ""},  // one digit too many: a whole match only
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NormalisePhoneNumber(c.text), c.normalised);
        EXPECT_EQ(IsPhoneNumber(c.text), *c.normalised != '\0');
    }
}

class Matching : public ::testing::Test, public IPhoneMatchView {
protected:
    void ShowMatch(const std::shared_ptr<stMemberSummary>& member, const std::string& luid) override {
        shown.push_back(luid + "=" + std::to_string(member->profileid));
    }

    std::shared_ptr<stProfileMobile> Answer(int64_t id, const std::string& mobile, bool registered = true) {
        auto m = std::make_shared<stProfileMobile>();
        m->profileid = id;
        m->mobile = mobile;
        m->name = "user" + std::to_string(id);
        m->registered = registered;
        return m;
    }

    FakeServices fakes;
    std::vector<std::string> shown;
    CPhoneMatcher matcher{fakes.contacts, fakes.org, *this, reinterpret_cast<HWND>(1)};
};

TEST_F(Matching, AFriendsNumberWinsOverAnotherUsersAndTheLastFoundOtherwise) {
    fakes.contacts.cards["card-a"] = PhoneCard({"13800000001", "13800000002"});
    fakes.contacts.cards["card-b"] = PhoneCard({"13800000001", "13800000003"});
    fakes.contacts.byMobile["13800000001"] = Member(11, "stranger");
    fakes.contacts.byMobile["13800000002"] = Member(12, "friend");
    fakes.contacts.byMobile["13800000003"] = Member(13, "other");
    fakes.org.contacts.insert("12");
    std::vector<std::string> entries;
    EXPECT_EQ(matcher.MatchNumbers(*PhoneContact("a", "A"), &entries), "12");
    EXPECT_EQ(entries, (std::vector<std::string>{"13800000001", "13800000002"}));
    EXPECT_EQ(matcher.MatchNumbers(*PhoneContact("b", "B"), nullptr), "13");
    EXPECT_EQ(matcher.MatchNumbers(*PhoneContact("c", "no card"), nullptr), kNoMatch);
}

TEST_F(Matching, UnmatchedContactsAreStoredNullAtOnceAndTheirNumbersGoOutInOneQuery) {
    fakes.contacts.cards["card-a"] = PhoneCard({"+86-13800000001", "12345"});
    fakes.contacts.cards["card-b"] = PhoneCard({"58123456"});
    fakes.contacts.cards["card-c"] = PhoneCard({"13800000009"});
    fakes.contacts.byMobile["13800000009"] = Member(19, "known");
    fakes.org.members["19"] = Member(19, "known");
    matcher.MatchContacts({PhoneContact("a", "A"), PhoneContact("b", "B"), PhoneContact("c", "C"),
                           PhoneContact("d", "tried", "Null"), PhoneContact("e", "matched", "77")});
    EXPECT_EQ(fakes.contacts.matches,
              (std::vector<std::pair<std::string, std::string>>{{"a", "Null"}, {"b", "Null"}, {"c", "19"}}));
    EXPECT_EQ(shown, (std::vector<std::string>{"c=19"}));
    // the five digits are never sent; one query for the arrival
    EXPECT_EQ(fakes.contacts.asked, (std::vector<std::string>{"numbers 13800000001 58123456"}));
    EXPECT_EQ(matcher.PendingContacts(), 2u);
}

TEST_F(Matching, NoQueryWhenNoContactNeedsOne) {
    fakes.contacts.cards["card-a"] = PhoneCard({"12345"});
    matcher.MatchContacts({PhoneContact("a", "A"), PhoneContact("b", "B", "Null")});
    EXPECT_TRUE(fakes.contacts.asked.empty());
    EXPECT_EQ(fakes.contacts.matches.size(), 1u);
}

TEST_F(Matching, AnAnswerSettlesEveryWaitingContactAndMatchesTwoContactsSharingANumber) {
    fakes.contacts.cards["card-a"] = PhoneCard({"13800000001"});
    fakes.contacts.cards["card-b"] = PhoneCard({"13800000001"});
    fakes.contacts.cards["card-c"] = PhoneCard({"13800000005"});
    matcher.MatchContacts({PhoneContact("a", "A"), PhoneContact("b", "B"), PhoneContact("c", "C")});
    // a number several contacts share is listed once per contact
    EXPECT_EQ(fakes.contacts.asked.back(), "numbers 13800000001 13800000001 13800000005");
    fakes.contacts.matches.clear();

    EXPECT_TRUE(matcher.OnAnswer(nullptr).empty());
    EXPECT_EQ(matcher.PendingContacts(), 3u);

    ProfileMobileMap answer{{"13800000001", Answer(21, "13800000001")},
                            {"13800000005", Answer(25, "13800000005", false)}};
    auto matched = matcher.OnAnswer(&answer);
    ASSERT_EQ(matched.size(), 2u);
    EXPECT_EQ(shown, (std::vector<std::string>{"a=21", "b=21"}));
    // the stored "Null" is replaced by the match
    EXPECT_EQ(fakes.contacts.matches,
              (std::vector<std::pair<std::string, std::string>>{{"a", "21"}, {"b", "21"}}));
    EXPECT_EQ(matcher.PendingContacts(), 0u);
    // the registered user is cached by its profile id
    ASSERT_TRUE(fakes.org.members.count("21"));
    // a later answer finds nobody waiting
    EXPECT_TRUE(matcher.OnAnswer(&answer).empty());
}

TEST_F(Matching, TheAnswersFriendIsChosenElseTheLastRegistered) {
    ProfileMobileMap answer{{"1", Answer(31, "1")}, {"2", Answer(32, "2")}, {"3", Answer(33, "3", false)}};
    EXPECT_EQ(CPhoneMatcher::FindMatchForNumbers(answer, {"1", "2", "3"}, fakes.org)->profileid, 32);
    fakes.org.contacts.insert("31");
    EXPECT_EQ(CPhoneMatcher::FindMatchForNumbers(answer, {"1", "2", "3"}, fakes.org)->profileid, 31);
    EXPECT_FALSE(CPhoneMatcher::FindMatchForNumbers(answer, {"3", "4"}, fakes.org));
}

TEST_F(Matching, TheCardsUnregisteredNumbersWaitForTheirOwnQuery) {
    matcher.QueryContactNumbers("a", {});
    EXPECT_TRUE(fakes.contacts.asked.empty());
    matcher.QueryContactNumbers("a", {"13800000001", "58123456"});
    EXPECT_EQ(fakes.contacts.asked, (std::vector<std::string>{"numbers 13800000001 58123456"}));
    ProfileMobileMap answer{{"58123456", Answer(41, "58123456")}};
    ASSERT_EQ(matcher.OnAnswer(&answer).size(), 1u);
    EXPECT_EQ(shown, (std::vector<std::string>{"a=41"}));
}

}  // namespace
