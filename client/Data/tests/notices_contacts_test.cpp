/*
 * Checks the stores for reliable notices, phone contacts, presence and the service directory
 * against one account database. Each test writes through a store and then compares the store's own
 * answers or the raw rows read by SQL. Much of it pins down what happens on a repeated key, an
 * unknown key or an empty table, where the stores differ: some answer null, some an empty object,
 * some false. Later steps count the rows left by earlier ones, so their order matters.
 */
#include <gtest/gtest.h>

#include "DataMgrTestUtil.h"
#include "Records/ReliableNotice.h"
#include "Records/ServiceRecords.h"

namespace {

using datatest::Rows;
using Notices = std::unique_ptr<std::vector<std::shared_ptr<stReliableNotice>>>;

class StoresTest : public datatest::DataMgrTest {
protected:
    void SetUp() override { ASSERT_TRUE(Mgr()->Init("st")); }
    std::vector<std::vector<std::string>> Q(const std::string& sql) { return Rows(AccountDb("st"), sql); }
    static stReliableNotice N(const std::string& id, int64_t seq, int state) {
        stReliableNotice n;
        n.id = id;
        n.sequence = seq;
        n.state = state;
        n.datetime = static_cast<int32_t>(seq);
        return n;
    }
};

TEST_F(StoresTest, NoticeStates) {
    EXPECT_EQ(Mgr()->Notices().GetLatestNoticeSequence(true), -1);
    EXPECT_EQ(Mgr()->Notices().GetLatestNoticeSequence(false), -1);
    auto n = N("n1", 7, 3);
    ASSERT_TRUE(Mgr()->Notices().AddReliableNotice(&n));
    ASSERT_TRUE(Mgr()->Notices().AddReliableNotice(&n));
    n.state = 4;
    ASSERT_TRUE(Mgr()->Notices().AddReliableNotice(&n));  // the state changed: updated, not a second row
    EXPECT_EQ(Q("select count(*), state from reliablenotice")[0], (std::vector<std::string>{"1", "4"}));
    n.state = 3;
    ASSERT_TRUE(Mgr()->Notices().AddReliableNotice(&n));  // a read notice stays read
    EXPECT_EQ(Q("select state from reliablenotice")[0][0], "4");

    for (int s = 1; s <= 150; ++s) {
        auto r = N("r" + std::to_string(s), s, s % 2 ? 3 : 4);
        ASSERT_TRUE(Mgr()->Notices().AddReliableNotice(&r));
    }
    // States 1 and 2 count as sent, 3 and 4 as received, and each side has its own latest
    // sequence: the 500 of s1 does not raise the received maximum of 150.
    auto sent1 = N("s1", 500, 2), sent2 = N("s2", 20, 1);
    ASSERT_TRUE(Mgr()->Notices().AddReliableNotice(&sent1));
    ASSERT_TRUE(Mgr()->Notices().AddReliableNotice(&sent2));
    sent2.state = 2;
    ASSERT_TRUE(Mgr()->Notices().AddReliableNotice(&sent2));
    EXPECT_EQ(Mgr()->Notices().GetLatestNoticeSequence(true), 500);
    EXPECT_EQ(Mgr()->Notices().GetLatestNoticeSequence(false), 150);
    // Twenty received notices below the given sequence, newest first: 99 down to 80.
    Notices history(Mgr()->Notices().GetReceiverHistoryNotices(100));
    ASSERT_EQ(history->size(), 20u);
    EXPECT_EQ(history->front()->sequence, 99);
    EXPECT_EQ(history->back()->sequence, 80);
    Notices sent(Mgr()->Notices().GetSentReliableNotices());
    ASSERT_EQ(sent->size(), 2u);
    EXPECT_EQ(sent->front()->id, "s1");
    EXPECT_EQ(sent->back()->state, 2);
    Notices received(Mgr()->Notices().GetReceivedReliableNotices());
    EXPECT_EQ(received->size(), 151u);
    // Touches received notices only: no state 3 remains, and the sent s2 keeps its 2.
    ASSERT_TRUE(Mgr()->Notices().SetReliableNoticeState());
    EXPECT_EQ(Q("select count(*) from reliablenotice where state=3")[0][0], "0");
    EXPECT_EQ(Q("select state from reliablenotice where remoteid='s2'")[0][0], "2");
    std::unique_ptr<stReliableNotice> one(Mgr()->Notices().GetReliableNotice("r5"));
    EXPECT_EQ(one->sequence, 5);
    // An unknown id gives an empty notice and not null, so a caller has to look at the id; the
    // quotes are matched as plain text.
    std::unique_ptr<stReliableNotice> none(Mgr()->Notices().GetReliableNotice("x' or '1'='1"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->id, "");
    EXPECT_EQ(none->sequence, 0);
}

TEST_F(StoresTest, NoticeReceivers) {
    // Null, not an empty map, while the notice has no receivers.
    EXPECT_FALSE(Mgr()->Notices().GetNoticeReceiverStates("n1"));
    ASSERT_TRUE(Mgr()->Notices().AddNoticeReceiver("n1", "", "u1", 0));
    ASSERT_TRUE(Mgr()->Notices().AddNoticeReceiver("n1", "", "u2", 3));
    // An update sets state 4. u2 was stored with an empty org and still reads 4 after an update
    // under "o"; u3 was never added, so the update creates its row with type 1 and that org.
    ASSERT_TRUE(Mgr()->Notices().UpdateNoticeReceiverState("n1", "o", "u2"));
    ASSERT_TRUE(Mgr()->Notices().UpdateNoticeReceiverState("n1", "o", "u3"));
    std::unique_ptr<std::map<std::string, int>> states(Mgr()->Notices().GetNoticeReceiverStates("n1"));
    EXPECT_EQ(*states, (std::map<std::string, int>{{"u1", 0}, {"u2", 4}, {"u3", 4}}));
    EXPECT_EQ(Q("select recvidtype, orgid from noticereciever where recvid='u3'")[0],
              (std::vector<std::string>{"1", "o"}));
}

TEST_F(StoresTest, PhoneContacts) {
    // An empty table gives null, not an empty list.
    EXPECT_FALSE(Mgr()->Contacts().GetPhoneContacts());
    stPhoneContactStruct c;
    c.luid = "l'1";
    c.name = "张三";
    c.PYJC = "zs";
    ASSERT_TRUE(Mgr()->Contacts().AddOrUpdatePhoneContact(&c));
    // The store fills the missing phoneticize from the name, in the caller's struct. It is still
    // set when c is reused, hence the explicit "lisi" below.
    EXPECT_EQ(c.phoneticize, "zhangsan");
    c.name = "李四";
    c.phoneticize = "lisi";
    c.detailInfo = "d";
    ASSERT_TRUE(Mgr()->Contacts().AddOrUpdatePhoneContact(&c));
    std::unique_ptr<std::vector<std::shared_ptr<stPhoneContactStruct>>> list(
        Mgr()->Contacts().GetPhoneContacts());
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0]->name, "李四");
    EXPECT_EQ((*list)[0]->phoneticize, "lisi");
    // c still held "zs" at the second store, yet the list returns PYJC empty.
    EXPECT_EQ((*list)[0]->PYJC, "");
    // The pair is luid and value; a value is written only to an existing contact, so "l2" yields
    // false.
    std::pair<std::string, std::string> match{"l'1", "42"}, gone{"l2", "43"};
    EXPECT_TRUE(Mgr()->Contacts().WritePhoneContactValue(&match));
    EXPECT_FALSE(Mgr()->Contacts().WritePhoneContactValue(&gone));
    EXPECT_FALSE(Mgr()->Contacts().WritePhoneContactValue(nullptr));
    EXPECT_EQ(Q("select primaryProfileID from phoneContact")[0][0], "42");
    ASSERT_TRUE(Mgr()->Contacts().DeletePhoneContact("l'1"));
    EXPECT_TRUE(Mgr()->Contacts().ClearPhoneContacts());
}

TEST_F(StoresTest, PresenceMatchesTheJidOrItsResources) {
    // There is one row per full jid, so the second "ann@z/pc" replaces the first and seven writes
    // leave six rows. Others are near misses: "ann@zz/pc" would pass a plain prefix match for
    // "ann@z", and "a_n@z/pc" would come back if the % in "a%n@z" worked as a wildcard.
    struct Row {
        std::string jid;
        int type, time;
    } const rows[] = {{"ann@z/pc", 0, 1},  {"ann@z/phone", 5, 2}, {"ann@z", 1, 3},   {"anne@z/pc", 0, 4},
                      {"ann@zz/pc", 0, 5}, {"a_n@z/pc", 0, 6},    {"ann@z/pc", 2, 7}};
    for (const auto& r : rows) {
        stDBPresence p{r.jid, r.type, r.time};
        ASSERT_TRUE(Mgr()->Contacts().WritePresenceRow(&p));
    }
    EXPECT_EQ(Q("select count(*) from presence")[0][0], "6");
    std::vector<stStoredPresence> result;
    // Asking for no jids finds no rows, not all of them.
    Mgr()->Contacts().GetPresenceOfJids({}, result);
    EXPECT_TRUE(result.empty());
    Mgr()->Contacts().GetPresenceOfJids({"ann@z", "a%n@z"}, result);
    std::map<std::string, std::pair<int, int64_t>> got;
    for (auto& p : result)
        got[p.jid] = {p.presence, p.time};
    EXPECT_EQ(got, (std::map<std::string, std::pair<int, int64_t>>{
                       {"ann@z/pc", {2, 7}}, {"ann@z/phone", {5, 2}}, {"ann@z", {1, 3}}}));
    // A stored number that names no presence type reads as the invalid type.
    stDBPresence odd{"odd@z/pc", 42, 8};
    ASSERT_TRUE(Mgr()->Contacts().WritePresenceRow(&odd));
    result.clear();
    Mgr()->Contacts().GetPresenceOfJids({"odd@z"}, result);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].presence, kPresenceInvalid);
}

TEST_F(StoresTest, ServiceDirectory) {
    EXPECT_TRUE(Mgr()->Services().ClearServiceInfo());
    EXPECT_TRUE(Mgr()->Services().GetServiceInfos().empty());
    ASSERT_TRUE(datatest::AddServices(Mgr()));
    auto services = Mgr()->Services().GetServiceInfos();
    ASSERT_EQ(services.size(), 3u);
    EXPECT_EQ(services[2]->serviceID, "svc2@z");
    // The value needs more than 32 bits, so a narrowed column or field would fail here.
    EXPECT_EQ(services[2]->sortIndex, 5000000002LL);
    ASSERT_TRUE(Mgr()->Services().DeleteServiceInfo("svc1@z"));
    EXPECT_EQ(Q("select count(*) from service_info")[0][0], "2");

    Mgr()->Services().SetServiceIconLocalPath("http://i/1", "/a");
    // Set replaces the path of a known url, so three calls leave two rows; Update does not add a
    // row and returns false for the unknown url.
    Mgr()->Services().SetServiceIconLocalPath("http://i/1", "/b");
    Mgr()->Services().SetServiceIconLocalPath("http://i/2", "/c");
    EXPECT_EQ(Mgr()->Services().GetServiceIconLocalPath("http://i/1"), "/b");
    EXPECT_EQ(Mgr()->Services().GetServiceIconLocalPath("http://i/3"), "");
    EXPECT_EQ(Q("select count(*) from service_icon")[0][0], "2");
    EXPECT_FALSE(Mgr()->Services().UpdateServiceIconLocalPath("http://i/3", "/d"));

    // Interval and pictures belong to a location: deleting the pictures at "021" leaves only p3,
    // the one at "022".
    ASSERT_TRUE(datatest::AddAds(Mgr()));
    auto ads021 = Mgr()->Services().GetServiceAds("021");
    auto ads022 = Mgr()->Services().GetServiceAds("022");
    EXPECT_EQ(ads021->intervalTime, 8);
    EXPECT_EQ(ads021->pictures.size(), 2u);
    EXPECT_EQ(ads022->intervalTime, 5);
    EXPECT_EQ(ads022->pictures.at(0)->location, "022");
    ASSERT_TRUE(Mgr()->Services().DeleteServiceAdPicsAt("021"));
    EXPECT_EQ(Q("select adPicId from service_ad_pic"), (std::vector<std::vector<std::string>>{{"p3"}}));
    ASSERT_TRUE(Mgr()->Services().DeleteServiceAdPic("p3"));
    EXPECT_TRUE(Mgr()->Services().ClearServiceInfo());
}

}  // namespace
