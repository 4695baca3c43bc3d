// Prepares a batch of files for the work line: received and sent files are checked on disk, cloud
// files get their link from the service's "share". One batch at a time; message 0x1407.
#pragma once

#include "folvane/logic/FileEngine.h"

namespace Logic {

class CShareFileEngine : public CFileEngine {
public:
    enum : WPARAM { kBatchStarted = 0x1408, kBatchEnded = 0x140a };  // lParam 0; CUniversalResult

    CShareFileEngine(FileCategoryID category, const std::string& orgId)
        : CFileEngine(kShareEngine, category, orgId) {}
    ~CShareFileEngine() override { StopAndJoin(); }

    bool Share(const std::shared_ptr<FileList>& files) override;

protected:
    void Run() override;

private:
    std::shared_ptr<FileList> m_files;
};

}  // namespace Logic
