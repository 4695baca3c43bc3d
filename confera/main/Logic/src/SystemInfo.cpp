/*
 * Reads processor, memory, language and system version from /proc, /etc/os-release, uname and the
 * environment, and joins them into one line of text. Parsing and formatting are separate from
 * reading: the parse and text functions work on what they are passed, while the get functions
 * fetch the input and call them. getSystemInfoText runs the whole chain. Sources that cannot be
 * read lead to empty texts or zero sizes, not to an error.
 */
#include "confera_logic/SystemInfo.h"

#include <sys/utsname.h>

#include <clocale>

#include <QFile>
#include <QList>
#include <QStringList>

namespace confera {

namespace {

QByteArray readSystemFile(const char* path) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();  // /proc files report size 0: read to the end
}

uint32_t memPercentOf(uint64_t total, uint64_t avail) {
    // Avoids a division by zero. With both values 0, as after an unreadable meminfo, the result is
    // 100, not 0.
    if (total == 0)
        total = 1;
    if (avail > total)
        avail = total;
    // Rounds down: 16000 in total with 4000 available gives 75.
    return uint32_t((total - avail) * 100 / total);
}

// The value of "key:" in a "key: value" text, trimmed; false when absent.
bool procFieldValue(const QByteArray& line, const char* key, QByteArray& value) {
    // Splits at the first colon, so the value may contain more of them. The name is trimmed
    // because /proc/cpuinfo pads it with tabs, and it must then match the key exactly.
    int colon = line.indexOf(':');
    if (colon < 0 || line.left(colon).trimmed() != key)
        return false;
    value = line.mid(colon + 1).trimmed();
    return true;
}

struct LocaleNameEntry {
    unsigned lcid;
    const char* locale;
    const char* name;
};

// Generated from data/locales.tsv; a locale of nullptr maps no POSIX name to the identifier.
const LocaleNameEntry kLocaleNames[] = {
#include "LocaleTable.inc"
};

}  // namespace

MemStatus memStatusFrom(uint64_t totalPhys, uint64_t availPhys, uint64_t totalVirtual,
                        uint64_t availVirtual) {
    MemStatus mem;
    // A shift by 20 turns bytes into MB. The percentages below are taken from these rounded
    // figures.
    mem.totalPhysMB = uint32_t(totalPhys >> 20);
    mem.availPhysMB = uint32_t(availPhys >> 20);
    mem.totalVirtualMB = uint32_t(totalVirtual >> 20);
    mem.availVirtualMB = uint32_t(availVirtual >> 20);
    mem.memoryLoad = memPercentOf(mem.totalPhysMB, mem.availPhysMB);
    mem.addressLoad = memPercentOf(mem.totalVirtualMB, mem.availVirtualMB);
    return mem;
}

// Both fields are required. On false one output may already have been written, which is why
// getMemStatus sets the two back to 0.
bool parseMemInfo(const QByteArray& text, uint64_t& totalBytes, uint64_t& availBytes) {
    bool haveTotal = false;
    bool haveAvail = false;
    for (const QByteArray& line : text.split('\n')) {
        QByteArray value;
        bool* have = nullptr;
        uint64_t* out = nullptr;
        if (procFieldValue(line, "MemTotal", value)) {
            have = &haveTotal;
            out = &totalBytes;
        } else if (procFieldValue(line, "MemAvailable", value)) {
            have = &haveAvail;
            out = &availBytes;
        } else {
            continue;
        }
        bool ok = false;
        // "16384 kB" is cut at the blank and gives 16384, stored as 16777216 bytes.
        uint64_t kb = value.split(' ').first().toULongLong(&ok);
        if (ok) {
            *out = kb * 1024;
            *have = true;
        }
    }
    return haveTotal && haveAvail;
}

void getMemStatus(MemStatus& out) {
    uint64_t total = 0;
    uint64_t avail = 0;
    if (!parseMemInfo(readSystemFile("/proc/meminfo"), total, avail))
        total = avail = 0;
    // The user-mode address space of x86-64 (47 bits) less what the process maps.
    const uint64_t addressSpace = uint64_t(1) << 47;
    // Stays 0 when VmSize is missing; the whole address space then counts as available.
    uint64_t mapped = 0;
    for (const QByteArray& line : readSystemFile("/proc/self/status").split('\n')) {
        QByteArray value;
        if (procFieldValue(line, "VmSize", value))
            mapped = value.split(' ').first().toULongLong() * 1024;
    }
    out = memStatusFrom(total, avail, addressSpace, mapped < addressSpace ? addressSpace - mapped : 0);
}

// A "processor" line opens a new entry and the lines after it fill the last one. Lines before the
// first such line are skipped, since last() needs a non-empty list.
QList<CpuInfo> parseCpuInfo(const QByteArray& text) {
    QList<CpuInfo> cpus;
    for (const QByteArray& line : text.split('\n')) {
        QByteArray value;
        if (procFieldValue(line, "processor", value)) {
            // Has to end the loop: going on would let the lines of further processors overwrite
            // the hundredth entry.
            if (cpus.size() >= 100)
                break;
            CpuInfo cpu;
            cpu.index = value.toInt();
            cpus.append(cpu);
        } else if (cpus.isEmpty()) {
            continue;
        } else if (procFieldValue(line, "model name", value)) {
            cpus.last().name = QString::fromUtf8(value);
        } else if (procFieldValue(line, "cpu MHz", value)) {
            cpus.last().clock = int(value.toDouble());
        }
    }
    return cpus;
}

void getCpuInfoList(QList<CpuInfo>& out) { out = parseCpuInfo(readSystemFile("/proc/cpuinfo")); }

bool parseCpuTimes(const QByteArray& procStat, CpuTimes& out) {
    for (const QByteArray& line : procStat.split('\n')) {
        QList<QByteArray> fields = line.simplified().split(' ');
        // The exact match picks the line summed over the processors and passes over "cpu0", "cpu1"
        // and so on.
        if (fields.isEmpty() || fields[0] != "cpu")
            continue;
        // The label and four counters, up to idle, are the minimum.
        if (fields.size() < 5)
            return false;
        uint64_t total = 0;
        uint64_t idle = 0;
        // user nice system idle iowait irq softirq steal; guest times are already in user.
        for (int i = 1; i < fields.size() && i <= 8; ++i) {
            bool ok = false;
            uint64_t value = fields[i].toULongLong(&ok);
            if (!ok)
                return false;
            total += value;
            if (i == 4 || i == 5)
                idle += value;
        }
        // "cpu 10 0 5 80 5" gives a total of 100 and, with idle and iowait making 85, a busy time
        // of 15.
        out.total = total;
        out.busy = total - idle;
        return true;
    }
    return false;
}

int cpuLoadPercent(const CpuTimes& before, const CpuTimes& after) {
    // No time has passed or a counter went backwards, so no load can be given; -1 also keeps the
    // division below from a zero divisor.
    if (after.total <= before.total || after.busy < before.busy)
        return -1;
    double share = double(after.busy - before.busy) / double(after.total - before.total);
    // Busy 200 to 250 over a total of 1000 to 1200 is 50 of 200, so 25; adding 0.5 rounds to the
    // nearest percent.
    return int(share * 100 + 0.5);
}

const char* getLocaleName(unsigned lcid) {
    for (const LocaleNameEntry& entry : kLocaleNames) {
        if (entry.lcid == lcid)
            return entry.name;
    }
    return "Undef";
}

unsigned lcidOfLocale(const QString& locale) {
    // Drops the encoding and the modifier: "de_DE.UTF-8@euro" is looked up as "de_DE".
    QString name = locale.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    for (const LocaleNameEntry& entry : kLocaleNames) {
        if (entry.locale && name == QLatin1String(entry.locale))
            return entry.lcid;
    }
    return 0;
}

QString osLanguageText(unsigned lcid) {
    return QStringLiteral("0x%1 %2").arg(QString::number(lcid, 16), QString::fromLatin1(getLocaleName(lcid)));
}

// Follows the POSIX order of precedence, in which a variable set to nothing counts as unset.
QString getOsLanguageText() {
    QString locale = qEnvironmentVariable("LC_ALL");
    if (locale.isEmpty())
        locale = qEnvironmentVariable("LC_MESSAGES");
    if (locale.isEmpty())
        locale = qEnvironmentVariable("LANG");
    return osLanguageText(lcidOfLocale(locale));
}

QString getOsVersionText() {
    struct utsname name;
    if (uname(&name) != 0)
        return QString();
    return QString::fromLatin1(name.release);
}

QString getOsDisplayName() {
    QString pretty;
    const QByteArray release = readSystemFile("/etc/os-release");
    for (const QByteArray& line : release.split('\n')) {
        if (line.startsWith("PRETTY_NAME=")) {
            // 12 is the length of "PRETTY_NAME=". Quotes are removed below only as a pair, and a
            // later line of this kind would replace an earlier one.
            pretty = QString::fromUtf8(line.mid(12)).trimmed();
            if (pretty.size() >= 2 && pretty.startsWith(QLatin1Char('"')) &&
                pretty.endsWith(QLatin1Char('"')))
                pretty = pretty.mid(1, pretty.size() - 2);
        }
    }
    struct utsname name;
    if (uname(&name) != 0)
        return pretty;
    QString machine = QString::fromLatin1(name.machine);
    if (pretty.isEmpty())
        pretty = QString::fromLatin1(name.sysname);
    if (machine == QLatin1String("x86_64"))
        return pretty + QStringLiteral(", 64-bit");
    // Matches i386 to i686. Machines outside the two tests get no suffix.
    if (machine.size() == 4 && machine.startsWith(QLatin1Char('i')) && machine.endsWith(QLatin1String("86")))
        return pretty + QStringLiteral(", 32-bit");
    return pretty;
}

QString processorText(const QList<CpuInfo>& cpus) {
    if (cpus.isEmpty())
        return QString();
    // The name goes in last so that a percent marker inside it is not replaced by a later arg().
    return QStringLiteral("%1(%2MHz, %3)").arg(cpus.size()).arg(cpus.first().clock).arg(cpus.first().name);
}

QString memoryText(const MemStatus& mem) {
    return QStringLiteral("%1(used:%2%)").arg(mem.totalPhysMB).arg(mem.memoryLoad);
}

QString systemInfoText(const QString& osVersion, const QString& osName, const QString& osLanguage,
                       const QString& cpuText, const QString& memText) {
    return QStringLiteral("OSVer:%1(%2), OSLang:%3, CPU:%4, Mem:%5")
        .arg(osVersion, osName, osLanguage, cpuText, memText);
}

QString getSystemInfoText() {
    QList<CpuInfo> cpus;
    getCpuInfoList(cpus);
    MemStatus mem;
    getMemStatus(mem);
    return systemInfoText(getOsVersionText(), getOsDisplayName(), getOsLanguageText(), processorText(cpus),
                          memoryText(mem));
}

}  // namespace confera
