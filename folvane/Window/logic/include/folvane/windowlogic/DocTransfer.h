// What the document window shows of its transfers and of the engines' results: a row's result
// text and state after an upload, download or open, the speed of a progress sample, the summary
// bar's texts, and which files of a batch result (forward, share, delete, move) went through and
// which message each failed one gives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace FolvaneWndLogic {

// A row's transfer state ("cancel" tag).
enum DocTransferState {
    TransferIdle = 0,
    TransferQueued = 1,
    TransferRunning = 2,
    TransferDone = 3,
    TransferFailed = 4,
    TransferNotFound = 5
};

enum DocTransferKind { TransferUpload, TransferDownload, TransferOpen };

// The row after a transfer's final code.
struct DocResultView {
    std::string text;  // the "tip" text
    DocTransferState state = TransferFailed;
    bool succeeded = false;  // the row returns to its operations (page 0), the summary counts it
    bool operator==(const DocResultView&) const = default;
};
// localExists: whether the record's local file still exists (upload code 26 tells the two apart).
DocResultView TransferResultView(DocTransferKind kind, int code, bool localExists);

// The speed text of a progress sample, or nothing while less than a second passed since the last
// one (the text and the last sample stay then). Ticks wrap at 32 bits.
std::optional<std::string> SpeedText(uint32_t lastTick, uint64_t lastDone, uint32_t tick, uint64_t done);
// The bar's value: done of total in whole percent; 0 for a total of 0.
int TransferPercent(int64_t done, int64_t total);

// The summary bar: while running "current/total", after the queue the count of files done well.
std::string UploadSummaryText(int done, int total, int current);    // done < 0: running
std::string DownloadSummaryText(int done, int total, int current);  // done < 0: running

// One file of a batch result.
struct DocBatchEntry {
    int code = 0;
    bool localRecord = false;  // received or sent
    bool localExists = true;   // its local file exists
};
enum DocBatchKind { BatchForward, BatchShare, BatchDelete, BatchMove };
struct DocBatchOutcome {
    std::vector<size_t> passed;         // indexes that went through, in order
    std::vector<std::string> messages;  // one reminder per failed file, in order
    bool operator==(const DocBatchOutcome&) const = default;
};
DocBatchOutcome BatchOutcome(DocBatchKind kind, const std::vector<DocBatchEntry>& entries);

}  // namespace FolvaneWndLogic
