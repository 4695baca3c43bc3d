// The password-reset window's decisions over a recording account service and the real settings
// file, where a remembered password is replaced.
#include <map>

#include <gtest/gtest.h>

#include "AccountLogic/ResetPasswordFlow.h"
#include "Common/ConfigMgr.h"
#include "Common/RememberedPassword.h"
#include "testing/FakeServices.h"
#include "testing/TempEnv.h"

namespace {

class RecordingResetView : public IResetPasswordView {
public:
    std::string Text(ResetField field) override { return texts[field]; }
    void ShowError(const std::string& text) override { error = text; }
    void Focus(ResetField field) override { focus = field; }
    void ClearNumber() override { texts[ResetField::Number].clear(); }
    void SetCodeButton(const stCodeButton& b) override { button = b; }
    void SetCountdownTimer(bool on) override { timer = on; }
    void ShowPage(int p, const std::string& t) override {
        page = p;
        if (!t.empty())
            title = t;
    }
    void CloseAfterSuccess() override { closing = true; }
    void ShowDialog(const std::string& text, const std::string& caption, int kind) override {
        dialogs.push_back(text + "|" + caption + "|" + std::to_string(kind));
    }

    std::map<ResetField, std::string> texts{{ResetField::Number, kNumberPlaceholder},
                                            {ResetField::Code, kCodePlaceholder},
                                            {ResetField::NewPassword, kNewPasswordPlaceholder},
                                            {ResetField::Repeat, kRepeatPasswordPlaceholder}};
    std::string error, title;
    std::optional<ResetField> focus;
    stCodeButton button{true, kGetCodeText, false, 5};
    bool timer = false, closing = false;
    int page = -1;
    std::vector<std::string> dialogs;
};

class ResetPasswordFlowTest : public ::testing::Test {
protected:
    void OnPageOne(const std::string& number = "13912345678") {
        flow.Start();
        view.texts[ResetField::Number] = number;
        flow.OnGetCode();
        flow.OnNumberLookup(true);
        view.texts[ResetField::Code] = "1234";
        flow.OnSubmitCode();
        flow.OnCodeConfirmed(true);
    }
    std::string Remembered(const std::string& account) {
        std::string stored;
        config.ReadString(account, stored, "Password");
        return stored.empty() ? std::string("(none)")
                              : DecodeRememberedPassword(stored, GetPasswordKeyText(&config));
    }

    vt::test::TempEnv env;
    CConfigMgr config{env.path("config.ini").string()};
    FakeAccountService account;
    RecordingResetView view;
    CResetPasswordFlow flow{account, view, &config};
};

TEST_F(ResetPasswordFlowTest, PagesGoFromNumberToPasswordToDone) {
    flow.Start();
    EXPECT_EQ(view.page, 0);
    view.texts[ResetField::Number] = "13912345678";
    flow.OnGetCode();
    EXPECT_EQ(account.requests, std::vector<std::string>{"lookup regist 13912345678"});
    flow.OnNumberLookup(true);
    EXPECT_EQ(account.requests.back(), "code 13912345678");
    EXPECT_EQ(view.button, (stCodeButton{false, "60 秒", true, 5}));
    EXPECT_TRUE(view.timer);
    flow.OnCodeSent(true, 0);
    EXPECT_TRUE(view.timer) << "a sent code changes nothing";
    view.texts[ResetField::Code] = "2468";
    flow.OnSubmitCode();
    EXPECT_EQ(account.requests.back(), "confirm 13912345678 2468");
    flow.OnCodeConfirmed(false);
    EXPECT_EQ(view.error, "提交的验证码不对！");
    EXPECT_EQ(view.page, 0);
    flow.OnCodeConfirmed(true);
    EXPECT_EQ(view.page, 1);
    EXPECT_EQ(view.title, "设置密码");
    EXPECT_EQ(view.error, "");
    EXPECT_FALSE(view.timer);

    view.texts[ResetField::NewPassword] = "abc123";
    view.texts[ResetField::Repeat] = "abc123";
    flow.OnSubmitPassword();
    EXPECT_EQ(account.requests.back(), "lookup reset-Password 13912345678");
    flow.OnAccountName("4711");
    EXPECT_EQ(account.requests.back(), "reset 4711 abc123");
    flow.OnPasswordChanged(true);
    EXPECT_EQ(view.page, 2);
    EXPECT_EQ(view.title, "修改成功");
    EXPECT_TRUE(view.closing);
}

TEST_F(ResetPasswordFlowTest, TheChecksOfEachStep) {
    struct Case {
        const char* what;
        std::map<ResetField, std::string> typed;
        void (CResetPasswordFlow::*step)();
        const char* error;
        std::optional<ResetField> focus;
    };
    const Case cases[] = {
        {"no number", {}, &CResetPasswordFlow::OnGetCode, "请先输入手机号码", ResetField::Number},
        {"ten digits",
         {{ResetField::Number, "1391234567"}},
         &CResetPasswordFlow::OnGetCode,
         "手机号码非法，请重新输入",
         std::nullopt},
        {"submit without a number",
         {},
         &CResetPasswordFlow::OnSubmitCode,
         "请先输入手机号码",
         ResetField::Number},
        {"submit without a code",
         {{ResetField::Number, "13912345678"}},
         &CResetPasswordFlow::OnSubmitCode,
         "请输入验证码",
         ResetField::Code},
        {"no new password",
         {},
         &CResetPasswordFlow::OnSubmitPassword,
         "请输入新密码",
         ResetField::NewPassword},
        {"no repeat",
         {{ResetField::NewPassword, "abc123"}},
         &CResetPasswordFlow::OnSubmitPassword,
         "请确认新密码",
         ResetField::Repeat},
        {"two different of 6",
         {{ResetField::NewPassword, "abc123"}, {ResetField::Repeat, "abc124"}},
         &CResetPasswordFlow::OnSubmitPassword,
         "输入两次密码不一致",
         ResetField::Repeat},
        {"13 characters",
         {{ResetField::NewPassword, "abcdefghij123"}, {ResetField::Repeat, "abcdefghij123"}},
         &CResetPasswordFlow::OnSubmitPassword,
         "密码非法，请输入6-12位数字或英文组合",
         ResetField::Repeat},
        {"a sign in it",
         {{ResetField::NewPassword, "abc-123"}, {ResetField::Repeat, "abc-123"}},
         &CResetPasswordFlow::OnSubmitPassword,
         "密码非法，请输入6-12位数字或英文组合",
         ResetField::Repeat},
    };
    for (const Case& c : cases) {
        FakeAccountService requests;
        RecordingResetView form;
        CResetPasswordFlow check(requests, form, nullptr);
        for (const auto& [field, text] : c.typed)
            form.texts[field] = text;
        (check.*c.step)();
        EXPECT_EQ(form.error, c.error) << c.what;
        EXPECT_EQ(form.focus, c.focus) << c.what;
        EXPECT_TRUE(requests.requests.empty()) << c.what;
    }
}

TEST_F(ResetPasswordFlowTest, AnUnregisteredNumberOrARefusedCodeSaysSo) {
    view.texts[ResetField::Number] = "13912345678";
    flow.OnGetCode();
    flow.OnNumberLookup(false);
    EXPECT_EQ(view.error, "该手机号未注册");
    EXPECT_EQ(account.requests.size(), 1u) << "no code asked for";
    EXPECT_FALSE(view.timer);

    struct Case {
        long stanzaError;
        const char* error;
    };
    for (const Case& c : {Case{3, "手机号未注册"}, Case{1, "获取验证码失败"}, Case{0, "获取验证码失败"}}) {
        flow.OnNumberLookup(true);
        EXPECT_TRUE(view.timer);
        flow.OnCodeSent(false, c.stanzaError);
        EXPECT_EQ(view.error, c.error) << c.stanzaError;
        EXPECT_FALSE(view.timer);
        EXPECT_EQ(view.button, (stCodeButton{true, "获取", false, 10})) << c.stanzaError;
    }
}

TEST_F(ResetPasswordFlowTest, TheCountdownEndsWithTheButtonBack) {
    view.texts[ResetField::Number] = "13912345678";
    flow.OnGetCode();
    flow.OnNumberLookup(true);
    for (int i = 0; i < 59; ++i)
        flow.OnCountdownTick();
    EXPECT_EQ(view.button, (stCodeButton{false, "1 秒", true, 5}));
    flow.OnCountdownTick();
    EXPECT_EQ(view.button, (stCodeButton{true, kGetCodeText, false, 5}));
    EXPECT_FALSE(view.timer);
}

TEST_F(ResetPasswordFlowTest, ARememberedPasswordIsReplacedInItsStoredForm) {
    ASSERT_TRUE(config.WriteString("13912345678", EncodeRememberedPassword("old-one", DEFAULT_PASSWORD_KEY),
                                   "Password"));
    OnPageOne();
    view.texts[ResetField::NewPassword] = "newpass1";
    view.texts[ResetField::Repeat] = "newpass1";
    flow.OnSubmitPassword();
    flow.OnAccountName("4711");
    flow.OnPasswordChanged(true);
    EXPECT_EQ(Remembered("13912345678"), "newpass1");
    const std::string text = vt::test::ReadFile(env.path("config.ini").string());
    EXPECT_EQ(text.find("newpass1"), std::string::npos) << "never in clear";
}

TEST_F(ResetPasswordFlowTest, NoPasswordIsRememberedWhereNoneWas) {
    OnPageOne("13800000001");
    view.texts[ResetField::NewPassword] = "newpass1";
    view.texts[ResetField::Repeat] = "newpass1";
    flow.OnSubmitPassword();
    flow.OnAccountName("4712");
    flow.OnPasswordChanged(true);
    EXPECT_EQ(Remembered("13800000001"), "(none)");
    EXPECT_EQ(vt::test::ReadFile(env.path("config.ini").string()).find("13800000001"), std::string::npos);
}

TEST_F(ResetPasswordFlowTest, FailuresShowPageThreeOrTheDialog) {
    OnPageOne();
    flow.OnPasswordChanged(false);
    EXPECT_EQ(view.page, 3);
    EXPECT_EQ(view.title, "修改失败");
    EXPECT_FALSE(view.closing);

    RecordingResetView other;
    CResetPasswordFlow second(account, other, &config);
    second.Start();
    second.OnServiceUnreachable(0);
    EXPECT_EQ(other.dialogs, std::vector<std::string>{"密码修改失败，请检查您的网络设置。|修改失败|2"});
    EXPECT_EQ(other.page, 0);
    second.OnServiceUnreachable(1);
    EXPECT_EQ(other.page, 3);
    EXPECT_EQ(other.title, "修改失败");
}

}  // namespace
