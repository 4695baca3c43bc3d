#include <gtest/gtest.h>

#include "folvane/windowlogic/DocTransfer.h"

using namespace FolvaneWndLogic;

TEST(DocTransferTest, FinalCodesGiveTheRowsTextAndState) {
    struct Case {
        DocTransferKind kind;
        int code;
        bool localExists;
        const char* text;
        DocTransferState state;
    } cases[] = {
        {TransferUpload, 200, true, "上传成功", TransferDone},
        {TransferUpload, 403, true, "上传失败,空间不足", TransferFailed},
        {TransferUpload, 413, true, "上传失败，文件太大啦", TransferFailed},
        {TransferUpload, 26, true, "打开文件失败", TransferFailed},
        {TransferUpload, 26, false, "文件已经不存在了", TransferFailed},
        {TransferUpload, 500, true, "上传失败", TransferFailed},
        {TransferDownload, 200, true, "下载成功", TransferDone},
        {TransferDownload, 404, true, "下载失败，文件不存在", TransferNotFound},
        {TransferDownload, 504, true, "下载失败，请求超时", TransferFailed},
        {TransferDownload, 198, true, "下载失败，你没有权限进行该操作，请联系管理员", TransferFailed},
        {TransferDownload, 401, true, "下载失败", TransferFailed},
        {TransferOpen, 200, true, "下载成功", TransferDone},
        {TransferOpen, 404, true, "打开失败，文件不存在", TransferNotFound},
        {TransferOpen, 504, true, "打开失败，请求超时", TransferFailed},
        {TransferOpen, 198, true, "打开失败，你没有权限进行该操作，请联系管理员", TransferFailed},
        {TransferOpen, 0, true, "打开失败", TransferFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.code));
        const DocResultView view = TransferResultView(c.kind, c.code, c.localExists);
        EXPECT_EQ(view.text, c.text);
        EXPECT_EQ(view.state, c.state);
        EXPECT_EQ(view.succeeded, c.code == 200);
    }
}

TEST(DocTransferTest, SpeedChangesOnlyAfterASecondAndPercentTruncates) {
    struct Case {
        uint32_t lastTick;
        uint64_t lastDone;
        uint32_t tick;
        uint64_t done;
        const char* text;  // null: no change
    } cases[] = {
        {1000, 0, 1500, 4096, nullptr},                // 500 ms after a sample
        {1000, 0, 1999, 4096, nullptr},                // 999 ms
        {1000, 0, 2000, 1536, "1.50KB/S"},             // one second, 1536 bytes
        {1000, 0, 3000, 1024, "512B/S"},               // two seconds, 1 KiB
        {0xFFFFFF00u, 100, 0x00000300u, 100, "0B/S"},  // the tick wrapped; nothing moved
        {0, 0, 1000, 3ull << 30, "3.00GB/S"},          // above 4 GiB counters stay exact
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tick);
        const std::optional<std::string> text = SpeedText(c.lastTick, c.lastDone, c.tick, c.done);
        if (!c.text)
            EXPECT_FALSE(text);
        else
            EXPECT_EQ(text.value_or("none"), c.text);
    }
    EXPECT_EQ(TransferPercent(0, 0), 0);
    EXPECT_EQ(TransferPercent(1, 3), 33);
    EXPECT_EQ(TransferPercent(5ll << 30, 10ll << 30), 50);
    EXPECT_EQ(TransferPercent(10, 10), 100);
}

TEST(DocTransferTest, SummaryTextsWhileRunningAndAfter) {
    EXPECT_EQ(UploadSummaryText(-1, 3, 1), "正在上传文件至我的云盘：1/3");
    EXPECT_EQ(UploadSummaryText(2, 3, 3), "成功上传2个文件至我的云盘");
    EXPECT_EQ(DownloadSummaryText(-1, 5, 2), "正在下载文件至本地：2/5");
    EXPECT_EQ(DownloadSummaryText(4, 5, 5), "成功下载4个文件至本地");
}

TEST(DocTransferTest, BatchResultsPassOrTellEachFile) {
    const std::vector<DocBatchEntry> entries = {
        {200, false, true},  // a cloud file
        {200, true, false},  // a received file whose local copy is gone
        {404, false, true}, {500, false, true}, {200, true, true},
    };
    struct Case {
        DocBatchKind kind;
        DocBatchOutcome outcome;
    } cases[] = {
        {BatchForward, {{0, 4}, {"文件不存在", "操作失败，文件不存在", "操作失败"}}},
        {BatchShare, {{0, 1, 4}, {"操作失败，文件不存在", "操作失败"}}},
        {BatchDelete, {{0, 1, 4}, {"操作失败", "操作失败"}}},
        {BatchMove, {{0, 1, 4}, {"操作失败", "操作失败"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(BatchOutcome(c.kind, entries), c.outcome);
    }
    EXPECT_EQ(BatchOutcome(BatchForward, {}), DocBatchOutcome());
}
