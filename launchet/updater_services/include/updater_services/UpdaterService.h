// What the updater's progress window knows of the updater: the reports it receives from the engine
// and the service it asks for the run, its texts and its colours. The engine's side implements the
// service (updater/UpdaterService.h); the window sees only this header.
#pragma once

#include <string>

namespace launchet {

enum UpdateResultCode {
    URC_NO_ERR = 0,
    URC_UNKNOW_ERR = 1,
    URC_PARAM_ERR = 2,
    URC_NEED_RESETUP = 3,
    URC_MEETINFO_ERR = 4,
    URC_USR_CANCEL = 5,
    URC_DOWNLOAD_ERR = 6,
    URC_SVR_ERR = 7,
    URC_LOCAL_STATE_ERR = 8,
    URC_START_NEWUPDATE_ERR = 9,
    URC_LOCAL_UPDATE_ERR = 10,
    URC_START_MEET_ERR = 11,
    URC_LOCAL_FILE_COPY_ERR = 12,
    URC_SVR_MEET_STOPPED = 13,
    BUTT = 14,
};

// Implemented by the progress window. Calls come from the engine's and the downloader's threads.
class CUpdateHandle {
public:
    virtual ~CUpdateHandle() = default;
    virtual void finished(int code) = 0;
    virtual void progress(int position) = 0;
    virtual void show(int command) = 0;
    virtual void status(const std::string& text) = 0;
    // Stored before finished is called.
    virtual void serverMessage(const std::string& text) = 0;
};

// Asked by the progress window on the UI thread.
class IUpdaterService {
public:
    enum LogLevel { LOG_INFO, LOG_WARN };

    virtual ~IUpdaterService() = default;
    // Where the engine reports; null: nowhere.
    virtual void SetUi(CUpdateHandle* ui) = 0;
    // Starts the run on the engine's thread.
    virtual void Start() = 0;
    // The updater's text table (row 0 to 22) and printf of a row with one text argument.
    virtual std::string Text(int row) = 0;
    virtual std::string FormatText(int row, const std::string& argument) = 0;
    // The product word of the role texts ("Live", ...).
    virtual std::string MeetingNoun() = 0;
    // RGB of "Caption1", "Caption2", "Client" or "Border" of the product's dialog colours.
    virtual unsigned DialogColour(const std::string& key) = 0;
    // The folder of the running program and the drive that holds a folder, for the space check.
    virtual std::string ProgramFolder() = 0;
    virtual std::string DriveOf(const std::string& folder) = 0;
    // A line of the updater's trace log.
    virtual void Log(LogLevel level, const std::string& line) = 0;
};

}  // namespace launchet
