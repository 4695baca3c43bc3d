#include <thread>

#include <gtest/gtest.h>

#include "ErrorCodeText.h"

namespace {

TEST(ErrorCodeTextTest, HoldsTheEightyEntriesWithTheirTexts) {
    const ErrorCodeText& table = ErrorCodeText::instance();
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {0, "操作成功"},
        {1, "未知错误"},
        {3, "响应超时"},
        {4, "不能识别的响应"},
        {9, "发送数据包失败"},
        {12, "在会议中"},
        {21, "任务正在运行"},
        {26, "其他端已经在会议中"},
        {27, "已经电话入会"},
        {28, "无权限"},
        {36, "对方挂起 "},
        {42, "无权限"},
        {43, "余额不足"},
        {1000, "no error"},
        {1001, "未知错误"},
        {1023, "余额不足"},
        {1031, "只有譤请人员才能参会"},
        {1036, "im内容里包含敏感词"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.getText(c.code), c.text) << c.code;
    for (int missing : {17, 44, -1, 999, 1037})
        EXPECT_EQ(table.getText(missing), "") << missing;
    EXPECT_EQ(table.size(), 80u);
    for (int code = 0; code <= 43; ++code)
        EXPECT_EQ(table.getText(code).empty(), code == 17) << code;
    for (int code = 1000; code <= 1036; ++code)
        EXPECT_FALSE(table.getText(code).empty()) << code;
}

}  // namespace
