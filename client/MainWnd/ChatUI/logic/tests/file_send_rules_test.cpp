// Which files a chat page sends.
#include <gtest/gtest.h>

#include "ChatUILogic/FileSendRules.h"

// The sizes sit on both sides of each limit. A missing file (-1) is refused either way and an
// empty one passes. The offline limit itself still passes, one byte more is refused only through
// the file server, and the 2GB limit is refused at its exact value.
TEST(FileSendRulesTest, SizesAtTheLimits) {
    struct Case {
        int64_t size;
        const char* offline;  // refused through the file server
        const char* online;   // refused peer to peer
        bool offersOffline;
    };
    const Case cases[] = {
        {-1, "文件不存在", "文件不存在", false},
        {0, "", "", true},
        {kMaxOfflineFileBytes, "", "", true},
        {kMaxOfflineFileBytes + 1, "发送离线文件不能超过50M。", "", false},
        {kMaxSendFileBytes - 1, "发送离线文件不能超过50M。", "", false},
        {kMaxSendFileBytes, "发送文件大小不能超过2GB", "发送文件大小不能超过2GB", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileSendRefusal(c.size), c.offline) << c.size;
        EXPECT_EQ(FileSendRefusal(c.size, false), c.online) << c.size;
        EXPECT_EQ(OffersSendOffline(c.size), c.offersOffline) << c.size;
    }
}
