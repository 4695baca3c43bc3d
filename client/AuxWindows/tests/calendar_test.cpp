// The history calendar and the call-record popup with their skins.
#include <gtest/gtest.h>

#include "AuxTestUtil.h"
#include "AuxWindows/Calendar.h"
#include "testing/TempEnv.h"

using namespace DuiLib;

namespace {

// Leaves the weekday and the time of day at zero; only the date fields are set.
SYSTEMTIME Day(int year, int month, int day) {
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    return t;
}

// Adds to the menu set-up a list of the dates the calendar posts to the owner window, and helpers
// that open the call-record popup and feed it.
class CalendarTest : public auxtest::MenuTestBase {
protected:
    void SetUp() override {
        MenuTestBase::SetUp();
        // The payload has to be taken while the owner handles the message. Each date is copied
        // into chosen, and the payload is freed when p goes out of scope.
        owner.take = [this](UINT m, WPARAM w, LPARAM) {
            if (m == MSG_CALENDAR_DATE_CHOSEN)
                if (auto p = TakeMessagePayload<MSG_CALENDAR_DATE_CHOSEN>(w))
                    chosen.push_back(*p);
        };
    }

    // Opens the popup as the call page does.
    CCallLogListMenu* OpenCallRecords(std::vector<std::string>& asked) {
        // The callback notes each request as "number last-id". It holds asked by reference, so the
        // caller's vector must outlive the popup.
        auto* popup =
            new CCallLogListMenu([&asked](const std::string& number,
                                          const std::string& last) { asked.push_back(number + " " + last); },
                                 "张三", "13900000001", "", true, nullptr);
        popup->Create(owner.GetHWND(), "CallMenu", 0x00040000, 0x00000080);
        popup->ShowWindow(true, true);
        return popup;
    }
    static void Deliver(HWND h, std::vector<stCallRecord> page) {
        // The page travels as a heap payload of a posted message, so the popup sees it only when
        // the message loop runs.
        PostPayloadMessage<MSG_CALL_RECORDS>(
            h,
            std::make_unique<CallRecordPage>(std::make_shared<std::vector<stCallRecord>>(std::move(page))));
    }

    std::vector<std::string> chosen;
};

TEST_F(CalendarTest, DaysWithRecordsCanBeChosen) {
    // Records exist on the 3rd and the 18th. September 2019 starts in the first cell, so OptionUI2
    // is the 3rd and OptionUI17 the 18th, while OptionUI30 would be a 31st and stays empty.
    services.chat.dayCounts = {{3, 1}, {18, 4}};
    auto* cal = new CCalendar(owner.GetHWND(), &services.chat, "room@group.z", Day(2019, 9, 18), 2, "hi");
    HWND h = cal->ShowAt(300, 400);
    CTestDriver d(h);
    EXPECT_EQ(d.GetText("BTN_DATE"), "2019年9月");
    // One request covers the whole month, from its first day to the first day of the next,
    // followed by the last two constructor arguments.
    EXPECT_EQ(services.chat.dayAsks, std::vector<std::string>{"room@group.z 2019-9-1 2019-10-1 2 hi"});
    EXPECT_EQ(d.GetText("OptionUI0"), "1");  // a Sunday
    EXPECT_FALSE(d.IsEnabled("OptionUI0"));
    EXPECT_TRUE(d.IsEnabled("OptionUI2"));
    EXPECT_TRUE(d.IsSelected("OptionUI17"));
    EXPECT_EQ(d.GetText("OptionUI30"), "");
    EXPECT_FALSE(d.IsEnabled("OptionUI30"));
    auxtest::Screenshot(h, "calendar");
    // the month buttons stay in their year; the initial day is selected only in its own month
    ASSERT_TRUE(d.Click("BTN_PRE_MONTH"));
    EXPECT_EQ(d.GetText("BTN_DATE"), "2019年8月");
    EXPECT_FALSE(d.IsSelected("OptionUI17"));
    // The walk is August 2019, August 2020, August 2019, September 2019. It ends in the starting
    // month, where the 3rd has records again for the clicks below.
    ASSERT_TRUE(d.Click("BTN_NEXT_YEAR"));
    EXPECT_EQ(d.GetText("BTN_DATE"), "2020年8月");
    EXPECT_EQ(services.chat.dayAsks.back(), "room@group.z 2020-8-1 2020-9-1 2 hi");
    ASSERT_TRUE(d.Click("BTN_PRE_YEAR"));
    ASSERT_TRUE(d.Click("BTN_NEXT_MONTH"));
    EXPECT_EQ(d.GetText("BTN_DATE"), "2019年9月");
    // a day without records does nothing; a day with records is posted and closes the calendar
    d.Click("OptionUI3");
    // Gives a wrongly posted date time to arrive; without it the empty check would pass too early.
    CTestDriver::Pump(std::chrono::milliseconds(20));
    EXPECT_TRUE(IsWindow(h));
    EXPECT_TRUE(chosen.empty());
    ASSERT_TRUE(d.Click("OptionUI2"));
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    // The window can be gone while its message still waits in the owner's queue, so the loop runs
    // once more before the check.
    CTestDriver::Pump(std::chrono::milliseconds(20));
    EXPECT_EQ(chosen, std::vector<std::string>{"2019-9-3"});
}

TEST_F(CalendarTest, ClosesOnFocusLossAndPostsNothing) {
    auto* cal = new CCalendar(owner.GetHWND(), &services.chat, "a@z", Day(2024, 1, 2), 0, "");
    HWND h = cal->ShowAt(100, 300);
    // The calendar must have the foreground first, or moving it to the owner would be no focus
    // loss.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return GetForegroundWindow() == h; }));
    SetForegroundWindow(owner.GetHWND());
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
    EXPECT_TRUE(chosen.empty());

    std::vector<std::string> asked;
    // The call-record popup has to follow the same rule.
    HWND popup = OpenCallRecords(asked)->GetHWND();
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return GetForegroundWindow() == popup; }));
    SetForegroundWindow(owner.GetHWND());
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(popup); }));
}

TEST_F(CalendarTest, CallRecordsGroupedByDay) {
    // Days are cut by local time. With UTC the value of now below is noon on 2 January 2024 on any
    // machine, so r1 and r2 count as today and r3 as yesterday.
    vt::test::TempEnv utc("UTC");
    std::vector<std::string> asked;
    CCallLogListMenu* popup = OpenCallRecords(asked);
    HWND h = popup->GetHWND();
    const int64_t now = 1704196800;  // 2024-01-02 12:00
    // The fields are the id, the start as year to second, the length in seconds, and 1 for
    // incoming or 0 for outgoing. A length of 0 means the call was not answered: r2 reads as
    // missed and r4 as cancelled. 3661 seconds become 1 hour, 1 minute and 1 second.
    std::vector<stCallRecord> page = {{"r1", "20240102110000", 61, 1},
                                      {"r2", "20240102090000", 0, 1},
                                      {"r3", "20240101090000", 3661, 0},
                                      {"r4", "20231228090000", 0, 0}};
    // Called directly rather than through a message, so that the test can pass its own current
    // time.
    popup->AddPage(page, now);
    CTestDriver d(h);
    auto* list = static_cast<CListUI*>(d.Find("CallLogList"));
    ASSERT_NE(list, nullptr);
    // today: header, two calls; yesterday: line, header, call; an earlier day: line, header, call
    ASSERT_EQ(list->GetCount(), 3 + 3 + 3);
    // Items 0 to 2 are today, 3 to 5 yesterday and 6 to 8 the earlier day. The first group has no
    // line above it, so its header is item 0, while the others have theirs at 4 and 7.
    EXPECT_EQ(list->GetItemAt(0)->GetText(), "今天");
    EXPECT_EQ(list->GetItemAt(1)->GetName(), "r1");
    EXPECT_EQ(list->GetItemAt(3)->GetFixedHeight(), 1);
    EXPECT_EQ(list->GetItemAt(4)->GetText(), "昨天");
    EXPECT_EQ(list->GetItemAt(7)->GetText(), "12月28日");
    const struct {
        int item;
        const char* start;
        const char* type;
        const char* hold;
    } rows[] = {{1, "11:00", "呼入电话", "1分1秒"},
                {2, "09:00", "未接来电", ""},
                {5, "09:00", "呼出电话", "1小时1分1秒"},
                {8, "09:00", "已取消", ""}};
    for (const auto& r : rows) {
        // The control names repeat in each call row, so the search starts at the row and not at
        // the window.
        auto* item = static_cast<CContainerUI*>(list->GetItemAt(r.item));
        CPaintManagerUI* pm = d.GetManager();
        EXPECT_EQ(pm->FindSubControlByName(item, "startTime")->GetText(), r.start) << r.item;
        EXPECT_EQ(pm->FindSubControlByName(item, "callType")->GetText(), r.type) << r.item;
        EXPECT_EQ(pm->FindSubControlByName(item, "holdTime")->GetText(), r.hold) << r.item;
    }
    auto* missed =
        static_cast<CLabelUI*>(d.GetManager()->FindSubControlByName(list->GetItemAt(2), "callType"));
    // Opaque red marks a missed call.
    EXPECT_EQ(missed->GetTextColor(), 0xFFFF0000u);
    auxtest::Screenshot(h, "call-records");
    popup->AddPage(page, now);  // the same page again adds nothing
    EXPECT_EQ(list->GetCount(), 9);
    popup->Close(1);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(h); }));
}

TEST_F(CalendarTest, PagesArriveThroughTheNotifierAndMoreAreAskedAtTheBottom) {
    std::vector<std::string> asked;
    HWND h = OpenCallRecords(asked)->GetHWND();
    std::vector<stCallRecord> page;
    // All twenty records fall on 2 January 2024, at hours 00 to 09 used twice, so one header and
    // 20 rows make 21 items.
    for (int i = 0; i < 20; ++i)
        page.push_back({"id" + std::to_string(i), "202401020" + std::to_string(i % 10) + "0000", 30, 0});
    Deliver(h, page);
    CTestDriver d(h);
    auto* list = static_cast<CListUI*>(d.Find("CallLogList"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return list->GetCount() >= 21; }));
    // Receiving a page must not by itself ask for another.
    EXPECT_TRUE(asked.empty());
    // scrolling to the end asks for the page after the last record (the range comes with the next
    // layout after the rows)
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return list->GetScrollRange().cy > 0; }));
    // Stops at the first request. The limit of 40 turns makes a request that never comes fail the
    // test instead of hanging it.
    for (int i = 0; i < 40 && asked.empty(); ++i)
        d.Wheel("CallLogList", -3);
    ASSERT_FALSE(asked.empty());
    // The request names the popup's number and the id of the last record received.
    EXPECT_EQ(asked.back(), "13900000001 id19");
    EXPECT_EQ(list->GetScrollPos().cy, list->GetScrollRange().cy);
    DestroyWindow(h);
}

}  // namespace
