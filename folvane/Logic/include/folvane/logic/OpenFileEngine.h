// Fetches one cloud file into the host's receive folder under a free name so that the window can
// open it, with progress (message 0x1408) and cancellation; records the new local path.
#pragma once

#include "folvane/logic/FileEngine.h"

namespace Logic {

class COpenFileEngine : public CFileEngine {
public:
    enum : WPARAM { kOpenStarted = 0x1403, kOpenProgress = 0x1404, kOpenEnded = 0x1405 };

    COpenFileEngine(FileCategoryID category, const std::string& orgId)
        : CFileEngine(kOpenEngine, category, orgId) {}
    ~COpenFileEngine() override { StopAndJoin(); }

    bool Open(const std::shared_ptr<CFileDetail>& record) override;
    void CancelOpen() override { m_cancelRequested = true; }

protected:
    void Run() override;

private:
    std::shared_ptr<CFileDetail> m_record;
    std::atomic<bool> m_cancelRequested{false};
};

}  // namespace Logic
