// The registration window's decisions over a recording account service.
#include <map>

#include <gtest/gtest.h>

#include "AccountLogic/RegisterFlow.h"
#include "testing/FakeServices.h"

namespace {

class RecordingRegisterView : public IRegisterView {
public:
    std::string Text(RegisterField field) override { return texts[field]; }
    void ShowError(const std::string& text) override { error = text; }
    void SetMarker(RegisterField field, bool inError) override {
        markers[field] = inError ? "error" : "valid";
    }
    void SetCodeButton(bool enabled, const std::string& text) override {
        buttonEnabled = enabled;
        buttonText = text;
    }
    void SetCountdownTimer(bool on) override { timer = on; }
    void ShowDialog(const std::string& text, const std::string& caption, int kind) override {
        dialogs.push_back(text + "|" + caption + "|" + std::to_string(kind));
    }
    void OpenPage(const std::string& url) override { pages.push_back(url); }
    void Finish() override { ++closes; }

    std::map<RegisterField, std::string> texts{{RegisterField::Number, kNumberPlaceholder},
                                               {RegisterField::Code, kCodePlaceholder},
                                               {RegisterField::Password, kPasswordPlaceholder},
                                               {RegisterField::Repeat, kRepeatPlaceholder}};
    std::map<RegisterField, std::string> markers;
    std::string error;
    bool buttonEnabled = true, timer = false;
    std::string buttonText = kGetCodeText;
    std::vector<std::string> dialogs, pages;
    int closes = 0;
};

class RegisterFlowTest : public ::testing::Test {
protected:
    FakeAccountService account;
    RecordingRegisterView view;
    CRegisterFlow flow{account, view, "http://site.test/"};
};

TEST_F(RegisterFlowTest, TheNumberCheckOfGetCode) {
    struct Case {
        const char* number;
        bool passes;
    };
    const Case cases[] = {
        {"13912345678", true},  {"+86-13912345678", true}, {"008613912345678", true}, {"15412345678", false},
        {"14612345678", false}, {"1391234567", false},     {"手机号码", false},
    };
    for (const Case& c : cases) {
        FakeAccountService requests;
        RecordingRegisterView form;
        CRegisterFlow check(requests, form, "");
        form.texts[RegisterField::Number] = c.number;
        form.error = "old";
        check.OnGetCode();
        EXPECT_EQ(form.error, c.passes ? "" : "您输入的手机号有误，请重新输入") << c.number;
        EXPECT_EQ(form.markers[RegisterField::Number], c.passes ? "valid" : "error") << c.number;
        EXPECT_EQ(requests.requests, c.passes
                                         ? std::vector<std::string>{std::string("lookup regist ") + c.number}
                                         : std::vector<std::string>{})
            << c.number;
    }
}

TEST_F(RegisterFlowTest, AnUnregisteredNumberGetsACodeAndTheCountdown) {
    view.texts[RegisterField::Number] = "13912345678";
    flow.OnGetCode();
    flow.OnNumberLookup(false);
    EXPECT_EQ(account.requests.back(), "code 13912345678");
    EXPECT_FALSE(view.buttonEnabled);
    EXPECT_EQ(view.buttonText, "60 秒");
    EXPECT_TRUE(view.timer);
    for (int i = 0; i < 59; ++i)
        flow.OnCountdownTick();
    EXPECT_EQ(view.buttonText, "1 秒");
    flow.OnCountdownTick();
    EXPECT_TRUE(view.buttonEnabled);
    EXPECT_EQ(view.buttonText, kGetCodeText);
    EXPECT_FALSE(view.timer);
}

TEST_F(RegisterFlowTest, ARegisteredNumberIsToldToSignIn) {
    view.texts[RegisterField::Number] = "13912345678";
    flow.OnGetCode();
    flow.OnNumberLookup(true);
    EXPECT_EQ(view.error, "此手机号码已经注册，请直接登录");
    EXPECT_FALSE(view.timer);
    EXPECT_EQ(account.requests.size(), 1u);
}

TEST_F(RegisterFlowTest, TheSubmitsChecks) {
    struct Case {
        const char* what;
        const char* code;
        const char* password;
        const char* repeat;
        const char* error;
        const char* passwordMarker;
    };
    const Case cases[] = {
        {"code of 3", "123", "abc123", "abc123", "验证码非法", ""},
        {"code of 7", "1234567", "abc123", "abc123", "验证码非法", ""},
        {"untouched passwords", "1234", kPasswordPlaceholder, kRepeatPlaceholder, "输入密码有误，请重新输入",
         "error"},
        {"they differ", "1234", "abc123", "abc124", "两次输入的密码不一致", "error"},
        {"19 characters", "1234", "abcdefghijklmnopqrs", "abcdefghijklmnopqrs", "输入密码有误，请重新输入",
         "error"},
        {"18 letters", "123456", "abcdefghijklmnopqr", "abcdefghijklmnopqr", "", "valid"},
    };
    for (const Case& c : cases) {
        FakeAccountService requests;
        RecordingRegisterView form;
        CRegisterFlow check(requests, form, "");
        form.texts = {{RegisterField::Number, "13912345678"},
                      {RegisterField::Code, c.code},
                      {RegisterField::Password, c.password},
                      {RegisterField::Repeat, c.repeat}};
        check.OnSubmit();
        EXPECT_EQ(form.error, c.error) << c.what;
        EXPECT_EQ(form.markers[RegisterField::Password], c.passwordMarker) << c.what;
        EXPECT_EQ(form.markers[RegisterField::Repeat], c.passwordMarker) << c.what;
        const bool confirms = std::string(c.error).empty();
        EXPECT_EQ(requests.requests.size(), confirms ? 1u : 0u) << c.what;
    }
    view.texts[RegisterField::Number] = "15412345678";
    flow.OnSubmit();
    EXPECT_EQ(view.error, "您输入的手机号有误，请重新输入");
}

TEST_F(RegisterFlowTest, AConfirmedCodeCreatesTheAccountWhichSignsIn) {
    view.texts = {{RegisterField::Number, "13912345678"},
                  {RegisterField::Code, "2468"},
                  {RegisterField::Password, "secret99"},
                  {RegisterField::Repeat, "secret99"}};
    flow.OnSubmit();
    EXPECT_EQ(account.requests.back(), "confirm 13912345678 2468");
    // the fields change afterwards: the kept texts go on
    view.texts[RegisterField::Password] = "other";
    flow.OnCodeConfirmed(false);
    EXPECT_EQ(view.error, "验证码验证失败");
    flow.OnCodeConfirmed(true);
    EXPECT_EQ(account.requests.back(), "create 13912345678 2468 secret99");
    flow.OnAccountCreated(true);
    ASSERT_EQ(account.logins.size(), 1u);
    EXPECT_EQ(account.logins[0], std::make_tuple(std::string("13912345678"), std::string("secret99"), 0));
    EXPECT_EQ(view.closes, 1);
}

TEST_F(RegisterFlowTest, FailuresShowTheDialog) {
    flow.OnAccountCreated(false);
    flow.OnServiceUnreachable();
    const std::string dialog = "注册失败，请检查你的网络设置。|注册失败|0";
    EXPECT_EQ(view.dialogs, (std::vector<std::string>{dialog, dialog}));
    EXPECT_EQ(view.closes, 0);
    EXPECT_TRUE(account.logins.empty());
}

TEST_F(RegisterFlowTest, PrivacyAndTermsOpenOnTheSite) {
    flow.OnPrivacy();
    flow.OnTerms();
    EXPECT_EQ(view.pages, (std::vector<std::string>{"http://site.test/servicePrivacyItem.jsp",
                                                    "http://site.test/serviceUseItem.jsp"}));
}

}  // namespace
