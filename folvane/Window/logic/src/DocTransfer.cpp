/*
 * Turns result codes and progress numbers into the texts and states the window shows. The
 * functions keep nothing between calls, so the caller holds the last speed sample and passes it
 * back in. Code 200 means success throughout; unlisted codes fall to a general failure text.
 */
#include "folvane/windowlogic/DocTransfer.h"

#include <cstdio>

#include "folvane/windowlogic/DocWndRules.h"

namespace FolvaneWndLogic {

DocResultView TransferResultView(DocTransferKind kind, int code, bool localExists) {
    if (code == 200)
        return {kind == TransferUpload ? "上传成功" : "下载成功", TransferDone, true};
    // Uploads return from this branch for any code, so a 404 here is a plain failure and not
    // TransferNotFound.
    if (kind == TransferUpload) {
        switch (code) {
        case 403: return {"上传失败,空间不足", TransferFailed, false};
        case 413: return {"上传失败，文件太大啦", TransferFailed, false};
        case 26: return {localExists ? "打开文件失败" : "文件已经不存在了", TransferFailed, false};
        default: return {"上传失败", TransferFailed, false};
        }
    }
    const bool open = kind == TransferOpen;
    switch (code) {
    case 404: return {open ? "打开失败，文件不存在" : "下载失败，文件不存在", TransferNotFound, false};
    case 504: return {open ? "打开失败，请求超时" : "下载失败，请求超时", TransferFailed, false};
    case 198:
        return {open ? "打开失败，你没有权限进行该操作，请联系管理员"
                     : "下载失败，你没有权限进行该操作，请联系管理员",
                TransferFailed, false};
    default: return {open ? "打开失败" : "下载失败", TransferFailed, false};
    }
}

std::optional<std::string> SpeedText(uint32_t lastTick, uint64_t lastDone, uint32_t tick, uint64_t done) {
    // Unsigned subtraction survives the wrap: from 0xFFFFFF00 to 0x00000300 gives 1024 ticks.
    const uint32_t elapsed = tick - lastTick;
    if (elapsed <= 999)
        return std::nullopt;
    // A count that went backwards gives speed 0 instead of a huge unsigned difference.
    const uint64_t speed = done > lastDone ? (done - lastDone) * 1000 / elapsed : 0;
    // FormatSize ends small values in B already: 512 gives "512B/S", 2048 gives "2.00KB/S".
    return FormatSize(speed) + (speed > 1023 ? "B/S" : "/S");
}

int TransferPercent(int64_t done, int64_t total) {
    if (total <= 0 || done <= 0)
        return 0;
    // The fraction is cut off, so 999 of 1000 shows 99. Working in double avoids overflowing done
    // * 100.
    return done >= total ? 100
                         : static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * 100);
}

namespace {

// The format may hold at most two %d; with one, the second number is ignored.
std::string DocSummaryFormat(const char* format, int a, int b) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

std::string UploadSummaryText(int done, int total, int current) {
    return done < 0 ? DocSummaryFormat("正在上传文件至我的云盘：%d/%d", current, total)
                    : DocSummaryFormat("成功上传%d个文件至我的云盘", done, 0);
}

std::string DownloadSummaryText(int done, int total, int current) {
    return done < 0 ? DocSummaryFormat("正在下载文件至本地：%d/%d", current, total)
                    : DocSummaryFormat("成功下载%d个文件至本地", done, 0);
}

DocBatchOutcome BatchOutcome(DocBatchKind kind, const std::vector<DocBatchEntry>& entries) {
    DocBatchOutcome out;
    for (size_t i = 0; i < entries.size(); ++i) {
        const DocBatchEntry& e = entries[i];
        if (e.code == 200) {
            // A forward accepted with 200 still fails when the local file is gone. Codes 200, 404,
            // 200 with files present give passed {0, 2} and one message.
            if (kind == BatchForward && e.localRecord && !e.localExists) {
                out.messages.push_back("文件不存在");
                continue;
            }
            out.passed.push_back(i);
        } else if (e.code == 404 && (kind == BatchForward || kind == BatchShare)) {
            out.messages.push_back("操作失败，文件不存在");
        } else {
            out.messages.push_back("操作失败");
        }
    }
    return out;
}

}  // namespace FolvaneWndLogic
