// Fills one page of the document window: first the rows the local table holds for the category
// (and organisation), then what changed on the service since the folder's watermark, merged into
// the table. One listing at a time; at most one accepted listing per page every 5000 ms.
#pragma once

#include <atomic>

#include "folvane/logic/FileEngine.h"

namespace Logic {

class CListFileEngine : public CFileEngine {
public:
    // Events of message 0x1406 (payloads: the page key, a list of at most 100 records).
    enum : WPARAM { kListStarted = 0x1407, kListBatch = 0x1408, kListEnded = 0x1409 };
    static constexpr size_t kBatchSize = 100;
    static constexpr int kBatchPauseMs = 200;

    CListFileEngine(FileCategoryID category, const std::string& orgId);
    ~CListFileEngine() override { StopAndJoin(); }

    bool List(const std::string& orgId, const DWORD& tickCount) override;
    void ListAfresh() override;
    void Terminate() override;

    std::string GetETagKey() const;
    // "YYYY-MM-DD hh:mm" in local time to seconds since 1970; 0 for an empty text.
    static int64_t ParseTime(const char* text);

    // A listing answer of the service: the rows of "addList" and "delList" (objects only) and the
    // new watermark "updateTime".
    struct ListReply {
        FileList added;
        FileList deleted;
        bool changes = false;  // a list not empty or a watermark
        bool hasWatermark = false;
        std::string watermark;
    };
    static ListReply ReadListReply(const std::string& reply, FileCategoryID category,
                                   const std::string& orgId);

protected:
    void Run() override;

private:
    bool LoadFromServer(FileList& out);
    void PostRecords(const FileList& records);
    std::string GetUpdateTime();

    std::string m_orgId;
    DWORD m_lastListTick = 0;
    std::atomic<bool> m_loadLocalFirst{true};  // set by the window's thread, read by the worker
};

}  // namespace Logic
