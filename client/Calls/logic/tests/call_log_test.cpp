// The call page's decisions: which numbers are called and how a call ends, the dial pad's limit, the
// call log page by page (one entry per number, the missed run, repeated and empty pages, the pages
// asked by themselves), its texts and where an entry's popup opens.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "CallsLogic/CallLog.h"
#include "testing/FakeServices.h"

namespace {

std::shared_ptr<stVoiceRecord> Record(const std::string& phone, bool incoming, int64_t duration,
                                      const std::string& tag, const std::string& name = "") {
    auto r = std::make_shared<stVoiceRecord>();
    r->phone = phone;
    r->name = name;
    r->state = incoming;
    r->duration = duration;
    r->tag = tag;
    r->time = "20261203140500";
    return r;
}

TEST(CallLogTest, OnlyThreeToEighteenDigitsAreCalled) {
    const struct {
        const char* number;
        bool callable;
    } cases[] = {
        {"12", false},
        {"123", true},
        {"138000000011234567", true},    // 18
        {"1380000000112345678", false},  // 19
        {"+8613800000001", false},
        {"138 0000", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDiallableNumber(c.number), c.callable) << c.number;
}

TEST(CallLogTest, TheDialPadTypesDigitsUpToEighteen) {
    const std::string seventeen(17, '1');
    EXPECT_EQ(TypeDialKey(seventeen, "5"), seventeen + "5");
    EXPECT_EQ(TypeDialKey(seventeen + "5", "5"), std::nullopt);
    EXPECT_EQ(TypeDialKey("", "0"), "0");
    for (const char* key : {"*", "#", "", "12"})
        EXPECT_EQ(TypeDialKey("138", key), std::nullopt) << key;
}

TEST(CallLogTest, ADialledNumberEndsInItsBoxOrTheCallWindow) {
    FakeAccountService account;
    FakeCallService calls;
    account.loginName = "13800000001";
    account.online = false;
    EXPECT_EQ(PlanNumberCall("13800000002", "", account, calls, nullptr).box, stCallUpPlan::Box::Offline);
    account.online = true;
    for (const char* bad : {"12", "1380000000112345678", "+8613800000002"})
        EXPECT_EQ(PlanNumberCall(bad, "", account, calls, nullptr).box, stCallUpPlan::Box::InvalidNumber)
            << bad;
    const stCallUpPlan own = PlanNumberCall("13800000001", "", account, calls, nullptr);
    EXPECT_EQ(own.box, stCallUpPlan::Box::None);
    EXPECT_FALSE(own.openWindow);
    EXPECT_TRUE(calls.calls.empty()) << "nothing asked before a call";

    calls.callAccepted = false;
    const stCallUpPlan refused = PlanNumberCall("13800000002", "", account, calls, nullptr);
    EXPECT_EQ(refused.box, stCallUpPlan::Box::NoPayingAccount);
    EXPECT_FALSE(refused.openWindow);

    calls.callAccepted = true;
    const stCallUpPlan call = PlanNumberCall("13800000002", "file='a.png'", account, calls, nullptr);
    EXPECT_EQ(call.box, stCallUpPlan::Box::None);
    ASSERT_TRUE(call.openWindow);
    EXPECT_EQ(call.call.avatar, "file='a.png'");
    EXPECT_EQ(call.call.name, "");
    EXPECT_EQ(call.call.calledNumber, "13800000002");
    EXPECT_EQ(call.call.callingNumber, "13800000001");
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"13800000002", "13800000002"}));
}

TEST(CallLogTest, AMissedRunIsCountedUntilAnAnsweredCall) {
    CCallLog log;
    const CCallLog::Change change = log.AddPage(
        {Record("139", true, 0, "T1"), Record("139", true, 0, "T2"), Record("138", false, 30, "T3"),
         Record("139", true, 0, "T4"), Record("139", true, 75, "T5"), Record("139", true, 0, "T6")});
    EXPECT_TRUE(change.handled);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(change.added, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(change.recounted, (std::vector<size_t>{0, 0}));
    const stCallLogEntry& missed = log.Entries()[0];
    EXPECT_EQ(missed.count, 3) << "the run ends at the answered call";
    EXPECT_FALSE(missed.missedRun);
    EXPECT_EQ(MissedCountText(missed), "(3)");
    EXPECT_EQ(CallStateText(missed.latest.state, missed.latest.duration), "[未接来电]");
    EXPECT_EQ(MissedCountText(log.Entries()[1]), "");
    EXPECT_EQ(log.LastTag(), "T6");

    // an outgoing call ends a run too; a single missed call shows no count
    log.Clear();
    log.AddPage({Record("137", true, 0, "U1"), Record("137", false, 0, "U2"), Record("137", true, 0, "U3")});
    EXPECT_EQ(log.Entries()[0].count, 1);
    EXPECT_EQ(MissedCountText(log.Entries()[0]), "");
}

TEST(CallLogTest, PagesAreAskedWhileTheLogIsShortAndARepeatedPageIsIgnored) {
    CCallLog log;
    CCallLog::Change first = log.AddPage({Record("1", false, 5, "A1"), Record("2", false, 5, "A2")});
    EXPECT_TRUE(first.askNext) << "2 entries, below 7";
    EXPECT_EQ(log.LastTag(), "A2");

    const CCallLog::Change repeated = log.AddPage({Record("3", false, 5, "B1"), Record("4", false, 5, "A2")});
    EXPECT_FALSE(repeated.handled);
    EXPECT_FALSE(repeated.askNext);
    EXPECT_EQ(log.Entries().size(), 2u);

    VoiceRecordList more;
    for (int i = 3; i <= 7; ++i)
        more.push_back(Record(std::to_string(i), true, 9, "C" + std::to_string(i)));
    const CCallLog::Change full = log.AddPage(more);
    EXPECT_EQ(log.Entries().size(), 7u);
    EXPECT_FALSE(full.askNext) << "7 entries ask no more by themselves";
    EXPECT_TRUE(log.WantsNextOnScroll(120, 120));
    EXPECT_FALSE(log.WantsNextOnScroll(80, 120));

    const CCallLog::Change empty = log.AddPage({});
    EXPECT_TRUE(empty.handled);
    EXPECT_FALSE(empty.askNext);
    EXPECT_EQ(log.LastTag(), "C7");

    log.Clear();
    EXPECT_FALSE(log.WantsNextOnScroll(0, 0)) << "nothing received yet";
    // the first page is never a repeat, even with the tag of the last log's page
    EXPECT_TRUE(log.AddPage({Record("1", false, 5, "C7")}).handled);
}

TEST(CallLogTest, TextsOfAnEntry) {
    EXPECT_EQ(CallStateText(true, 10), "[呼入电话]");
    EXPECT_EQ(CallStateText(true, 0), "[未接来电]");
    EXPECT_EQ(CallStateText(false, 10), "[呼出电话]");
    EXPECT_EQ(CallStateText(false, 0), "[已取消]");

    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 11;
    noon.tm_mday = 3;
    noon.tm_hour = 18;
    noon.tm_isdst = -1;
    const int64_t now = std::mktime(&noon);
    EXPECT_EQ(CallLogTime("20261203140500", now), "14:05");
    EXPECT_EQ(CallLogTime("20261203140500", now + 24 * 3600), "12-03");

    const struct {
        const char* path;
        const char* sex;
        const char* spec;
    } avatars[] = {
        {"/tmp/a.png", "1", "file='/tmp/a.png' corner='2,2,2,2'"},
        {"", "", "file='defaultAvatar.png'  source='600,0,720,120' corner='2,2,2,2'"},
        {"", "-1", "file='defaultAvatar.png'  source='600,0,720,120' corner='2,2,2,2'"},
        {"", "1", "file='defaultAvatar.png'  source='0,0,120,120' corner='2,2,2,2'"},
        {"", "0", "file='defaultAvatar.png'  source='120,0,240,120' corner='2,2,2,2'"},
        {"", "x", "file='defaultAvatar.png'  corner='2,2,2,2'"},
    };
    for (const auto& a : avatars)
        EXPECT_EQ(CallLogAvatarSpec(a.path, a.sex), a.spec) << a.sex;
}

TEST(CallLogTest, ThePopupOpensAboveAButtonNearTheBottom) {
    const RECT high{100, 200, 120, 220};
    const stPopupPlace below = PlaceCallDetails(high, 1040);
    EXPECT_TRUE(below.below);
    EXPECT_EQ(below.x, 70);
    EXPECT_EQ(below.y, 227);
    const RECT low{100, 900, 120, 920};
    const stPopupPlace above = PlaceCallDetails(low, 1040);
    EXPECT_FALSE(above.below);
    EXPECT_EQ(above.y, 927 - 422);
    // exactly the popup's room under the button: still below
    EXPECT_TRUE(PlaceCallDetails(RECT{0, 600, 20, 642}, 1040).below);
}

}  // namespace
