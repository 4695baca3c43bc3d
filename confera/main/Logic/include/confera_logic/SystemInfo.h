// What the meeting knows of the machine: memory, processors, the system and its language, and the
// one system line of the log. Read from /proc, uname and os-release; the parsers take the texts so
// they are tested on their own. Any thread.
#pragma once

#include <cstdint>

#include <QByteArray>
#include <QList>
#include <QString>

namespace confera {

// Memory in MB (bytes >> 20) and used percentages; a total of 0 counts as 1.
struct MemStatus {
    uint32_t memoryLoad = 0;
    uint32_t totalPhysMB = 0;
    uint32_t availPhysMB = 0;
    uint32_t addressLoad = 0;
    uint32_t totalVirtualMB = 0;
    uint32_t availVirtualMB = 0;
};
MemStatus memStatusFrom(uint64_t totalPhys, uint64_t availPhys, uint64_t totalVirtual, uint64_t availVirtual);
// "MemTotal:" and "MemAvailable:" of /proc/meminfo, in bytes; false when either is missing.
bool parseMemInfo(const QByteArray& text, uint64_t& totalBytes, uint64_t& availBytes);
void getMemStatus(MemStatus& out);

struct CpuInfo {
    int index = 0;
    QString name;
    int clock = 0;  // MHz
};
// The processors of /proc/cpuinfo in order, at most 100.
QList<CpuInfo> parseCpuInfo(const QByteArray& text);
void getCpuInfoList(QList<CpuInfo>& out);

// All processors' times from the "cpu" line of /proc/stat, in clock ticks.
struct CpuTimes {
    uint64_t total = 0;
    uint64_t busy = 0;
};
bool parseCpuTimes(const QByteArray& procStat, CpuTimes& out);
// Busy share between two samples in percent, rounded; -1 when no time passed.
int cpuLoadPercent(const CpuTimes& before, const CpuTimes& after);

// "Undef" for an identifier not in the table.
const char* getLocaleName(unsigned lcid);
// The identifier of a locale name ("en_US.UTF-8", "zh_CN"); 0 when unknown.
unsigned lcidOfLocale(const QString& locale);
// "0x409 English (United States)".
QString osLanguageText(unsigned lcid);
QString getOsLanguageText();
QString getOsVersionText();
QString getOsDisplayName();

// "%1(%2MHz, %3)": count, first processor's clock and name; empty without processors.
QString processorText(const QList<CpuInfo>& cpus);
// "%1(used:%2%)": total physical MB and used percent.
QString memoryText(const MemStatus& mem);
QString systemInfoText(const QString& osVersion, const QString& osName, const QString& osLanguage,
                       const QString& cpuText, const QString& memText);
QString getSystemInfoText();

}  // namespace confera
