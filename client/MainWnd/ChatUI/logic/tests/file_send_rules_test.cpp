// Which files a chat page sends.
#include <gtest/gtest.h>

#include "ChatUILogic/FileSendRules.h"

TEST(FileSendRulesTest, SizesAtTheLimits) {
    struct Case {
        int64_t size;
        const char* refusal;
    };
    const Case cases[] = {
        {-1, "文件不存在"},
        {0, ""},
        {kMaxOfflineFileBytes, ""},
        {kMaxOfflineFileBytes + 1, "发送离线文件不能超过50M。"},
        {kMaxSendFileBytes - 1, "发送离线文件不能超过50M。"},
        {kMaxSendFileBytes, "发送文件大小不能超过2GB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileSendRefusal(c.size), c.refusal) << c.size;
}
