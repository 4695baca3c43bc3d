// The account windows under Xvfb: the phone binding against the web-service emulator through the
// real binding service, the password reset and the registration against the scripted service's
// organisation side through the real client core, and the phone-state popup.
#include <gtest/gtest.h>

#include <QTimer>

#include <future>

#include "Account/BindPhoneNumberWnd.h"
#include "Account/PhoneStateNotifyWnd.h"
#include "Account/RegisterWnd.h"
#include "Account/VertifyWnd.h"
#include "Common/RememberedPassword.h"
#include "Logic/CoreServices.h"
#include "Services/ClientWindows.h"
#include "service/GroupService.h"
#include "tavloservice/TavloService.h"
#include "testing/CoreFixture.h"
#include "testing/FakeServices.h"
#include "testing/FakeWindows.h"
#include "dui/TestDriver.h"

using namespace DuiLib;
using vt::test::TavloService;

namespace {

constexpr char kMobile[] = "13912345678";

// The doc pictures, when VT_SCREENSHOT_DIR is set.
void Screenshot(HWND hwnd, const std::string& name) { EXPECT_TRUE(CTestDriver(hwnd).SaveDocGrab(name)); }

struct HandOver {
    std::string account, code;
};

// The main window as the binding reaches it: the hand-over of number and login code.
class HandOverWnd : public coretest::RecorderWnd<HandOver> {
public:
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM) override {
        if (msg == MSG_MAINWND_REQUEST)
            if (std::unique_ptr<stSignInHandOver> h = TakeMessagePayload<MSG_MAINWND_REQUEST>(w))
                Record({h->account, h->code});
        return 0;
    }
};

// The registration's sign-in, kept: the new account is not one of the scripted service's.
class RecordingAccount : public CCoreAccountService {
public:
    using CCoreAccountService::CCoreAccountService;
    void LoginWithAccount(const std::string& account, const std::string& password, int kind) override {
        logins.emplace_back(account, password, kind);
    }
    std::vector<std::tuple<std::string, std::string, int>> logins;
};

class AccountWndTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        CoreTest::SetUp();
        groups = std::make_shared<vt::svc::GroupService>();
        svc.AddHandler("operate", "jabber:iq:group", groups);
        groups->AddProfile({{"profile-id", "5001"},
                            {"user-name", "5001"},
                            {"name", "林老师"},
                            {"mobile", "13800005001"},
                            {"password", "old-secret"}});
        fakeAccount.ownJid = "5001@z/pc_win";
        services.account = &fakeAccount;
        services.org = &org;
        services.windows = &windows;
        services.notify = notify.get();
    }
    void TearDown() override {
        for (HWND h : {FindWindow(kVertifyWndClass, nullptr), FindWindow(kRegisterWndClass, nullptr),
                       FindWindow(kPhonePopupClass, nullptr)})
            if (h)
                DestroyWindow(h);
        binding.reset();
        account.reset();
        CoreTest::TearDown();
    }
    // The windows before the sign-in use the real core's account service.
    void UseCore() {
        MakeCore();
        // as the login window does before either opens
        ASSERT_TRUE(core->ApplyLoginServer());
        account = std::make_unique<RecordingAccount>(*core);
        services.account = account.get();
    }
    void UseBinding() {
        binding = std::make_unique<CCorePhoneBindingService>(web.base(), [this] { return notify; });
        services.phoneBinding = binding.get();
    }
    bool WaitText(CTestDriver& d, const std::string& control, const std::string& text) {
        return CTestDriver::WaitFor([&] { return d.GetText(control) == text; }, std::chrono::seconds(20));
    }

    class PageWindows : public CFakeClientWindows {
    public:
        void OpenPage(const std::string& url) override { pages.push_back(url); }
        std::vector<std::string> pages;
    };

    std::shared_ptr<vt::svc::GroupService> groups;
    TavloService web;
    FakeAccountService fakeAccount;
    FakeOrgService org;
    PageWindows windows;
    std::unique_ptr<RecordingAccount> account;
    std::unique_ptr<CCorePhoneBindingService> binding;
    ClientServices services;
};

// The grey pixels of an edit's inside (its hint's text), the border left out.
int HintPixels(const QImage& edit) {
    int n = 0;
    for (int y = 3; y < edit.height() - 3; ++y)
        for (int x = 3; x < edit.width() - 3; ++x) {
            const int gray = qGray(edit.pixel(x, y));
            n += gray > 60 && gray < 215;
        }
    return n;
}

// The number field of each account window has the focus at the start, emptied of its placeholder:
// it shows its hint while it stays empty, as the other fields show theirs.
TEST_F(AccountWndTest, EachNumberFieldShowsItsHintWhileFocusedAndEmpty) {
    UseBinding();
    const struct {
        const char* what;
        std::function<HWND()> open;
        const char* number;
        const char* other;  // a field that shows its placeholder
    } cases[] = {
        {"register",
         [&] {
             auto* w = CRegisterWnd::Create(nullptr, services);
             return w ? w->GetHWND() : nullptr;
         },
         "RGT_phoneNumEdt", "RGT_verfCodeEdt"},
        {"reset",
         [&] {
             auto* w = CVertifyWnd::Create(nullptr, services);
             return w ? w->GetHWND() : nullptr;
         },
         "phoneNum", "code"},
        {"bind",
         [&] {
             auto* w = CBindPhoneNumberWnd::Create(nullptr, services);
             return w ? w->GetHWND() : nullptr;
         },
         "telephone", "code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HWND hwnd = c.open();
        ASSERT_TRUE(hwnd);
        ShowWindow(hwnd, SW_SHOW);
        CTestDriver d(hwnd);
        ASSERT_TRUE(d.Find(c.number));
        d.Find(c.number)->SetFocus();
        CTestDriver::Pump(std::chrono::milliseconds(50));
        EXPECT_EQ(d.GetText(c.number), "");
        EXPECT_GT(HintPixels(d.GrabControl(c.number)), 40) << "no hint in the focused number field";
        EXPECT_GT(HintPixels(d.GrabControl(c.other)), 40);
        Screenshot(hwnd, std::string(c.what) + "-number-hint");
        DestroyWindow(hwnd);
    }
}

TEST_F(AccountWndTest, BindingChecksTheNumberThenCountsDown) {
    UseBinding();
    CBindPhoneNumberWnd* wnd = CBindPhoneNumberWnd::Create(nullptr, services);
    ASSERT_TRUE(wnd);
    HWND hwnd = wnd->GetHWND();
    wnd->ShowWindow(true);
    CTestDriver d(hwnd);
    EXPECT_EQ(GetWindowText(hwnd), kBindPhoneCaption);
    for (const char* refused : {"1391234567", "+8613912345678"}) {
        ASSERT_TRUE(d.Type("telephone", refused));
        ASSERT_TRUE(d.Click("btnGetCode"));
        EXPECT_EQ(d.GetText("labelTip"), "手机号码非法，请重新输入") << refused;
        EXPECT_EQ(d.GetText("telephone"), "") << refused;
        EXPECT_TRUE(d.IsEnabled("btnGetCode")) << refused;
    }
    ASSERT_TRUE(d.Type("telephone", kMobile));
    ASSERT_TRUE(d.Click("btnGetCode"));
    EXPECT_EQ(d.GetText("btnGetCode"), "60 秒");
    EXPECT_FALSE(d.IsEnabled("btnGetCode"));
    ASSERT_TRUE(web.WaitForRequests("getVC", 1));
    EXPECT_EQ(web.RequestsTo("getVC")[0].body, R"({"mobile":"13912345678"})");
    ASSERT_TRUE(WaitText(d, "btnGetCode", "59 秒"));
    Screenshot(hwnd, "bind-phone-counting-down");
    DestroyWindow(hwnd);
}

TEST_F(AccountWndTest, ABindingEndsTheModalRunWithOneAndSignsInAgain) {
    UseBinding();
    org.AddMember(std::make_shared<stMemberSummary>(stMemberSummary{5001, "5001@z", "", "林老师"}));
    HandOverWnd mainWnd;
    notify->SetMainWnd(mainWnd.hwnd);
    web.QueueReply("confirmVC", [] {
        TavloService::Reply r;
        r.data = "false";
        return r;
    }());
    web.QueueReply("confirmVC", [] {
        TavloService::Reply r;
        r.data = "true";
        return r;
    }());
    TavloService::Reply bound;
    bound.data = R"({"profileId":"5001","mobile":"13912345678","openId":"o-1","loginCode":"LC-4242"})";
    web.SetReply("bind", bound);
    bool driven = false;
    QTimer::singleShot(0, [&] {
        HWND hwnd = FindWindow("VeltisVTGuiFrame", kBindPhoneCaption);
        ASSERT_TRUE(hwnd);
        CTestDriver d(hwnd);
        EXPECT_EQ(d.GetText("explainText"),
                  "亲爱的林老师，为了能够全面体验产品服务以及平台实行实名制，需要您绑定手机号。");
        ASSERT_TRUE(d.Type("telephone", kMobile));
        ASSERT_TRUE(d.Click("btnGetCode"));
        ASSERT_TRUE(web.WaitForRequests("getVC", 1));
        ASSERT_TRUE(d.Type("code", "2468"));
        ASSERT_TRUE(d.Click("btnSubmitVerifyCode"));
        ASSERT_TRUE(WaitText(d, "labelTip", "验证码不正确，请重新输入！"));
        EXPECT_TRUE(d.IsEnabled("btnGetCode"));
        Screenshot(hwnd, "bind-phone-wrong-code");
        ASSERT_TRUE(d.Click("btnSubmitVerifyCode"));
        // the user reads the result before the window closes
        ASSERT_TRUE(WaitText(d, "labelTip", "绑定成功"));
        EXPECT_TRUE(IsWindowVisible(hwnd));
        EXPECT_FALSE(d.IsEnabled("btnSubmitVerifyCode"));
        Screenshot(hwnd, "bind-phone-bound");
        driven = true;
    });
    const UINT result = CBindPhoneNumberWnd::ShowModalOver(nullptr, services);
    ASSERT_TRUE(driven);
    EXPECT_EQ(result, static_cast<UINT>(kBindDone));
    ASSERT_EQ(web.RequestsTo("bind").size(), 1u);
    EXPECT_EQ(web.RequestsTo("bind")[0].body,
              R"({"profileId":"5001","mobile":"13912345678","returnResult":true})");
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        std::lock_guard lock(mainWnd.mutex);
        return !mainWnd.seen.empty();
    }));
    ASSERT_EQ(mainWnd.seen.size(), 1u);
    EXPECT_EQ(mainWnd.seen[0].account, kMobile);
    EXPECT_EQ(mainWnd.seen[0].code, "LC-4242");
}

TEST_F(AccountWndTest, AFailedBindingGivesTheButtonBackAndTheCloseButtonEndsWithTwo) {
    UseBinding();
    TavloService::Reply refused;
    refused.statusCode = 10000500;
    refused.info = "busy";
    web.SetReply("getVC", refused);
    QTimer::singleShot(0, [&] {
        HWND hwnd = FindWindow("VeltisVTGuiFrame", kBindPhoneCaption);
        ASSERT_TRUE(hwnd);
        CTestDriver d(hwnd);
        ASSERT_TRUE(d.Type("telephone", kMobile));
        ASSERT_TRUE(d.Click("btnGetCode"));
        EXPECT_FALSE(d.IsEnabled("btnGetCode"));
        ASSERT_TRUE(WaitText(d, "labelTip", "操作失败，请尝试重新绑定！"));
        EXPECT_TRUE(d.IsEnabled("btnGetCode"));
        EXPECT_EQ(d.GetText("btnGetCode"), kGetCodeText);
        ASSERT_TRUE(d.Click("closebtn"));
    });
    EXPECT_EQ(CBindPhoneNumberWnd::ShowModalOver(nullptr, services), static_cast<UINT>(kBindCancelled));
}

TEST_F(AccountWndTest, AWindowClosedUnderARunningRequestMissesItsOutcome) {
    UseBinding();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    web.SetResponder("getVC", [released](const TavloService::Request&) {
        released.wait();
        return TavloService::Reply{};
    });
    CBindPhoneNumberWnd* wnd = CBindPhoneNumberWnd::Create(nullptr, services);
    ASSERT_TRUE(wnd);
    HWND hwnd = wnd->GetHWND();
    CTestDriver d(hwnd);
    ASSERT_TRUE(d.Type("telephone", kMobile));
    ASSERT_TRUE(d.Click("btnGetCode"));
    ASSERT_TRUE(web.WaitForRequests("getVC", 1));
    DestroyWindow(hwnd);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(hwnd); }));
    release.set_value();
    // the request ends on its own thread (the service waits for it); its outcome finds no window
    // and is freed unrun
    binding.reset();
    EXPECT_EQ(web.RequestsTo("getVC").size(), 1u);
}

TEST_F(AccountWndTest, APasswordResetGoesThroughItsPagesAndReplacesTheRememberedOne) {
    UseCore();
    ASSERT_TRUE(config->WriteString(
        "13800005001", EncodeRememberedPassword("old-secret", DEFAULT_PASSWORD_KEY), "Password"));
    groups->SetVerifyCode("975310");
    CVertifyWnd* wnd = CVertifyWnd::Create(nullptr, services);
    ASSERT_TRUE(wnd);
    HWND hwnd = wnd->GetHWND();
    wnd->ShowWindow(true);
    CTestDriver d(hwnd);
    EXPECT_EQ(GetWindowText(hwnd), kVertifyCaption);
    ASSERT_TRUE(d.Type("phoneNum", "13800005001"));
    ASSERT_TRUE(d.Click("getCode"));
    ASSERT_TRUE(WaitText(d, "getCode", "60 秒"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !groups->CodesSentTo("13800005001").empty(); }));
    Screenshot(hwnd, "password-reset-code");
    ASSERT_TRUE(d.Type("code", "975310"));
    ASSERT_TRUE(d.Click("btnSubmitVerifyCode"));
    ASSERT_TRUE(WaitText(d, "titleLabel", "设置密码"));
    for (const auto& [first, second, error] :
         {std::tuple{"abc123", "abc124", "输入两次密码不一致"},
          std::tuple{"abcdefghij123", "abcdefghij123", "密码非法，请输入6-12位数字或英文组合"}}) {
        ASSERT_TRUE(d.Type("newPassword", first));
        ASSERT_TRUE(d.Type("confirmPassword", second));
        ASSERT_TRUE(d.Click("btnSubmitModifyPwd"));
        EXPECT_EQ(d.GetText("errorTip_forgetPwd"), error);
        // the fields start again
        CControlUI* a = d.Find("newPassword");
        CControlUI* b = d.Find("confirmPassword");
        a->SetText("");
        b->SetText("");
    }
    ASSERT_TRUE(d.Type("newPassword", "newpass7"));
    ASSERT_TRUE(d.Type("confirmPassword", "newpass7"));
    Screenshot(hwnd, "password-reset-new-password");
    ASSERT_TRUE(d.Click("btnSubmitModifyPwd"));
    ASSERT_TRUE(WaitText(d, "titleLabel", "修改成功"));
    Screenshot(hwnd, "password-reset-done");
    EXPECT_EQ(groups->PasswordOf("13800005001"), "newpass7");
    std::string stored;
    config->ReadString("13800005001", stored, "Password");
    EXPECT_EQ(DecodeRememberedPassword(stored, GetPasswordKeyText(config.get())), "newpass7");
    // it closes by itself
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(hwnd); }, std::chrono::seconds(10)));
}

TEST_F(AccountWndTest, ARegistrationCreatesTheAccountAndSignsInWithKindZero) {
    UseCore();
    groups->SetVerifyCode("864200");
    CRegisterWnd* wnd = CRegisterWnd::Create(nullptr, services);
    ASSERT_TRUE(wnd);
    HWND hwnd = wnd->GetHWND();
    wnd->ShowWindow(true);
    CTestDriver d(hwnd);
    EXPECT_EQ(GetWindowText(hwnd), kRegisterCaption);
    // a number that has an account already
    ASSERT_TRUE(d.Type("RGT_phoneNumEdt", "13800005001"));
    ASSERT_TRUE(d.Click("RGT_getVerfCodeBtn"));
    ASSERT_TRUE(WaitText(d, "RGT_errorTipsLab", "此手机号码已经注册，请直接登录"));
    EXPECT_TRUE(d.IsEnabled("RGT_getVerfCodeBtn"));

    d.Find("RGT_phoneNumEdt")->SetText("");
    ASSERT_TRUE(d.Type("RGT_phoneNumEdt", kMobile));
    ASSERT_TRUE(d.Click("RGT_getVerfCodeBtn"));
    ASSERT_TRUE(WaitText(d, "RGT_getVerfCodeBtn", "60 秒"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !groups->CodesSentTo(kMobile).empty(); }));
    ASSERT_TRUE(d.Type("RGT_verfCodeEdt", "864200"));
    ASSERT_TRUE(d.Type("RGT_setPswEdt", "secret99"));
    ASSERT_TRUE(d.Type("RGT_confirmPswEdt", "secret98"));
    ASSERT_TRUE(d.Click("RGT_submitBtn"));
    EXPECT_EQ(d.GetText("RGT_errorTipsLab"), "两次输入的密码不一致");
    EXPECT_TRUE(d.IsSelected("RGT_confirmPswOpt"));
    Screenshot(hwnd, "register-passwords-differ");
    d.Find("RGT_confirmPswEdt")->SetText("");
    ASSERT_TRUE(d.Type("RGT_confirmPswEdt", "secret99"));
    ASSERT_TRUE(d.Click("RGT_prvtProtBtn"));
    EXPECT_EQ(windows.pages,
              std::vector<std::string>{std::string(kDefaultProductSite) + "servicePrivacyItem.jsp"});
    ASSERT_TRUE(d.Click("RGT_submitBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(hwnd); }, std::chrono::seconds(20)));
    EXPECT_EQ(groups->PasswordOf(kMobile), "secret99");
    ASSERT_EQ(account->logins.size(), 1u);
    EXPECT_EQ(account->logins[0], std::make_tuple(std::string(kMobile), std::string("secret99"), 0));
}

TEST_F(AccountWndTest, ThePhonePopupSitsBesideTheTaskBarAndOneTakesTheNewerText) {
    // no popup while the own record is not known
    EXPECT_EQ(CPhoneStateNotifyWnd::ShowOrUpdate(nullptr, "5001", "Veltis for Android登录", services),
              nullptr);
    org.AddMember(std::make_shared<stMemberSummary>(stMemberSummary{5001, "5001@z", "", "林老师"}));
    CPhoneStateNotifyWnd* wnd =
        CPhoneStateNotifyWnd::Create(nullptr, "5001", "Veltis for Android登录", services);
    ASSERT_TRUE(wnd);
    HWND popup = wnd->GetHWND();
    CTestDriver d(popup);
    EXPECT_EQ(d.GetText("text"), "Veltis for Android登录");
    EXPECT_EQ(d.GetText("usrName"), "林老师");
    RECT r{};
    GetWindowRect(popup, &r);
    // the test's screen has no panel: as a bottom one of height 0
    EXPECT_EQ(r.left, 1920 - 270);
    EXPECT_EQ(r.top, 1080 - 150);
    Screenshot(popup, "phone-state-popup");
    EXPECT_EQ(CPhoneStateNotifyWnd::ShowOrUpdate(nullptr, "5001", "Veltis for Android下线", services), popup);
    ASSERT_TRUE(WaitText(d, "text", "Veltis for Android下线"));
    EXPECT_TRUE(wnd->Closing());
    ASSERT_TRUE(d.MoveTo("text"));
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !wnd->Closing(); }));
    ASSERT_TRUE(d.Click("closeBtn"));
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(popup); }));
}

}  // namespace
