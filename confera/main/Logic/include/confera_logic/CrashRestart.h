// What the meeting does when it faults: the dump's name and extra text, and the restart after it.
// The dump handler (qtutil's CMiniDumpMakeCtrl) asks MeetingDumpCtrl for the name and the text when
// it is installed or refreshed, then calls afterDump inside the signal handler. afterDump is
// async-signal-safe: everything it needs (the pending-time file, the previous dump time, the
// launcher's argv, the single-instance record) is prepared beforehand on the main thread.
//
// The new dump time cannot go into UserCfg.ini from the handler: it is written to a small file in
// "log/" and moved into CFG/LastDmpTime when the next meeting installs the handler.
#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

#include "confera_shared/CShareMemory.h"
#include "confera_shared/DumpText.h"
#include "qtutil/CMiniDumpMakeCtrl.h"
#include "qtutil/NBIniDatFile.h"

namespace confera {

// No restart once the event loop has ended, nor within 60 s of the previous dump.
bool restartsAfterDump(bool loopEnded, int64_t previousDump, int64_t now);

// "%4d%02d%02d_%02d%02d%02d" of the seconds since 1970 shifted by utcOffset seconds, into 16
// bytes (NUL-terminated). Async-signal-safe.
constexpr int kDumpTimeChars = 16;
void formatDumpTime(char* out, int64_t secondsSince1970, long utcOffset);
// "log/Confera_<time>.dmp".
QString dumpFileNameFor(const QString& time);

// 12 hex digits as six pairs joined by "-"; empty for any other text.
QString macText(const QString& hexDigits);

// Moves a time left in the pending file into CFG/LastDmpTime (removing the file) and returns the
// stored value (0 when none).
int64_t takeOverLastDumpTime(qtutil::NBIniDatFile& settings, const QString& pendingPath);
// The pending file of a launcher folder (ending in '/').
QString pendingDumpTimePath(const QString& folder);

// The meeting's dump controller. Install with qtutil::CMiniDumpMakeCtrl::installFilter; prepare
// the restart once the command text is known; refresh the text when the fields change.
class MeetingDumpCtrl : public qtutil::CMiniDumpMakeCtrl {
public:
    static MeetingDumpCtrl& instance();

    void setFields(const DumpAppendFields& fields) { m_fields = fields; }
    const DumpAppendFields& fields() const { return m_fields; }

    // What afterDump uses: the file for the new dump time, the previous dump time, the program a
    // restart starts with its one argument, and the single-instance record to clear (may be null).
    static void prepareRestart(const QString& pendingPath, int64_t previousDump, const QString& launcher,
                               const QString& command, InstanceRecord* record, uint32_t ownPid);
    // Takes over a pending dump time of the launcher folder (ending in '/') into settings, prepares
    // the restart with it and asks the dump handler for the name and text again.
    static void prepareMeeting(const QString& folder, qtutil::NBIniDatFile& settings, const QString& launcher,
                               const QString& command, InstanceRecord* record, uint32_t ownPid);
    // Set when the event loop has returned: a fault from then on does not restart.
    static void setLoopEnded();

    // Writes the time, restarts when due, clears the record and ends the process with -1.
    [[noreturn]] static void afterDump();

    void GetDumpFileName(wchar_t* path) override;
    void GetDumpAppendInfo(QByteArray& info) override;
    void OnDumpWritten(const wchar_t* path) override;

private:
    MeetingDumpCtrl() = default;
    DumpAppendFields m_fields;
};

}  // namespace confera
