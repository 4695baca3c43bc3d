// The record pages: page counts, where a page comes from (only records that exist are shown from
// the cache) and the texts of the columns.
#include <gtest/gtest.h>

#include "tallyra/windowlogic/RecordPages.h"
#include "testing/TempEnv.h"
#include "win/Text.h"

using namespace Tallyra;

namespace {

TEST(RecordPagesTest, CountsGivePagesAndTheBar) {
    for (auto [count, pages, bar] : std::vector<std::tuple<int64_t, int, bool>>{
             {9, 1, false}, {10, 2, true}, {0, 0, false}, {18, 2, true}, {19, 3, true}, {-4, 0, false}}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(RecordPageCount(count), pages);
        EXPECT_EQ(RecordPagingBarVisible(RecordPageCount(count)), bar);
    }
    EXPECT_EQ(SteppedRecordPage(1, -1, 3), std::nullopt);
    EXPECT_EQ(SteppedRecordPage(3, 1, 3), std::nullopt);
    EXPECT_EQ(SteppedRecordPage(2, 1, 3), 3);
    EXPECT_EQ(SteppedRecordPage(2, -1, 3), 1);
}

std::vector<stTelRecord> Calls(const std::string& account, int n) {
    std::vector<stTelRecord> calls(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        calls[static_cast<size_t>(i)].accountId = account;
        calls[static_cast<size_t>(i)].tag = "t" + std::to_string(i + 1);
    }
    return calls;
}

TEST(RecordPagesTest, APageComesFromTheCacheOnlyWhenItsRecordsExist) {
    RecordCache<stTelRecord> cache;
    cache.Add(Calls("u1", 9));
    cache.Add(Calls("u1", 9));
    cache.Add(Calls("o7", 10));
    cache.Add({});

    RecordPageSource page2 = RecordPageOf(cache.Of("u1").size(), 2);  // 18 cached
    EXPECT_TRUE(page2.fromCache);
    EXPECT_EQ(page2.begin, 9u);
    EXPECT_EQ(page2.end, 18u);
    EXPECT_FALSE(RecordPageOf(cache.Of("o7").size(), 2).fromCache);  // 10: the service, after the last row

    cache.Forget("u1");  // the account chosen again: an emptied entry
    EXPECT_TRUE(cache.Of("u1").empty());
    for (int page : {1, 2, 3, 0, -1})
        EXPECT_FALSE(RecordPageOf(cache.Of("u1").size(), page).fromCache) << page;
    EXPECT_FALSE(RecordPageOf(cache.Of("nobody").size(), 1).fromCache);

    RecordPageSource first = RecordPageOf(5, 1);
    EXPECT_TRUE(first.fromCache);
    EXPECT_EQ(first.end, 5u);
}

TEST(RecordPagesTest, ColumnTexts) {
    vt::test::TempEnv env;  // Asia/Shanghai
    EXPECT_EQ(Utf16ToUtf8(CallDurationText("0")), "未接通");
    EXPECT_EQ(Utf16ToUtf8(CallDurationText("3725")), "1小时2分5秒");
    EXPECT_EQ(Utf16ToUtf8(RecordTimeText("20260301100509")), "2026-03-01 10:05");
    EXPECT_EQ(RecordTimeText("2026"), u"");
    EXPECT_EQ(RecordTimeText(""), u"");

    stSMSRecord notice;
    notice.categoryType = 1;
    notice.receiverPhone = "13800138000";
    EXPECT_EQ(Utf16ToUtf8(SmsKindText(notice)), "可靠通知");
    EXPECT_EQ(SmsPhoneText(notice), u"");
    notice.categoryType = 0;
    EXPECT_EQ(Utf16ToUtf8(SmsKindText(notice)), "短信");
    EXPECT_EQ(Utf16ToUtf8(SmsPhoneText(notice)), "13800138000");
    EXPECT_STREQ(RecordAccountType(true), "org");
    EXPECT_STREQ(RecordAccountType(false), "private");
}

}  // namespace
