/*
 * Pins the rules behind the search and connecting windows without opening either one: the
 * found-box list, the checks on typed text and the page shown for each connect event. The tests
 * call plain functions with literal input and compare the exact user-facing text, so a changed
 * wording fails here too. Tables drive the larger cases, with a trace naming the failing row.
 */
#include <gtest/gtest.h>

#include "ProjectWndLogic/SearchPages.h"

TEST(FoundBoxList, OneItemPerAddressUpdatedInPlace) {
    FoundBoxList list;
    bool added = false;
    EXPECT_EQ(list.Upsert({"127.0.0.1", 5625, "会议室A"}, &added), 0u);
    EXPECT_TRUE(added);
    EXPECT_EQ(list.Upsert({"127.0.0.2", 6000, "会议室B"}, &added), 1u);
    EXPECT_TRUE(added);
    EXPECT_EQ(list.Upsert({"127.0.0.1", 5626, "会议室C"}, &added), 0u);
    EXPECT_FALSE(added);
    ASSERT_EQ(list.Items().size(), 2u);
    EXPECT_EQ(list.Items()[0].name, "会议室C");
    EXPECT_EQ(list.Items()[0].port, 5626);
    EXPECT_EQ(list.Items()[1].name, "会议室B");
    list.Clear();
    EXPECT_TRUE(list.Items().empty());
}

TEST(SearchPages, BoxName) {
    EXPECT_EQ(BoxNameOf("会议室", "BX01"), "会议室");
    // The box id stands in for an empty name.
    EXPECT_EQ(BoxNameOf("", "BX01"), "BX01");
    EXPECT_EQ(BoxNameOf("", ""), "");
}

TEST(SearchPages, TypedAddress) {
    // The check is handed in; here a stand-in that knows the addresses of the table.
    auto valid = [](const std::string& text) { return text == "127.0.0.1" || text == "192.168.1.10"; };
    struct Case {
        const char* text;
        const char* problem;  // nullptr: connect
    } cases[] = {
        {"", "请输入盒子的IP地址"},
        {kBoxAddressHint, "请输入盒子的IP地址"},
        {"300.1.1.1", "请输入合法的IP地址"},
        {"0.1.2.3", "请输入合法的IP地址"},
        {" 127.0.0.1", "请输入合法的IP地址"},
        {"127.0.0.1", nullptr},
        {"192.168.1.10", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto problem = BoxAddressProblem(c.text, valid);
        if (c.problem)
            EXPECT_EQ(problem.value_or("(none)"), c.problem);
        else
            EXPECT_FALSE(problem.has_value());
    }
}

TEST(SearchPages, ConnectCode) {
    EXPECT_EQ(ConnectCodeProblem("").value_or(""), "请输入连接码");
    EXPECT_EQ(ConnectCodeProblem(kConnectCodeHint).value_or(""), "请输入连接码");
    EXPECT_FALSE(ConnectCodeProblem("1234").has_value());
    // Only the empty text and the hint are refused; a single space passes as a code.
    EXPECT_FALSE(ConnectCodeProblem(" ").has_value());
}

TEST(SearchPages, ConnectingDescription) {
    EXPECT_EQ(ConnectingDescription("会议室"), "会议室-正在连接，请稍等...");
    EXPECT_EQ(ConnectingDescription(""), "-正在连接，请稍等...");
}

TEST(SearchPages, EventPages) {
    struct Case {
        int code;
        const char* box;
        const char* describe;
    } failures[] = {
        {2, "会议室", "请以管理员身份运行或尝试更新该应用程序再使用此功能！"},
        {3, "会议室", "其他端正在连接此盒子"},
        {4, "会议室", "连接码错误"},
        {15, "会议室", "输入连接码超时"},
        {99, "会议室", "请检查盒子是否开启并连接了网络(99)"},
        {7, "", "请检查盒子是否开启并连接了网络(7)"},
        {-1, "", "请检查盒子是否开启并连接了网络(-1)"},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.code);
        const ConnectPageView v = ConnectPageFor(c.code, c.box);
        EXPECT_EQ(v.title, "连接失败");
        EXPECT_EQ(v.page, kConnectPageFailed);
        EXPECT_EQ(v.error.value_or("(none)"), std::string("连接") + c.box + "失败");
        // Codes without a text of their own fall back to the network advice with the number in
        // brackets, negative ones included.
        EXPECT_EQ(v.errorDescribe.value_or("(none)"), c.describe);
        EXPECT_FALSE(v.otherConnectTip.has_value());
        EXPECT_FALSE(v.codeToHint);
    }
    // Code 8 is no failure: it asks for the connect code and leaves both error fields unset.
    const ConnectPageView code = ConnectPageFor(8, "会议室");
    EXPECT_EQ(code.title, "正在连接");
    EXPECT_EQ(code.page, kConnectPageCode);
    EXPECT_EQ(code.otherConnectTip.value_or(""), "其他端正在使用会议室，请输入连接码继续连接");
    EXPECT_TRUE(code.codeToHint);
    EXPECT_FALSE(code.error.has_value());
    EXPECT_FALSE(code.errorDescribe.has_value());
}
