// The phone-binding window's decisions over recording fakes of the binding and account services.
#include <gtest/gtest.h>

#include "AccountLogic/BindPhoneFlow.h"
#include "testing/FakeServices.h"

namespace {

class RecordingBindView : public IBindPhoneView {
public:
    HWND Handle() override { return reinterpret_cast<HWND>(0x77); }
    std::string Number() override { return number; }
    std::string Code() override { return code; }
    void ShowTip(const std::string& text) override { tip = text; }
    void FocusNumber() override { focus = "number"; }
    void FocusCode() override { focus = "code"; }
    void ClearNumber() override { number.clear(); }
    void SetCodeButton(bool enabled, const std::string& text) override {
        buttonEnabled = enabled;
        buttonText = text;
    }
    void SetCountdownTimer(bool on) override { timer = on; }
    void ShowExplain(const std::string& text) override { explain = text; }
    void SetButtonsEnabled(bool enabled) override { buttonsEnabled = enabled; }
    void SetBoundTimer(bool on) override { boundTimer = on; }
    void Finish(int result) override { closed = result; }
    void SignInAgain(const std::string& account, const std::string& loginCode) override {
        signIns.emplace_back(account, loginCode);
    }

    std::string number = kNumberPlaceholder, code = kCodePlaceholder, tip, focus, explain;
    bool buttonEnabled = true, timer = false, buttonsEnabled = true, boundTimer = false;
    std::string buttonText = kGetCodeText;
    int closed = 0;
    std::vector<std::pair<std::string, std::string>> signIns;
};

stPhoneBindReply Success() { return {}; }

stPhoneBindReply Failure(PhoneBindOutcome outcome) {
    stPhoneBindReply reply;
    reply.outcome = outcome;
    reply.status = "10000500";
    reply.info = "busy";
    reply.curlCode = 7;
    return reply;
}

class BindPhoneFlowTest : public ::testing::Test {
protected:
    BindPhoneFlowTest() { account.ownJid = "4711@veltis.cn/pc_win"; }
    // A code asked for the number and sent.
    void CodeSent(const std::string& number = "13912345678") {
        view.number = number;
        flow.OnGetCode();
        stPhoneBindReply reply;
        reply.mobile = number;
        binding.Answer(reply);
    }

    FakePhoneBindingService binding;
    FakeAccountService account;
    RecordingBindView view;
    CBindPhoneFlow flow{binding, account, view};
};

TEST_F(BindPhoneFlowTest, TheNumberIsCheckedBeforeACodeIsAskedFor) {
    struct Case {
        const char* number;
        const char* tip;
        const char* numberAfter;
        const char* focus;
        bool asked;
    };
    const Case cases[] = {
        {"手机号码", "请先输入手机号码", "手机号码", "number", false},
        {"", "请先输入手机号码", "", "number", false},
        {"1391234567", "手机号码非法，请重新输入", "", "", false},      // ten digits
        {"+8613912345678", "手机号码非法，请重新输入", "", "", false},  // the prefix is refused here
        {"23912345678", "手机号码非法，请重新输入", "", "", false},
        {"13912345678", "", "13912345678", "", true},
    };
    for (const Case& c : cases) {
        FakePhoneBindingService requests;
        RecordingBindView form;
        CBindPhoneFlow check(requests, account, form);
        form.number = c.number;
        form.tip = "old";
        check.OnGetCode();
        EXPECT_EQ(form.tip, c.tip) << c.number;
        EXPECT_EQ(form.number, c.numberAfter) << c.number;
        EXPECT_EQ(form.focus, c.focus) << c.number;
        EXPECT_EQ(requests.calls.size(), c.asked ? 1u : 0u) << c.number;
        EXPECT_EQ(form.buttonText, c.asked ? "60 秒" : kGetCodeText) << c.number;
        EXPECT_EQ(form.buttonEnabled, !c.asked) << c.number;
        EXPECT_EQ(form.timer, c.asked) << c.number;
    }
}

TEST_F(BindPhoneFlowTest, TheCountdownRunsSixtySecondsThenGivesTheButtonBack) {
    view.number = "13912345678";
    flow.OnGetCode();
    EXPECT_EQ(binding.Requests(), std::vector<std::string>{"code 13912345678"});
    EXPECT_EQ(binding.calls[0].wnd, view.Handle());
    flow.OnCountdownTick();
    EXPECT_EQ(view.buttonText, "59 秒");
    for (int i = 0; i < 58; ++i)
        flow.OnCountdownTick();
    EXPECT_EQ(view.buttonText, "1 秒");
    EXPECT_FALSE(view.buttonEnabled);
    flow.OnCountdownTick();
    EXPECT_EQ(view.buttonText, kGetCodeText);
    EXPECT_TRUE(view.buttonEnabled);
    EXPECT_FALSE(view.timer);
}

TEST_F(BindPhoneFlowTest, EveryFailureShowsItsTextAndGivesTheButtonBack) {
    struct Case {
        const char* what;
        int step;  // 0 code, 1 confirm, 2 bind
        stPhoneBindReply reply;
        const char* tip;
    };
    stPhoneBindReply wrongCode;
    wrongCode.codeCorrect = false;
    const Case cases[] = {
        {"code refused", 0, Failure(PhoneBindOutcome::Failed), "操作失败，请尝试重新绑定！"},
        {"code unreachable", 0, Failure(PhoneBindOutcome::NetworkError), "操作失败，请检查网络设置！"},
        {"confirm refused", 1, Failure(PhoneBindOutcome::Failed), "操作失败，请尝试重新绑定！"},
        {"wrong code", 1, wrongCode, "验证码不正确，请重新输入！"},
        {"bind unreachable", 2, Failure(PhoneBindOutcome::NetworkError), "操作失败，请检查网络设置！"},
        {"bind refused", 2, Failure(PhoneBindOutcome::Failed), "操作失败，请尝试重新绑定！"},
    };
    for (const Case& c : cases) {
        FakePhoneBindingService requests;
        RecordingBindView form;
        CBindPhoneFlow steps(requests, account, form);
        form.number = "13912345678";
        steps.OnGetCode();
        if (c.step > 0) {
            stPhoneBindReply sent;
            sent.mobile = "13912345678";
            requests.Answer(sent);
            form.code = "1234";
            steps.OnSubmitCode();
        }
        if (c.step > 1) {
            stPhoneBindReply correct;
            correct.codeCorrect = true;
            requests.Answer(correct);
        }
        ASSERT_EQ(requests.calls.size(), static_cast<size_t>(c.step + 1)) << c.what;
        EXPECT_FALSE(form.buttonEnabled) << c.what << ": counting down";
        requests.Answer(c.reply);
        EXPECT_EQ(form.tip, c.tip) << c.what;
        EXPECT_TRUE(form.buttonEnabled) << c.what;
        EXPECT_EQ(form.buttonText, kGetCodeText) << c.what;
        EXPECT_FALSE(form.timer) << c.what;
        EXPECT_EQ(form.closed, 0) << c.what;
        EXPECT_TRUE(form.signIns.empty()) << c.what;
    }
}

TEST_F(BindPhoneFlowTest, TheCodeIsConfirmedThenTheRequestedNumberBound) {
    CodeSent();
    view.number = "13800000000";  // changed after the code went
    view.code = kCodePlaceholder;
    flow.OnSubmitCode();
    EXPECT_EQ(view.tip, "请输入验证码");
    EXPECT_EQ(view.focus, "code");
    view.code = "5678";
    flow.OnSubmitCode();
    ASSERT_EQ(binding.Requests().back(), "confirm 13800000000 5678");
    stPhoneBindReply correct;
    correct.codeCorrect = true;
    binding.Answer(correct);
    // bound: the profile id is the user part of the JID, the number the one the code went to
    ASSERT_EQ(binding.Requests().back(), "bind 4711 13912345678");
    stPhoneBindReply bound;
    bound.mobile = "13912345678";
    bound.loginCode = "LC-1";
    binding.Answer(bound);
    // the result shows while the window stays, its buttons and countdown stopped
    EXPECT_EQ(view.tip, "绑定成功");
    EXPECT_EQ(view.closed, 0);
    EXPECT_TRUE(view.signIns.empty());
    EXPECT_FALSE(view.buttonsEnabled);
    EXPECT_FALSE(view.timer);
    EXPECT_TRUE(view.boundTimer);
    // then the window closes and the user signs in again, once
    flow.OnBoundShown();
    EXPECT_FALSE(view.boundTimer);
    EXPECT_EQ(view.closed, kBindDone);
    EXPECT_EQ(view.signIns, (std::vector<std::pair<std::string, std::string>>{{"13912345678", "LC-1"}}));
    flow.OnBoundShown();
    EXPECT_EQ(view.signIns.size(), 1u);
}

// Closing the window while "绑定成功" shows still signs the user in again; closing it before ends
// with kBindCancelled.
TEST_F(BindPhoneFlowTest, ClosingAfterTheBindingStillSignsInAgain) {
    flow.OnClose();
    EXPECT_EQ(view.closed, kBindCancelled);
    CodeSent();
    view.code = "5678";
    flow.OnSubmitCode();
    stPhoneBindReply correct;
    correct.codeCorrect = true;
    binding.Answer(correct);
    stPhoneBindReply bound;
    bound.loginCode = "LC-2";
    binding.Answer(bound);
    flow.OnClose();
    EXPECT_EQ(view.closed, kBindDone);
    EXPECT_EQ(view.signIns, (std::vector<std::pair<std::string, std::string>>{{"13912345678", "LC-2"}}));
}

TEST_F(BindPhoneFlowTest, SubmittingWithoutANumberAsksForIt) {
    flow.OnSubmitCode();
    EXPECT_EQ(view.tip, "请先输入手机号码");
    EXPECT_EQ(view.focus, "number");
    EXPECT_TRUE(binding.calls.empty());
}

TEST_F(BindPhoneFlowTest, ARefusedRequestChangesNothingButTheCountdown) {
    binding.refuse = true;
    view.number = "13912345678";
    flow.OnGetCode();
    EXPECT_FALSE(view.buttonEnabled);
    EXPECT_EQ(view.tip, "");
}

TEST_F(BindPhoneFlowTest, OnlyTheOwnRecordExplainsTheBinding) {
    flow.OnMember("4712@veltis.cn", "别人");
    EXPECT_EQ(view.explain, "");
    flow.OnMember("4711@veltis.cn", "张三");
    EXPECT_EQ(view.explain, "亲爱的张三，为了能够全面体验产品服务以及平台实行实名制，需要您绑定手机号。");
}

}  // namespace
