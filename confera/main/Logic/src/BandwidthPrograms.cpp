#include "confera_logic/BandwidthPrograms.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace confera {

namespace {

struct BandwidthTableEntry {
    const char* exe;
    int type;
};

const BandwidthTableEntry kBandwidthTable[] = {
    {"Thunder.exe", 0},         {"YoukuDesktop.exe", 1},   {"Funshion.exe", 2},
    {"funshionService.exe", 3}, {"BaiduPlayer.exe", 4},    {"BaiduP2PService.exe", 5},
    {"QvodPlayer.exe", 6},      {"uutran.exe", 8},         {"PPLive.exe", 9},
    {"QQDownload.exe", 10},     {"PPStream.exe", 11},      {"XMP.exe", 12},
    {"KuGou.exe", 13},          {"QQLive.exe", 14},        {"PPVod.exe", 15},
    {"PPGou.exe", 16},          {"SHPlayer.exe", 17},      {"KU6_Speed.exe", 18},
    {"6VirtualCamera.exe", 19}, {"PIPIPlayer.exe", 20},    {"SopCast.exe", 21},
    {"QQMusic.exe", 22},        {"ppmate.exe", 23},        {"BaofengPlatform.exe", 24},
    {"StormPlayer.exe", 25},    {"TTlive Player.EXE", 26},
};

const char* const kBandwidthNames[] = {
    QT_TRANSLATE_NOOP("processDection", "Thunder download"),
    QT_TRANSLATE_NOOP("processDection", "Youku client"),
    QT_TRANSLATE_NOOP("processDection", "Fengxing network video"),
    QT_TRANSLATE_NOOP("processDection", "funshion network transfer service"),
    QT_TRANSLATE_NOOP("processDection", "Baidu video player"),
    QT_TRANSLATE_NOOP("processDection", "Baidu p2p service"),
    QT_TRANSLATE_NOOP("processDection", "Qvod video player"),
    nullptr,
    QT_TRANSLATE_NOOP("processDection", "UUSEE network television"),
    QT_TRANSLATE_NOOP("processDection", "PPTV network television"),
    QT_TRANSLATE_NOOP("processDection", "QQ download"),
    QT_TRANSLATE_NOOP("processDection", "PPS network television"),
    QT_TRANSLATE_NOOP("processDection", "Thunder video plaer"),
    QT_TRANSLATE_NOOP("processDection", "KuGou music"),
    QT_TRANSLATE_NOOP("processDection", "QQLive"),
    QT_TRANSLATE_NOOP("processDection", "PPVod"),
    QT_TRANSLATE_NOOP("processDection", "PPGou"),
    QT_TRANSLATE_NOOP("processDection", "SHPlayer"),
    QT_TRANSLATE_NOOP("processDection", "KU6_Speed"),
    QT_TRANSLATE_NOOP("processDection", "6VirtualCamera"),
    QT_TRANSLATE_NOOP("processDection", "PIPIPlayer"),
    QT_TRANSLATE_NOOP("processDection", "SopCast"),
    QT_TRANSLATE_NOOP("processDection", "QQMusic"),
    QT_TRANSLATE_NOOP("processDection", "ppmate"),
    QT_TRANSLATE_NOOP("processDection", "BaofengPlatform"),
    QT_TRANSLATE_NOOP("processDection", "StormPlayer"),
    QT_TRANSLATE_NOOP("processDection", "TTlive Player"),
};

bool SameProgramName(const QString& a, const QString& b) {
    return a.left(kProgramNameCompareLength)
               .compare(b.left(kProgramNameCompareLength), Qt::CaseInsensitive) == 0;
}

// The executable's file name from the exe link (readable for this user's processes).
QString ProcessExeName(const QString& dir) {
    QString target = QFile::symLinkTarget(dir + QStringLiteral("/exe"));
    const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target.mid(target.lastIndexOf(QLatin1Char('/')) + 1);
}

// The file name of the command line's first word, with either separator (programs run through a
// Windows layer name themselves with backslashes).
QString ProcessCommandName(const QString& dir) {
    QFile cmdline(dir + QStringLiteral("/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return QString();
    const QString first = QString::fromLocal8Bit(cmdline.readAll().split('\0').value(0));
    return first.mid(std::max(first.lastIndexOf(QLatin1Char('/')), first.lastIndexOf(QLatin1Char('\\'))) + 1);
}

// The real user id from the status file; false when it cannot be read.
bool ProcessRealUid(const QString& dir, uint32_t* uid) {
    QFile status(dir + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // /proc files report no size: read them whole rather than testing for their end.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("Uid:")) {
            bool ok = false;
            *uid = line.mid(4).simplified().split(' ').value(0).toUInt(&ok);
            return ok;
        }
    }
    return false;
}

}  // namespace

QString bandwidthProgramName(int type) {
    if (type < 0 || type >= int(std::size(kBandwidthNames)) || !kBandwidthNames[type])
        return QString();
    return QCoreApplication::translate("processDection", kBandwidthNames[type]);
}

processinfS matchBandwidthProgram(const QString& programName) {
    for (const BandwidthTableEntry& entry : kBandwidthTable) {
        const QString exe = QString::fromLatin1(entry.exe);
        if (SameProgramName(programName, exe)) {
            processinfS record;
            record.exeName = exe;
            record.displayName = bandwidthProgramName(entry.type);
            record.type = entry.type;
            return record;
        }
    }
    return processinfS();
}

bool listRunningPrograms(QList<RunningProgram>* out, const QString& procRoot) {
    QDir root(procRoot);
    if (!root.exists())
        return false;
    out->clear();
    for (const QString& entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const uint32_t pid = entry.toUInt(&numeric);
        if (!numeric)
            continue;
        const QString dir = root.filePath(entry);
        RunningProgram program;
        program.pid = pid;
        program.name = ProcessExeName(dir);
        program.commandName = ProcessCommandName(dir);
        if ((program.name.isEmpty() && program.commandName.isEmpty()) || !ProcessRealUid(dir, &program.uid))
            continue;
        out->append(program);
    }
    return true;
}

QList<processinfS> findBandwidthPrograms(const QList<RunningProgram>& running) {
    QList<processinfS> found;
    for (const RunningProgram& program : running) {
        processinfS record = matchBandwidthProgram(program.name);
        if (record.exeName.isEmpty())
            record = matchBandwidthProgram(program.commandName);
        if (record.exeName.isEmpty())
            continue;
        record.pid = program.pid;
        found.append(record);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const processinfS& a, const processinfS& b) { return a.type < b.type; });
    return found;
}

bool isSameRunningProgram(uint32_t pid, const QString& exeName, uint32_t uid, const QString& procRoot) {
    const QString dir = procRoot + QLatin1Char('/') + QString::number(pid);
    uint32_t owner = 0;
    if (!ProcessRealUid(dir, &owner) || owner != uid)
        return false;
    const QString name = ProcessExeName(dir);
    const QString command = ProcessCommandName(dir);
    return (!name.isEmpty() && SameProgramName(name, exeName)) ||
           (!command.isEmpty() && SameProgramName(command, exeName));
}

bool endBandwidthProgram(const processinfS& program) {
    if (program.pid == 0 || program.exeName.isEmpty())
        return false;
    // A handle on the process first, so the checks below are about the process that is signalled,
    // not about another one that took over a freed id.
    const long handle = syscall(SYS_pidfd_open, pid_t(program.pid), 0);
    if (handle < 0 && errno != ENOSYS)
        return false;
    bool ended = false;
    if (isSameRunningProgram(program.pid, program.exeName, uint32_t(getuid()))) {
        if (handle >= 0)
            ended = syscall(SYS_pidfd_send_signal, int(handle), SIGKILL, nullptr, 0) == 0;
        else
            ended = kill(pid_t(program.pid), SIGKILL) == 0;
    }
    if (handle >= 0)
        close(int(handle));
    return ended;
}

}  // namespace confera
