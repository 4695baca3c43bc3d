// The contact sync of phone contacts and friends against the contact service: the stored list
// first, negotiation with the stored anchor, full and partial answers with deletions, the anchor
// after the rows, pushes, and the contact operations with their failures.
#include <gloox/tag.h>

#include "Data/DataMgr.h"
#include "Logic/ContactMgr.h"
#include "SyncRecorder.h"
#include "service/Pushes.h"

using namespace coretest;
using namespace vt::svc;

namespace {

class ContactsTest : public SyncTestBase {
protected:
    void SetUp() override {
        SyncTestBase::SetUp();
        Online();
        contacts = core->Managers().GetContactMgr();
        ASSERT_TRUE(contacts);
    }
    std::string Anchor(int dataset) { return Store().KeyValues().GetETagByParts(66, dataset, 0, ""); }
    std::vector<std::shared_ptr<const gloox::Tag>> Negotiations(const std::string& dataset) {
        std::vector<std::shared_ptr<const gloox::Tag>> out;
        for (const auto& iq : Sent("x", "contact.solvar"))
            if (iq->findChild("x")->findAttribute("dataid") == dataset)
                out.push_back(iq);
        return out;
    }
    template <class List>
    static std::vector<std::string> Keys(const List& list) {
        std::vector<std::string> out;
        for (const auto& c : list) {
            if constexpr (std::is_same_v<typename List::value_type, std::shared_ptr<stFriendInfo>>)
                out.push_back(c->jid + ":" + std::to_string(c->flag));
            else
                out.push_back(c->luid + ":" + std::to_string(c->flag));
        }
        return out;
    }

    std::shared_ptr<CContactMgr> contacts;
};

TEST_F(ContactsTest, PhoneContactsArriveInFullThenAsChanges) {
    for (int i = 0; i < 11; ++i)
        svc.Sync().SetPhoneContact(kOwn, "L" + std::to_string(i), "Name " + std::to_string(i), "py", "p");
    contacts->QueryContactsAsync(true);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sync.Count(MSG_PHONE_CONTACTS_RESULT) == 2; }));
    auto posts = sync.Of(MSG_PHONE_CONTACTS_RESULT);
    EXPECT_EQ(posts[0].l, 1);
    EXPECT_TRUE(posts[0].phones.empty()) << "nothing stored yet";
    EXPECT_EQ(posts[1].l, 1) << "a full answer";
    ASSERT_EQ(posts[1].phones.size(), 11u);
    EXPECT_EQ(posts[1].phones[0]->name, "Name 0");
    EXPECT_NE(posts[1].phones[0]->detailInfo.find("luid='L0'"), std::string::npos);
    std::unique_ptr<std::vector<std::shared_ptr<stPhoneContactStruct>>> stored(
        Store().Contacts().GetPhoneContacts());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 11u);
    EXPECT_EQ(Anchor(2), "A11");
    auto first = Negotiations("0002");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->findChild("x")->findAttribute("version"), "2.0");
    EXPECT_FALSE(first[0]->findChild("x")->findChild("lastAnchor")) << "no anchor is stored";

    svc.Sync().RemoveContact(kOwn, "0002", "L3");
    svc.Sync().SetPhoneContact(kOwn, "L20", "New");
    contacts->QueryContactsAsync(false);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sync.Count(MSG_PHONE_CONTACTS_RESULT) == 3; }));
    auto changes = sync.Of(MSG_PHONE_CONTACTS_RESULT)[2];
    EXPECT_EQ(changes.l, 0);
    EXPECT_EQ(Keys(changes.phones), (std::vector<std::string>{"L20:0", "L3:2"}));
    EXPECT_EQ(Negotiations("0002")[1]->findChild("x")->findChild("lastAnchor")->cdata(), "A11");
    stored = Store().Contacts().GetPhoneContacts();
    EXPECT_EQ(stored->size(), 11u);
    EXPECT_EQ(Anchor(2), "A13");
    EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();
}

TEST_F(ContactsTest, FriendsFollowTheOperationsAndAFullAnswerReplacesThem) {
    svc.Sync().SetFriendHeader({"jid", "name", "sex", "pyjc-name", "flag"});  // no profileid column
    svc.Sync().SetFriend(kOwn, "12345@z", {{"name", "Zhang"}, {"sex", "1"}, {"pyjc-name", "z"}});
    contacts->SyncFriendsAsync();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sync.Count(MSG_FRIENDS_RESULT) == 2; }));
    auto full = sync.Of(MSG_FRIENDS_RESULT)[1];
    EXPECT_EQ(full.l, 1);
    ASSERT_EQ(full.friends.size(), 1u);
    EXPECT_EQ(full.friends[0]->profileid, 12345);
    EXPECT_EQ(full.friends[0]->name, "Zhang");
    EXPECT_EQ(full.friends[0]->gender, 1);
    EXPECT_FALSE(Negotiations("0003")[0]->findChild("x")->hasAttribute("version"));

    // add and delete reach the service as bare JIDs; a push makes the client negotiate again
    contacts->SendInviteAsync("u1002", "", true);
    contacts->DeleteContactAsync("12345@z/pc_win");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return svc.Sync().ContactOps().size() == 2; }));
    EXPECT_EQ(svc.Sync().ContactOps()[0].jid, "u1002@z");
    EXPECT_EQ(svc.Sync().ContactOps()[1].jid, "12345@z");
    svc.Push(kOwn, FriendsNegotiatePush(core->GetClientJid()));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sync.Count(MSG_FRIENDS_RESULT) == 4; }));
    auto changes = sync.Of(MSG_FRIENDS_RESULT)[3];
    EXPECT_EQ(changes.l, 0);
    EXPECT_EQ(Keys(changes.friends), (std::vector<std::string>{"12345@z:2", "u1002@z:0"}));
    std::unique_ptr<std::vector<std::shared_ptr<stFriendInfo>>> stored(Store().Friends().GetFriends());
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_EQ(stored->front()->jid, "u1002@z");

    // the service forgot the anchor: a full answer with no rows empties the table
    svc.Sync().RemoveContact(kOwn, "0003", "u1002@z");
    Store().KeyValues().SetETagByParts(66, 3, 0, "", "A999");
    contacts->SyncFriendsAsync();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sync.Count(MSG_FRIENDS_RESULT) == 6; }));
    EXPECT_EQ(sync.Of(MSG_FRIENDS_RESULT)[5].l, 1);
    EXPECT_TRUE(sync.Of(MSG_FRIENDS_RESULT)[5].friends.empty());
    stored = Store().Friends().GetFriends();
    EXPECT_TRUE(!stored || stored->empty());
    EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();
}

TEST_F(ContactsTest, AFailedInviteIsReportedWithItsCode) {
    svc.QueueAnswer(
        "contact", "contact.solvar",
        "<iq type='error' id='{id}' from='contact.z' to='{from}'><error type='cancel' code='0302'/></iq>");
    contacts->SendInviteAsync("13900000000", "", false);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sync.Count(MSG_CONTACT_RESULT) == 1; }));
    EXPECT_EQ(sync.Of(MSG_CONTACT_RESULT)[0].text, "0302");
    // an answer to an invitation is not reported
    svc.QueueAnswer(
        "contact", "contact.solvar",
        "<iq type='error' id='{id}' from='contact.z' to='{from}'><error type='cancel' code='0303'/></iq>");
    contacts->AcceptInviteAsync("thread-1", "");
    contacts->RejectInviteAsync("thread-2", "");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return svc.Sync().ContactOps().size() == 1; }));
    EXPECT_EQ(svc.Sync().ContactOps()[0].action, "reject");
    EXPECT_EQ(svc.Sync().ContactOps()[0].thread, "thread-2");
    EXPECT_EQ(sync.Count(MSG_CONTACT_RESULT), 1u);
}

}  // namespace
