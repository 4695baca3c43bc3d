// The progress window's service over the engine, the updater's texts and the update command's
// product values.
#pragma once

#include "updater/UpdateThread.h"
#include "updater_services/UpdaterService.h"

namespace launchet {

class CUpdaterService : public IUpdaterService {
public:
    CUpdateThread& Engine() { return engine_; }

    void SetUi(CUpdateHandle* ui) override { engine_.SetUi(ui); }
    void Start() override { engine_.Start(); }
    std::string Text(int row) override;
    std::string FormatText(int row, const std::string& argument) override;
    std::string MeetingNoun() override;
    unsigned DialogColour(const std::string& key) override;
    std::string ProgramFolder() override;
    std::string DriveOf(const std::string& folder) override;
    void Log(LogLevel level, const std::string& line) override;

private:
    CUpdateThread engine_;
};

}  // namespace launchet
