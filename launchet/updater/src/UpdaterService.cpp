#include "updater/UpdaterService.h"

#include "base/Paths.h"
#include "base/TraceManager.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterText.h"

namespace launchet {

std::string CUpdaterService::Text(int row) { return GetText(row); }

std::string CUpdaterService::FormatText(int row, const std::string& argument) {
    return launchet::FormatText(row, argument);
}

std::string CUpdaterService::MeetingNoun() { return GetMeetingNoun(); }

unsigned CUpdaterService::DialogColour(const std::string& key) {
    return launchet::DialogColour(Context().dialogColours, key);
}

std::string CUpdaterService::ProgramFolder() {
    std::string folder, name;
    SplitPath(Context().programPath.empty() ? GetModulePath() : Context().programPath, folder, name);
    return folder;
}

std::string CUpdaterService::DriveOf(const std::string& folder) { return GetDrive(folder); }

void CUpdaterService::Log(LogLevel level, const std::string& line) {
    if (level == LOG_WARN)
        DownWarn("%s", line.c_str());
    else
        DownInfo("%s", line.c_str());
}

}  // namespace launchet
