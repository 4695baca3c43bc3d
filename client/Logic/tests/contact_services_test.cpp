// The contact and search services over a client core signed in to the scripted service: phone
// contacts' matches written in batches, the numbers asked of the organisation service, the cards
// read, and the searches answered to the window that asked.
#include <gtest/gtest.h>

#include "Data/ContactsStore.h"
#include "GroupFixture.h"
#include "Logic/ContactServices.h"

namespace {

using namespace grouptest;

std::map<std::string, std::string> StoredMatches(CDataMgr& store) {
    std::map<std::string, std::string> out;
    std::unique_ptr<std::vector<std::shared_ptr<stPhoneContactStruct>>> list(
        store.Contacts().GetPhoneContacts());
    for (const auto& c : list ? *list : std::vector<std::shared_ptr<stPhoneContactStruct>>())
        out[c->luid] = c->primaryProfileID;
    return out;
}

TEST_F(GroupTest, MatchesAreWrittenInBatchesOfTenAndAtOnceWhenFlushed) {
    SignIn();
    for (int i = 1; i <= 12; ++i) {
        stPhoneContactStruct contact;
        contact.luid = "L" + std::to_string(i);
        contact.name = "Contact " + std::to_string(i);
        ASSERT_TRUE(Store().Contacts().AddOrUpdatePhoneContact(&contact));
    }
    CCoreContactService contacts(*core);
    const auto listed = contacts.StoredPhoneContacts();
    ASSERT_EQ(listed.size(), 12u);
    EXPECT_EQ(listed[0]->name, "Contact 1");
    for (int i = 1; i <= 10; ++i)
        contacts.WriteMatch("L" + std::to_string(i), i % 2 ? "Null" : std::to_string(6000 + i));
    EXPECT_EQ(StoredMatches(Store()).at("L1"), "");  // ten wait for the eleventh
    contacts.WriteMatch("L11", "6011");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return StoredMatches(Store()).at("L11") == "6011"; }));
    const auto stored = StoredMatches(Store());
    EXPECT_EQ(stored.at("L1"), "Null");
    EXPECT_EQ(stored.at("L2"), "6002");
    contacts.WriteMatch("L12", "6012");
    contacts.FlushMatches();
    EXPECT_EQ(StoredMatches(Store()).at("L12"), "6012");
}

TEST_F(GroupTest, TheContactServiceReadsCardsAndAsksNumbersAndTheSearchServiceAnswersTheWindow) {
    groups->AddProfile(
        {{"profile-id", "6201"}, {"user-name", "6201"}, {"name", "Bob"}, {"mobile", "13800006201"}});
    SignIn();
    CCoreContactService contacts(*core);
    const stContactCard card = contacts.ParseCard(
        "<card><i name=\"name\">张三</i><i name=\"mobile\" description=\"work\">13800006201</i>"
        "<i name=\"email\">z@x.cn</i></card>");
    EXPECT_EQ(card.name, "张三");
    ASSERT_EQ(card.entries.at(stContactCard::kPhone).size(), 1u);
    EXPECT_EQ(card.entries.at(stContactCard::kPhone)[0].second, "13800006201");

    contacts.QueryNumbers(wnd.hwnd, {"13800006201"});
    ASSERT_TRUE(wnd.WaitFor(MSG_MEMBER_MOBILE));

    CCoreSearchService search(*core);
    search.SearchProfiles(wnd.hwnd, "%Bob%", 1);
    ASSERT_TRUE(wnd.WaitFor(MSG_PROFILE_SEARCH_RESULT));
    EXPECT_EQ(groups->RequestsOf("search-profile").back().tables[0][0].at("name"), "%Bob%");
    search.SearchStore(StoreSearch::Members, wnd.hwnd, "Bob", 1);
    search.SearchStore(StoreSearch::Rooms, wnd.hwnd, "Bob", 2);
    ASSERT_TRUE(wnd.WaitFor(MSG_SEARCH_MEMBERS_RESULT));
    ASSERT_TRUE(wnd.WaitFor(MSG_SEARCH_ROOMS_RESULT));
}

}  // namespace
