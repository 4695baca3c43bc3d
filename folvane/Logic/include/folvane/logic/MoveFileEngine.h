// Moves cloud files to another category through the service's "move", one after another; the old
// row leaves the table on success. Reports with message 0x1404.
#pragma once

#include "folvane/logic/QueuedFileEngine.h"

namespace Logic {

struct MoveTask {
    std::shared_ptr<CFileDetail> record;
    FileCategoryID target = CategoryNone;
};

class CMoveFileEngine : public CQueuedFileEngine<MoveTask> {
public:
    enum : WPARAM { kTaskStarted = 0x1405, kTaskEnded = 0x1407 };  // CUniversalResult with one result

    CMoveFileEngine(FileCategoryID category, const std::string& orgId)
        : CQueuedFileEngine(kMoveEngine, category, orgId) {}
    ~CMoveFileEngine() override { StopAndJoin(); }

    bool Move(const std::shared_ptr<CFileDetail>& record, const FileCategoryID& target) override;

protected:
    void RunTask(MoveTask& task) override;
};

}  // namespace Logic
