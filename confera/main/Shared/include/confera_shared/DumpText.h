// The text appended to a crash dump of the meeting and of the management client.
#pragma once

#include <QByteArray>
#include <QString>

namespace confera {

constexpr int kDumpLastLogMax = 20480;

struct DumpAppendFields {
    QString module;       // the launcher's file name
    QString version;      // the installed version
    QString exeModified;  // "yyyy-MM-dd hh:mm:ss", empty when unknown
    QString dumpTime;     // "%4d-%02d-%02d %02d:%02d:%02d"
    int meetId = 0;
    QString pcId;
    QString ip;
    QString client;      // the meeting: "AA-BB-CC-DD-EE-FF" or empty; the management client: the account
    QByteArray lastLog;  // cut to kDumpLastLogMax bytes
};

// The lines "Module:" to "LastLogData:", each ending in "\n".
QByteArray dumpAppendText(const DumpAppendFields& fields);
// The most recent log text of the process logger, at most kDumpLastLogMax bytes.
QByteArray lastLogData();

}  // namespace confera
