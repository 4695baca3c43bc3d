#include "confera_logic/CrashRestart.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

extern char** environ;

namespace confera {

namespace {

constexpr int64_t kRestartGapSecs = 60;

// Everything the handler reads, filled on the main thread before a fault can use it.
struct CrashRestartState {
    char pendingPath[PATH_MAX] = {};
    char dumpPath[PATH_MAX] = {};  // as the dump handler was given it
    size_t dumpPrefixLen = 0;      // up to and including "Confera_"
    long utcOffset = 0;
    int64_t previousDump = 0;
    std::vector<char> launcher;  // NUL-terminated
    std::vector<char> command;   // NUL-terminated
    bool haveLauncher = false;
    std::atomic<InstanceRecord*> record{nullptr};
    uint32_t ownPid = 0;
    std::atomic<bool> loopEnded{false};
};

CrashRestartState& crashState() {
    static CrashRestartState* state = new CrashRestartState();  // read by the handler until the end
    return *state;
}

size_t crashCopyText(char* out, size_t size, const QByteArray& text) {
    size_t n = size_t(text.size()) < size - 1 ? size_t(text.size()) : size - 1;
    std::memcpy(out, text.constData(), n);
    out[n] = '\0';
    return n;
}

void crashPutDigits(char* out, int64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void crashCivilFromDays(int64_t days, int64_t& year, int& month, int& day) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

long localUtcOffset(time_t at) {
    struct tm local {};
    localtime_r(&at, &local);
    return local.tm_gmtoff;
}

int64_t crashNow() {
    struct timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    return int64_t(ts.tv_sec);
}

void crashWriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        p += w;
        n -= size_t(w);
    }
}

void crashWritePendingTime(const char* path, int64_t now) {
    if (!path[0])
        return;
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    char digits[24];
    size_t n = 0;
    int64_t v = now < 0 ? 0 : now;
    char tmp[24];
    do {
        tmp[n++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    for (size_t i = 0; i < n; ++i)
        digits[i] = tmp[n - 1 - i];
    digits[n++] = '\n';
    crashWriteAll(fd, digits, n);
    ::close(fd);
}

// Gives the dump the time of the fault in its name (it was named when the handler was prepared).
void crashRenameDump(const CrashRestartState& state, int64_t now) {
    if (!state.dumpPath[0] || state.dumpPrefixLen == 0)
        return;
    char renamed[PATH_MAX];
    std::memcpy(renamed, state.dumpPath, state.dumpPrefixLen);
    formatDumpTime(renamed + state.dumpPrefixLen, now, state.utcOffset);
    size_t len = state.dumpPrefixLen + kDumpTimeChars - 1;
    if (len + 5 > sizeof renamed)
        return;
    std::memcpy(renamed + len, ".dmp", 5);
    if (std::strcmp(renamed, state.dumpPath) != 0)
        ::rename(state.dumpPath, renamed);
}

// The launcher with the command, in a process of its own; no fork handlers run.
void crashStartLauncher(CrashRestartState& state) {
    if (!state.haveLauncher)
        return;
    char* argv[] = {state.launcher.data(), state.command.data(), nullptr};
    pid_t child = pid_t(syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0));
    if (child == 0) {
        execve(argv[0], argv, environ);
        _exit(127);
    }
}

}  // namespace

bool restartsAfterDump(bool loopEnded, int64_t previousDump, int64_t now) {
    return !loopEnded && now - previousDump > kRestartGapSecs;
}

void formatDumpTime(char* out, int64_t secondsSince1970, long utcOffset) {
    int64_t t = secondsSince1970 + utcOffset;
    int64_t days = t >= 0 ? t / 86400 : (t - 86399) / 86400;
    int64_t secs = t - days * 86400;
    int64_t year = 0;
    int month = 0;
    int day = 0;
    crashCivilFromDays(days, year, month, day);
    if (year < 0 || year > 9999)
        year = 0;
    crashPutDigits(out, year, 4);
    crashPutDigits(out + 4, month, 2);
    crashPutDigits(out + 6, day, 2);
    out[8] = '_';
    crashPutDigits(out + 9, secs / 3600, 2);
    crashPutDigits(out + 11, secs / 60 % 60, 2);
    crashPutDigits(out + 13, secs % 60, 2);
    out[15] = '\0';
}

QString dumpFileNameFor(const QString& time) {
    return QStringLiteral("%1%2_%3%4")
        .arg(QStringLiteral("log/"), QStringLiteral("Confera"), time, QStringLiteral(".dmp"));
}

QString macText(const QString& hexDigits) {
    if (hexDigits.size() != 12)
        return QString();
    QStringList pairs;
    for (int i = 0; i < 12; i += 2) {
        bool ok = false;
        int byte = hexDigits.mid(i, 2).toInt(&ok, 16);
        if (!ok)
            return QString();
        pairs << QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    return pairs.join(QLatin1Char('-'));
}

QString pendingDumpTimePath(const QString& folder) { return folder + QStringLiteral("log/Confera.dumptime"); }

int64_t takeOverLastDumpTime(qtutil::NBIniDatFile& settings, const QString& pendingPath) {
    const QString key = QStringLiteral("LastDmpTime");
    const QString group = QStringLiteral("CFG");
    QFile pending(pendingPath);
    if (pending.open(QIODevice::ReadOnly)) {
        bool ok = false;
        qint64 value = pending.read(32).trimmed().toLongLong(&ok);
        pending.close();
        if (ok && value > 0)
            settings.writeString(key, QString::number(value), group);
        QFile::remove(pendingPath);
    }
    bool ok = false;
    qint64 stored = settings.readString(key, group).trimmed().toLongLong(&ok);
    return ok ? stored : 0;
}

MeetingDumpCtrl& MeetingDumpCtrl::instance() {
    static MeetingDumpCtrl* ctrl = new MeetingDumpCtrl();  // the handler may use it until the end
    return *ctrl;
}

void MeetingDumpCtrl::prepareRestart(const QString& pendingPath, int64_t previousDump,
                                     const QString& launcher, const QString& command, InstanceRecord* record,
                                     uint32_t ownPid) {
    CrashRestartState& state = crashState();
    crashCopyText(state.pendingPath, sizeof state.pendingPath, QFile::encodeName(pendingPath));
    state.previousDump = previousDump;
    if (!state.haveLauncher && !launcher.isEmpty()) {
        // Set once: the handler may read these from now on.
        QByteArray program = QFile::encodeName(launcher);
        QByteArray text = command.toLocal8Bit();
        state.launcher.assign(program.constData(), program.constData() + program.size() + 1);
        state.command.assign(text.constData(), text.constData() + text.size() + 1);
        state.haveLauncher = true;
    }
    state.ownPid = ownPid;
    state.record.store(record);
}

void MeetingDumpCtrl::prepareMeeting(const QString& folder, qtutil::NBIniDatFile& settings,
                                     const QString& launcher, const QString& command, InstanceRecord* record,
                                     uint32_t ownPid) {
    const QString pending = pendingDumpTimePath(folder);
    prepareRestart(pending, takeOverLastDumpTime(settings, pending), launcher, command, record, ownPid);
    refreshDumpInfo();
}

void MeetingDumpCtrl::setLoopEnded() { crashState().loopEnded.store(true); }

void MeetingDumpCtrl::afterDump() {
    CrashRestartState& state = crashState();
    const int64_t now = crashNow();
    crashWritePendingTime(state.pendingPath, now);
    crashRenameDump(state, now);
    // No lock: the handler cannot wait. Plain stores of our own record.
    if (InstanceRecord* record = state.record.load()) {
        volatile InstanceRecord* shared = record;
        if (uint32_t(shared->pid) == state.ownPid) {
            shared->pid = 0;
            shared->hwnd = 0;
        }
    }
    if (restartsAfterDump(state.loopEnded.load(), state.previousDump, now))
        crashStartLauncher(state);
    _exit(-1);
}

void MeetingDumpCtrl::GetDumpFileName(wchar_t* path) {
    const time_t now = time(nullptr);
    CrashRestartState& state = crashState();
    char stamp[kDumpTimeChars];
    state.utcOffset = localUtcOffset(now);
    formatDumpTime(stamp, int64_t(now), state.utcOffset);
    const QString name = dumpFileNameFor(QString::fromLatin1(stamp));
    const QString absolute = QFileInfo(name).absoluteFilePath();
    const QByteArray encoded = QFile::encodeName(absolute);
    state.dumpPrefixLen = 0;
    size_t n = crashCopyText(state.dumpPath, sizeof state.dumpPath, encoded);
    if (n == size_t(encoded.size()) && n >= size_t(kDumpTimeChars - 1 + 4))
        state.dumpPrefixLen = n - (kDumpTimeChars - 1) - 4;
    std::wstring wide = absolute.toStdWString();
    size_t count = wide.size() < size_t(kPathChars - 1) ? wide.size() : size_t(kPathChars - 1);
    std::wmemcpy(path, wide.c_str(), count);
    path[count] = L'\0';
}

void MeetingDumpCtrl::GetDumpAppendInfo(QByteArray& info) {
    DumpAppendFields fields = m_fields;
    const QFileInfo exe(fields.module);
    if (fields.exeModified.isEmpty() && exe.exists())
        fields.exeModified = exe.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (fields.dumpTime.isEmpty())
        fields.dumpTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (fields.lastLog.isEmpty())
        fields.lastLog = lastLogData();
    info = dumpAppendText(fields);
}

void MeetingDumpCtrl::OnDumpWritten(const wchar_t*) { afterDump(); }

}  // namespace confera
