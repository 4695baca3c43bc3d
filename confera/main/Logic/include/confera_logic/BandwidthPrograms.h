// The programs known to use much network bandwidth, and finding and ending them on this machine
// through /proc. Display names are translated in the context "processDection". Plain functions; the
// process ones read the given /proc root (tests pass their own).
#pragma once

#include <cstdint>

#include <QList>
#include <QMetaType>
#include <QString>

// One running program from the table.
struct processinfS {
    QString exeName;      // the table's spelling
    QString displayName;  // translated
    uint32_t pid = 0;
    int type = -1;
};
Q_DECLARE_METATYPE(processinfS)

namespace confera {

// Program names are compared case-insensitively over at most this many characters.
constexpr int kProgramNameCompareLength = 30;

// The table's entry for a program name (first equal entry in table order), else the default record.
processinfS matchBandwidthProgram(const QString& programName);
// The display name of a table type; empty for 7 and for types outside 0-26.
QString bandwidthProgramName(int type);

struct RunningProgram {
    uint32_t pid = 0;
    QString name;         // the executable's file name, empty when its link cannot be read
    QString commandName;  // the file name of the command line's first word
    uint32_t uid = 0;
};

// The processes under procRoot with their program names and real user; processes that vanish while
// read are skipped. False when the
// folder cannot be listed.
bool listRunningPrograms(QList<RunningProgram>* out, const QString& procRoot = QStringLiteral("/proc"));
// The known programs among them (by the executable's name, else the command's), sorted by type.
QList<processinfS> findBandwidthPrograms(const QList<RunningProgram>& running);

// Whether pid is still a process of user uid running the program exeName (compared as above).
bool isSameRunningProgram(uint32_t pid, const QString& exeName, uint32_t uid,
                          const QString& procRoot = QStringLiteral("/proc"));

// Ends the program of the record after checking it is still that program of this user; false when
// it is gone, another program or another user's, or cannot be ended.
bool endBandwidthProgram(const processinfS& program);

}  // namespace confera
