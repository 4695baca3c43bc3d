// The contacts page's decisions against the fake services and a view that records what the page
// would do: friends and phone contacts arriving, failed requests, friend requests and invitations.
#include <gtest/gtest.h>

#include "ContactsLogic/ContactsPageLogic.h"
#include "ContactsTestRecords.h"
#include "testing/FakeServices.h"

namespace {

class ContactsPage : public ::testing::Test, public IContactsPageView {
protected:
    void ShowMatch(const std::shared_ptr<stMemberSummary>& member, const std::string& luid) override {
        did.push_back("match " + luid + " " + std::to_string(member->profileid));
    }
    void MergeFriends(const FriendList& list, bool full) override {
        did.push_back("friends " + std::to_string(list.size()) + (full ? " full" : ""));
    }
    void MergePhoneContacts(const PhoneContactList& list, bool full) override {
        did.push_back("phones " + std::to_string(list.size()) + (full ? " full" : ""));
    }
    void RefreshFriendsHeader() override { did.push_back("friends header"); }
    void RefreshPhoneHeader() override { did.push_back("phones header"); }
    void PostFriendSetChanged() override { did.push_back("friend set changed"); }
    void ShowBox(const std::string& text, const std::string& caption) override {
        did.push_back("box " + text + " " + caption);
    }

    FakeServices fakes;
    std::vector<std::string> did;
    CContactsPageLogic page{*this, fakes.contacts, fakes.org, &fakes.account, reinterpret_cast<HWND>(1)};
};

TEST_F(ContactsPage, AFriendListUpdatesTheContactIdsAndTellsTheWindowsOnce) {
    fakes.org.contacts = {"2"};
    const FriendList list = {Friend(1, "a"), Friend(2, "b", 2), Friend(3, "c", 1)};
    page.OnFriends(&list, false);
    EXPECT_EQ(fakes.org.contacts, (std::set<std::string>{"1", "3"}));
    EXPECT_EQ(did, (std::vector<std::string>{"friends 3", "friend set changed", "friends header"}));

    did.clear();
    page.OnFriends(nullptr, true);
    EXPECT_EQ(did, (std::vector<std::string>{"friends header"}));

    did.clear();
    const FriendList none;
    page.OnFriends(&none, true);
    EXPECT_EQ(did, (std::vector<std::string>{"friends 0 full", "friend set changed", "friends header"}));
}

TEST_F(ContactsPage, PhoneContactsAreMergedThenMatched) {
    fakes.contacts.cards["card-a"] = PhoneCard({"13800000001"});
    const PhoneContactList list = {PhoneContact("a", "A")};
    page.OnPhoneContacts(&list, true);
    EXPECT_EQ(did, (std::vector<std::string>{"phones 1 full", "phones header"}));
    EXPECT_EQ(fakes.contacts.asked, (std::vector<std::string>{"numbers 13800000001"}));
    did.clear();
    page.OnPhoneContacts(nullptr, false);
    EXPECT_TRUE(did.empty());
}

TEST_F(ContactsPage, OnlyTheFriendLimitHasABox) {
    const std::string limit = "0140001", other = "0140009";
    page.OnContactRequestFailed(&limit);
    page.OnContactRequestFailed(&other);
    page.OnContactRequestFailed(nullptr);
    EXPECT_EQ(did, (std::vector<std::string>{"box 好友超过指定人数 提示"}));
}

TEST_F(ContactsPage, AFriendRequestWhileOfflineSendsNothing) {
    fakes.account.online = false;
    EXPECT_FALSE(page.AddFriend("5@z", true));
    EXPECT_TRUE(fakes.contacts.asked.empty());
    EXPECT_EQ(did.size(), 1u);
    EXPECT_EQ(did[0].rfind("box 您的Veltis处于离线状态", 0), 0u);
    // the row's add button does not ask
    EXPECT_TRUE(page.AddFriend("5@z", false));
    fakes.account.online = true;
    EXPECT_TRUE(page.AddFriend("6", true));
    EXPECT_EQ(fakes.contacts.asked, (std::vector<std::string>{"add 5@z", "add 6"}));
    EXPECT_EQ(fakes.contacts.requested, (std::set<std::string>{"5@z", "6"}));
}

TEST_F(ContactsPage, AnInvitationGoesToTheNumberAndIsRecordedWhenAsked) {
    page.Invite("13800000001", false);
    page.Invite("13800000002", true);
    EXPECT_EQ(fakes.contacts.asked, (std::vector<std::string>{"invite 13800000001", "invite 13800000002"}));
    EXPECT_EQ(fakes.contacts.invited, (std::set<std::string>{"13800000002"}));
}

TEST_F(ContactsPage, TheAssistantsRowChatsWithTheAssistant) {
    EXPECT_EQ(CContactsPageLogic::FriendTarget("sec.z", ""), "sec.z");
    EXPECT_EQ(CContactsPageLogic::FriendTarget("7", "7@z"), "7@z");
}

}  // namespace
