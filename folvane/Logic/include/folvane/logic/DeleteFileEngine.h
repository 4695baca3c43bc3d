// Deletes files one after another: received and sent files only here (the row, and the local
// copy when asked), cloud files through the service's "delete". Reports with message 0x1403.
#pragma once

#include "folvane/logic/QueuedFileEngine.h"

namespace Logic {

struct DeleteTask {
    std::shared_ptr<CFileDetail> record;
    bool deleteLocalFile = false;
};

class CDeleteFileEngine : public CQueuedFileEngine<DeleteTask> {
public:
    enum : WPARAM { kTaskStarted = 0x1404, kTaskEnded = 0x1406 };  // CUniversalResult with one result

    CDeleteFileEngine(FileCategoryID category, const std::string& orgId)
        : CQueuedFileEngine(kDeleteEngine, category, orgId) {}
    ~CDeleteFileEngine() override { StopAndJoin(); }

    bool Delete(const std::shared_ptr<CFileDetail>& record, bool deleteLocalFile) override;

protected:
    void RunTask(DeleteTask& task) override;
};

}  // namespace Logic
