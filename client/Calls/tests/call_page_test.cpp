// The call page registered with the main window as the program does, over a real client core signed
// in to the scripted service: the call log page by page from the account module's call records, the
// popup of a number's calls, and a dialled call through the call-back service up to its cancel.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Logic/AccountValues.h"
#include "AuxWindows/CommonWindows.h"
#include "Calls/CallUI.h"
#include "Calls/CallingUpWnd.h"
#include "WindowParts/PageHost.h"
#include "kernova/IMeetingRecordManager.h"
#include "testing/FakeServices.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "Records/MemberRecords.h"
#include "Services/FileService.h"
#include "Services/OrgService.h"
#include "Logic/HostFacades.h"
#include "MainWnd/MainWnd.h"
#include "Wiring/CoreCalls.h"
#include "dui/TestDriver.h"
#include "dui/WindowApi.h"
#include "service/ScriptedService.h"
#include "signedin/SignedInMainWnd.h"
#include "tallyra/Tallyra.h"
#include "testing/EventLoop.h"
#include "testing/FakeWindows.h"
#include "utilix/TimeUtil.h"

using namespace DuiLib;

namespace {

// The header row fixes the column order that Row has to follow.
constexpr char kRecordsHead[] =
    "<ecommerce xmlns='account.solvar' action='query-record-terminal' type='voice'><table><item>"
    "<h>name,phone,time,duration,avatar,sex,state,tag</h>";
constexpr char kRecordsTail[] = "</item></table></ecommerce>";

// Writes one record in the header's column order; avatar is the last parameter but the fifth
// column. Bob's row becomes "Bob,13800000002,20261101080000,120,1002,0,0,T5" between its tags.
// Commas separate the fields, so no value may contain one.
std::string Row(const std::string& name, const std::string& phone, const std::string& time, int duration,
                const std::string& sex, int state, const std::string& tag, const std::string& avatar = "") {
    return "<r>" + name + "," + phone + "," + time + "," + std::to_string(duration) + "," + avatar + "," +
           sex + "," + std::to_string(state) + "," + tag + "</r>";
}

// The outgoing-call window as the program opens it, kept open without a modal loop.
class CallWindows : public CFakeWindowsBesideCommon, public CCommonWindows {
public:
    using CCommonWindows::CCommonWindows;
    // Builds the real window but returns at once, so the test can go on driving it. The
    // organisation service is passed as null, which keeps InitWindow from looking up whose number
    // it is.
    void CallMember(HWND owner, const stCallingViewInfo& call) override {
        window = std::make_unique<CCallingUpWnd>(
            std::make_shared<stCallingViewInfo>(call), Services() ? Services()->calls : nullptr,
            CCallingUpWnd::kPeriodMs, nullptr, Services() ? Services()->notify : nullptr);
        ASSERT_TRUE(window->Create(owner, "拨打电话", UI_WNDSTYLE_DIALOG, WS_EX_APPWINDOW));
        window->ShowWindow(true);
    }
    std::unique_ptr<CCallingUpWnd> window;
};

// Puts a real account module and call service over the signed-in core, with the service's answers
// scripted beforehand. The windows are the program's own, except for the outgoing-call window,
// which the fixture keeps.
class CallPageTest : public mainwndtest::SignedInMainWndTest {
protected:
    CallPageTest() : SignedInMainWndTest(std::string(VT_TEST_SOURCE_DIR) + "/../", "u1001") {}

    void AddServices(CCoreServices& s) override {
        // The day is taken at run time because the log shows a time for today's calls and a date
        // for older ones; the rows built on it must fall on the current day.
        today = GetTimeStr(std::time(nullptr), "%Y%m%d");
        // The answers are in place before the module and the page exist, so even the first query
        // finds its script.
        ScriptRecords();
        module = std::make_unique<CTallyra>(new CAccountClient(core.get()), new CAccountDatabase(core.get()));
        calls = std::make_unique<CCoreCalls>(*core);
        calls->SetAccountModule(module.get());
        s.SetCalls(calls.get());
    }
    ClientWindows& Windows() override { return callWindows; }
    // Order matters here: the windows go first, while the services they use still live, and a
    // short pump lets their last messages run. The call service then drops its pointer to the
    // module before the module is destroyed, and the base class ends the rest last.
    void TearDown() override {
        callWindows.window.reset();
        if (CMainWnd* open = mainWindow.Window())
            open->DestroyWindow();
        CTestDriver::Pump(std::chrono::milliseconds(10));
        calls->SetAccountModule(nullptr);
        module.reset();
        SignedInMainWndTest::TearDown();
    }

    // The first page: three missed calls from a number without a name, then its answered call, a
    // call to Bob, a cancelled one to Carol; the pages after T6 and T11; the calls with the number.
    void ScriptRecords() {
        // State and duration together decide the text a row shows: state 1 with 0 seconds is a
        // missed call, state 1 with 75 an incoming one, state 0 with 120 an outgoing one, and
        // state 0 with 0 a cancelled one. The six rows make three entries, since T1 to T4 share a
        // number.
        const std::string first = Row("", "13800138000", today + "140500", 0, "1", 1, "T1") +
                                  Row("", "13800138000", today + "120000", 0, "1", 1, "T2") +
                                  Row("", "13800138000", today + "100000", 0, "1", 1, "T3") +
                                  Row("", "13800138000", "20261101090000", 75, "1", 1, "T4") +
                                  Row("Bob", "13800000002", "20261101080000", 120, "0", 0, "T5", "1002") +
                                  Row("Carol", "13900000003", "20261030080000", 0, "", 0, "T6");
        svc.SetShopAnswer("account.solvar", "query-record-terminal voice",
                          kRecordsHead + first + kRecordsTail);
        std::string second;
        // Five rows with five different numbers: i % 10 gives the last digits 7, 8, 9, 0 and 1.
        // None merges with another, so the log grows from three entries to eight.
        for (int i = 7; i <= 11; ++i)
            second += Row("同事" + std::to_string(i), "1370000000" + std::to_string(i % 10), "20261020080000",
                          30, "1", 1, "T" + std::to_string(i));
        svc.SetShopAnswer("account.solvar", "query-record-terminal T6", kRecordsHead + second + kRecordsTail);
        svc.SetShopAnswer(
            "account.solvar", "query-record-terminal T11",
            kRecordsHead + Row("Dan", "13600000012", "20261001080000", 30, "1", 1, "T12") + kRecordsTail);
        // This answer belongs to the details popup; its key joins the account's own number and the
        // number asked about. One call is from today and one from an older day, so the popup has
        // two day groups.
        svc.SetShopAnswer("account.solvar", "query-record-terminal 13800000001,13800138000",
                          kRecordsHead + Row("", "13800138000", today + "140500", 0, "1", 1, "D1") +
                              Row("", "13800138000", "20261101090000", 75, "1", 1, "D2") + kRecordsTail);
    }

    // The "end" filters of the call-log pages asked, in order.
    std::vector<std::string> LogPagesAsked() const {
        // Reads the queries back from what the service received. Only requests with a "myPhone"
        // filter count as log pages, and other requests of the same action are passed over.
        std::vector<std::string> ends;
        for (const vt::svc::Received& r : svc.AllReceived()) {
            const gloox::Tag* payload = r.tag ? r.tag->findChild("ecommerce") : nullptr;
            if (!payload || payload->findAttribute("action") != "query-record-terminal")
                continue;
            const gloox::Tag* item =
                payload->findChild("table") ? payload->findChild("table")->findChild("item") : nullptr;
            bool mine = false;
            std::string end;
            for (const gloox::Tag* f : item ? item->findChildren("filter") : gloox::TagList{}) {
                mine = mine || f->findAttribute("type") == "myPhone";
                if (f->findAttribute("type") == "end")
                    end = f->findAttribute("value");
            }
            // A request without an "end" filter is recorded as an empty string, which stands for
            // the first page.
            if (mine)
                ends.push_back(end);
        }
        return ends;
    }

    CListUI* Log() const { return static_cast<CListUI*>(CTestDriver(hwnd).Find("list_calllog")); }
    std::string ItemText(int index, const char* name) const {
        CControlUI* item = Log()->GetItemAt(index);
        CControlUI* c = item ? wnd->GetPaintManager()->FindSubControlByName(item, name) : nullptr;
        return c ? c->GetText() : "<none>";
    }
    // Waits for the list to be visible, not for its rows; tests that need rows wait for the count
    // themselves.
    void ShowCallPage() {
        CTestDriver driver(hwnd);
        ASSERT_TRUE(driver.Click("calls"));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return driver.IsVisible("list_calllog"); }));
    }
    // The dial keys share one control name and differ only in their user data, so a click by name
    // could not choose between them. The matching key is clicked at its centre instead; false
    // means that no such key exists.
    bool ClickKey(const std::string& key) {
        CTestDriver driver(hwnd);
        for (CControlUI* k :
             wnd->GetPaintManager()->FindSubControlsByClass(driver.Find("dialPanel"), "ButtonUI"))
            if (k->GetName() == "dial_Btn" && k->GetUserData() == key) {
                const RECT rc = k->GetPos();
                return driver.ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
            }
        return false;
    }
    // The page as the main window made it, its boxes recorded.
    CCallUI* Page() {
        // Takes the page from the main window's slot and swaps both boxes for a recorder, so no
        // real box opens. A test that expects a box must call this first. Reminder and warning
        // texts land in the same list, in the order they were shown.
        auto* page = dynamic_cast<CCallUI*>(wnd->Pages()->Slot(MainWndSlot::Calls));
        if (page) {
            auto record = [this](HWND, const std::string& text, const std::string&) {
                boxes.push_back(text);
            };
            page->SetBoxes(record, record);
        }
        return page;
    }

    std::vector<std::string> boxes;
    std::string today;
    std::unique_ptr<CTallyra> module;
    std::unique_ptr<CCoreCalls> calls;
    CallWindows callWindows{stCommonWindowsParts{&bundle}};
};

}  // namespace

TEST_F(CallPageTest, TheLogFillsPageByPageWithTheMissedRunAndGrowsOnScroll) {
    ShowCallPage();
    CTestDriver driver(hwnd);
    // three entries ask the next page by themselves; eight stop
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return Log()->GetCount() == 8; }));
    EXPECT_FALSE(driver.IsVisible("nocalllogTip"));
    // Exactly two queries: the empty one made by showing the page, and the one for T6 that AddPage
    // sends by itself. The list has not been scrolled yet.
    EXPECT_EQ(LogPagesAsked(), (std::vector<std::string>{"", "T6"}));
    EXPECT_EQ(ItemText(0, "userName"), "13800138000") << "no name: the number";
    // The run counts T1, T2 and T3 and stops at the answered call T4, although all four rows are
    // in this one entry.
    EXPECT_EQ(ItemText(0, "count"), "(3)");
    EXPECT_EQ(ItemText(0, "callState"), "[未接来电]");
    CControlUI* state = wnd->GetPaintManager()->FindSubControlByName(Log()->GetItemAt(0), "callState");
    EXPECT_EQ(static_cast<CLabelUI*>(state)->GetTextColor(), 0xFFFF0000u);
    // T1 is from today at 140500, hence a time; Bob's call of 20261101 shows as a month and day
    // below.
    EXPECT_EQ(ItemText(0, "datetime"), "14:05");
    EXPECT_EQ(ItemText(1, "userName"), "Bob");
    EXPECT_EQ(ItemText(1, "callState"), "[呼出电话]");
    EXPECT_EQ(ItemText(1, "datetime"), "11-01");
    // The count text is for missed runs only, so a single outgoing call leaves it empty.
    EXPECT_EQ(ItemText(1, "count"), "");
    EXPECT_EQ(ItemText(2, "callState"), "[已取消]");
    EXPECT_EQ(ItemText(3, "callState"), "[呼入电话]");
    EXPECT_TRUE(driver.SaveDocGrab("call_page"));

    // Bob's picture: by sex until his profile names one; the stored picture once it came
    auto avatarOf = [&](int index) {
        auto* button = static_cast<CButtonUI*>(
            wnd->GetPaintManager()->FindSubControlByName(Log()->GetItemAt(index), "userAvatar"));
        return button ? button->GetNormalImage() : std::string();
    };
    // Bob's record names user 1002, whom the organisation service does not know yet, so the
    // picture is the default for sex "0".
    EXPECT_EQ(avatarOf(1), "file='defaultAvatar.png'  source='120,0,240,120' corner='2,2,2,2'");
    auto bob = std::make_shared<stMemberSummary>();
    bob->profileid = 1002;
    bob->jid = "1002@z";
    bob->name = "Bob";
    bob->avatar = "http://127.0.0.1:1/bob.png";
    // The member has to be known to the organisation service before the broadcast, because the
    // page uses only the id from the message and looks the picture up through FindMember.
    Bundle().org->AddMember(bob);
    const std::string stored = env.path("bob.png").string();
    std::ofstream(stored) << "png";
    // With a local path registered, AvatarSpec can use the file at once; without one it would ask
    // for a download and keep the default picture.
    Bundle().files->SetAvatarPath(bob->avatar, stored, false);
    notify->PostCopiesToEnabledWnds<MSG_MEMBER_SUMMARY>(*bob);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return avatarOf(1) == "file='" + stored + "' corner='2,2,2,2'"; }))
        << avatarOf(1);
    // The second way a picture arrives: a finished download, posted straight to the main window.
    // It is matched by user id alone and shown from the given path, without asking the
    // organisation or file service.
    auto loaded = std::make_unique<stAvatarRequest>();
    loaded->ownerKey = "1002";
    loaded->extra = "/tmp/bob-new.png";
    ASSERT_TRUE(PostPayloadMessage<MSG_CALL_LOG_AVATAR>(hwnd, std::move(loaded)));
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return avatarOf(1) == "file='/tmp/bob-new.png' corner='2,2,2,2'"; }));

    // the end of the list asks the page after the last one
    ASSERT_TRUE(driver.Wheel("list_calllog", -20));
    // Eight entries plus Dan's make nine. This page is asked because of the scroll, not by
    // AddPage.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return Log()->GetCount() == 9; }));
    EXPECT_EQ(ItemText(8, "userName"), "Dan");
    EXPECT_EQ(LogPagesAsked().at(2), "T11");

    // the popup of the first entry's calls, with its number's calls
    ASSERT_TRUE(driver.Wheel("list_calllog", 20));
    // The list was wheeled back up so that the first row's button is on screen; the pump lets the
    // scroll settle before the button's position is read.
    CTestDriver::Pump(std::chrono::milliseconds(50));
    CControlUI* details = wnd->GetPaintManager()->FindSubControlByName(Log()->GetItemAt(0), "callDetail");
    ASSERT_TRUE(details);
    const RECT rc = details->GetPos();
    ASSERT_TRUE(driver.ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}));
    // The popup is a window of its own, so it is found by class name and gets a second driver.
    HWND popup = nullptr;
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return (popup = FindWindow("CallLogListMenu", nullptr)) != nullptr; }));
    CTestDriver menu(popup);
    auto* list = static_cast<CListUI*>(menu.Find("CallLogList"));
    ASSERT_TRUE(list);
    EXPECT_EQ(menu.GetText("phoneNum"), "13800138000");
    // two days: a header, a call, a line, a header, a call
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return list->GetCount() == 5; }));
    EXPECT_TRUE(menu.SaveDocGrab("call_details_popup"));
    EXPECT_EQ(menu.Find("bg")->GetBkImage(), "Dial\\call_up.png");
    // The position of the popup below the button is kept to compare with the second opening.
    RECT below{};
    GetWindowRect(popup, &below);
    PostMessage(popup, WM_CLOSE, 0, 0);
    // Waiting until the first popup is gone matters, since the next search by class name could
    // otherwise find the old one.
    ASSERT_TRUE(CTestDriver::WaitFor([] { return FindWindow("CallLogListMenu", nullptr) == nullptr; }));

    // a button near the work area's bottom: the popup opens above it, its arrow pointing down
    POINT buttonBottom{rc.left, rc.bottom};
    // The work area's bottom is a screen coordinate, so the button's lower edge is converted
    // before it is used as the limit.
    ClientToScreen(hwnd, &buttonBottom);
    ASSERT_TRUE(Page());
    // Leaves only 100 pixels below the button, which forces the popup upwards whatever the size of
    // the real screen.
    Page()->SetWorkBottom([&] { return buttonBottom.y + 100; });
    ASSERT_TRUE(driver.ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}));
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return (popup = FindWindow("CallLogListMenu", nullptr)) != nullptr; }));
    RECT above{};
    GetWindowRect(popup, &above);
    // Same button and same popup, so the two tops differ by a fixed 422 pixels.
    EXPECT_EQ(above.top, below.top - 422);
    EXPECT_EQ(CTestDriver(popup).Find("bg")->GetBkImage(), "Dial\\call_donw.png");
    PostMessage(popup, WM_CLOSE, 0, 0);

    // shown again: the log is asked from its first page
    ASSERT_TRUE(driver.Click("message"));
    ShowCallPage();
    // The list held nine entries before, so a count of eight shows that it was emptied and filled
    // again, not merely kept.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return Log()->GetCount() == 8; }));
    const std::vector<std::string> asked = LogPagesAsked();
    // The queries by now are "", T6 and T11 from the first showing, then "" and T6 from the
    // second. The last two are read from the end, so an additional page query before them would do
    // no harm.
    ASSERT_GE(asked.size(), 5u);
    EXPECT_EQ(asked[asked.size() - 2], "");
    EXPECT_EQ(asked.back(), "T6");
}

TEST_F(CallPageTest, ADialledCallGetsItsIdFromTheAnswerAndItsEndButtonCancels) {
    // The account is loaded before dialling, and the wait ends when the core has a phone account
    // id. A call refused for want of a paying account would end in the warning box, without a
    // window.
    module->QueryCurAccount();
    ASSERT_TRUE(vt::test::PumpUntil([this] { return !core->AccountValues().GetPhoneAccount().id.empty(); }));
    ShowCallPage();
    ASSERT_TRUE(Page());
    CTestDriver driver(hwnd);
    EXPECT_TRUE(driver.IsVisible("dial_Tips"));

    // nineteen keys enter eighteen digits; "#" nothing
    for (int i = 0; i < 19; ++i)
        ASSERT_TRUE(ClickKey(std::to_string(i % 10)));
    ASSERT_TRUE(ClickKey("#"));
    // The keys are 0 to 9 and then 0 to 8; the final 8 is the nineteenth and is not taken.
    // Deleting once leaves seventeen digits, ending in 6.
    EXPECT_EQ(driver.GetText("dial_numEdt"), "012345678901234567");
    EXPECT_FALSE(driver.IsVisible("dial_Tips"));
    ASSERT_TRUE(driver.Click("dial_delBtn"));
    EXPECT_EQ(driver.GetText("dial_numEdt"), "01234567890123456");

    // a two-digit number is refused
    for (int i = 0; i < 17; ++i)
        ASSERT_TRUE(driver.Click("dial_delBtn"));
    // Seventeen more deletions empty the field, and the tip comes back through the "textchanged"
    // notification.
    EXPECT_TRUE(driver.IsVisible("dial_Tips"));
    ASSERT_TRUE(ClickKey("1"));
    ASSERT_TRUE(ClickKey("2"));
    ASSERT_TRUE(driver.Click("dial_callBtn"));
    // Comparing the whole list also shows that nothing before this, such as the ignored keys,
    // opened a box.
    EXPECT_EQ(boxes, std::vector<std::string>{"无效号码"});
    // The field is empty although the call was refused, because the click clears it before the
    // number is checked.
    EXPECT_EQ(driver.GetText("dial_numEdt"), "");
    EXPECT_FALSE(callWindows.window);

    for (char digit : std::string("13800000002"))
        ASSERT_TRUE(ClickKey(std::string(1, digit)));
    ASSERT_TRUE(driver.Click("dial_callBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return callWindows.window != nullptr; }));
    // The fixture owns the window object, so this reference stays valid after the window itself
    // has closed; the id is still read from it below.
    CCallingUpWnd& calling = *callWindows.window;
    // the service's answer reaches the page, which hands the call's id to the window
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !calling.CallId().empty(); }, std::chrono::seconds(20)));
    CTestDriver callDriver(calling.GetHWND());
    EXPECT_EQ(callDriver.GetText("Call_userPhoneNumLab"), "13800000002");
    // the service took the call: the phone rings
    ASSERT_TRUE(CTestDriver::WaitFor(
        [&] { return static_cast<CTabLayoutUI*>(callDriver.Find("callTabLayout"))->GetCurSel() == 1; }));
    // Clicked only once the id is there and the ringing page is showing, so the cancel has a call
    // to name.
    ASSERT_TRUE(callDriver.Click("EndCallBtn"));
    // The end button closes nothing by itself. The window goes only when the cancel answer has
    // come back from the service, hence the long wait.
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return !::IsWindow(calling.GetHWND()); }, std::chrono::seconds(20)));
    bool cancelled = false;
    // Searches the raw requests for one that holds both the cancel action and this call's id;
    // either alone would not show that the right call was cancelled.
    for (const vt::svc::Received& r : svc.AllReceived())
        if (r.raw.find("cancelcall") != std::string::npos &&
            r.raw.find(calling.CallId()) != std::string::npos)
            cancelled = true;
    EXPECT_TRUE(cancelled) << "the cancel names the call's id";

    // offline: the box, nothing asked
    core->Logout();
    // Dialling waits until the core reports offline, because the logout need not be complete when
    // the call returns.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !core->IsOnline(); }));
    for (char digit : std::string("13800000002"))
        ASSERT_TRUE(ClickKey(std::string(1, digit)));
    ASSERT_TRUE(driver.Click("dial_callBtn"));
    // Only the last box is compared, since the refused two-digit number is still first in the
    // list.
    EXPECT_EQ(boxes.back(), "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录");
}

namespace {

// Keeps the meeting core's record requests; the test answers them.
class KeptMeetingRecords : public IMeetingRecordManager {
public:
    // Holds each result without answering, so the test chooses when the answer comes, even after
    // the page is gone. A page's result object deletes itself when answered, so each kept pointer
    // may be used exactly once.
    void getMeetingRecord(int status, int offset, int count, OnGetMeetingRecordResult* result) override {
        asked.push_back(std::to_string(status) + "," + std::to_string(offset) + "," + std::to_string(count));
        results.push_back(result);
    }
    // This request and the others below that fail do so at once, so a caller is not left waiting
    // for an answer.
    void getMeetingMember(const std::string&, int, int, OnGetMeetingMemberResult* r) override {
        r->onFailure(22, "");
    }
    void getMeetingInfo(const std::vector<std::string>&, OnGetMeetingInfoResult* r) override {
        r->onFailure(22, "");
    }
    void modifyMeetingInfo(const std::string&, const std::string&, const std::map<std::string, std::string>&,
                           CVT::OnResult*, bool) override {}
    void setListener(IMeetingRecordListener*) override {}
    void searchMeetingRecord(const std::string&, int, int, int, OnSearchMeetingRecordResult* r) override {
        r->onFailure(22, "");
    }
    std::vector<std::string> asked;
    std::vector<OnGetMeetingRecordResult*> results;
};

// Replaces only the record manager and leaves the rest of the meeting service to the fake.
class RecordsMeetings : public FakeMeetingService {
public:
    IMeetingRecordManager* MeetingRecordManager() override { return &records; }
    KeptMeetingRecords records;
};

}  // namespace

// Each time the page shows its log it asks the meeting core for the latest ten meeting records too;
// an answer that comes after the page has gone reaches nothing.
TEST(CallPageMeetingRecordsTest, TheLogAsksTheLatestMeetingRecords) {
    // Set before the page is built, since InitPage loads its layout from a skin file.
    CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../../skin/");
    CPaintManagerUI pm;
    CDialogBuilder builder;
    // The smallest window the page can live in: InitPage fills the container named "callPage" and
    // treats other missing controls as absent.
    CControlUI* root = builder.Create(
        "<Window><VerticalLayout><VerticalLayout name=\"callPage\"/></VerticalLayout></Window>", nullptr,
        nullptr, &pm);
    ASSERT_NE(root, nullptr);
    pm.AttachDialog(root);
    FakeServices fakes;
    RecordsMeetings meetings;
    ClientServices services = fakes.Bundle();
    services.calls = &fakes.calls;
    services.meetings = &meetings;
    CPageHost host(nullptr, &pm, [](const std::string&) {});
    // Declared after the host and the paint manager, so that it is destroyed before them even if
    // an assertion ends the test early; its destructor still calls the host.
    auto page = std::make_unique<CCallUI>(host, services);
    page->InitPage();
    page->QueryVoiceRecords();
    page->QueryVoiceRecords();
    // Each showing sends its own request, from offset 0 with a count of 10, and does not wait for
    // an earlier one to be answered.
    EXPECT_EQ(meetings.records.asked, (std::vector<std::string>{"0,0,10", "0,0,10"}));
    CVT::MeetingRecord record;
    record.idMeeting = "m1";
    // The first request is answered while the page lives, so the record reaches its handler, which
    // leaves the page as it is.
    meetings.records.results.at(0)->onSuccess({record});
    page.reset();
    // The second answer comes after the page was destroyed. A failure never uses the page pointer;
    // it only lets the result object delete itself.
    meetings.records.results.at(1)->onFailure(3, "响应超时");
}
