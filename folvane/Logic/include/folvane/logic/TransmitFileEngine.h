// Prepares a batch of files for forwarding to chats: received and sent files are checked on disk,
// cloud files get their link from the service's "transmit"; the targets travel with the result.
// One batch at a time; message 0x1405.
#pragma once

#include "folvane/logic/FileEngine.h"

namespace Logic {

class CTransmitFileEngine : public CFileEngine {
public:
    enum : WPARAM { kBatchStarted = 0x1406, kBatchEnded = 0x1408 };  // lParam 0; CUniversalResult

    CTransmitFileEngine(FileCategoryID category, const std::string& orgId)
        : CFileEngine(kTransmitEngine, category, orgId) {}
    ~CTransmitFileEngine() override { StopAndJoin(); }

    bool Transmit(const std::shared_ptr<FileList>& files,
                  const std::shared_ptr<ForwardTargets>& targets) override;

protected:
    void Run() override;

private:
    std::shared_ptr<FileList> m_files;
    std::shared_ptr<ForwardTargets> m_targets;
};

}  // namespace Logic
