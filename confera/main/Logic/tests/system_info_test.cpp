/*
 * Tests how memory, processor, language and load figures are computed and put into text. Most
 * checks feed fixed text in the format of the Linux proc files to the parsers and pass the results
 * on to the formatting functions. Calls that read the real machine are checked only for bounds or
 * for the start of the text, since their values vary. The load sampler reads a temporary file that
 * the test rewrites between samples.
 */
#include "confera_logic/SystemInfo.h"

#include <cstring>

#include <gtest/gtest.h>

#include "confera_logic/CCpuUsage.h"
#include "testing/TempEnv.h"

namespace {

TEST(SystemInfo, MemoryStatus) {
    const uint64_t mb = 1 << 20;
    // The arguments are total and available physical memory, then total and available address
    // space, in bytes. Load is the used share: (8000 - 2000) / 8000 = 75% and (4000 - 3000) / 4000
    // = 25%.
    confera::MemStatus mem = confera::memStatusFrom(8000 * mb, 2000 * mb, 4000 * mb, 3000 * mb);
    EXPECT_EQ(mem.totalPhysMB, 8000u);
    EXPECT_EQ(mem.availPhysMB, 2000u);
    EXPECT_EQ(mem.memoryLoad, 75u);
    EXPECT_EQ(mem.addressLoad, 25u);
    // A zero total counts as 1 MB: no division by zero.
    confera::MemStatus none = confera::memStatusFrom(0, 0, 0, 0);
    // One assumed MB with nothing available counts as fully used, hence 100, while the reported
    // total stays 0.
    EXPECT_EQ(none.memoryLoad, 100u);
    EXPECT_EQ(none.totalPhysMB, 0u);
    EXPECT_EQ(confera::memoryText(mem), "8000(used:75%)");

    uint64_t total = 0;
    uint64_t avail = 0;
    // The available figure comes from MemAvailable, not from MemFree, which is 1 kB here to expose
    // a mix-up. The kB values are returned as bytes.
    EXPECT_TRUE(confera::parseMemInfo(
        "MemTotal:       16384000 kB\nMemFree: 1 kB\nMemAvailable:    4096000 kB\n", total, avail));
    EXPECT_EQ(total, 16384000ull * 1024);
    EXPECT_EQ(avail, 4096000ull * 1024);
    // Both entries are required; a total alone is a failure.
    EXPECT_FALSE(confera::parseMemInfo("MemTotal: 1 kB\n", total, avail));

    confera::MemStatus live;
    confera::getMemStatus(live);
    EXPECT_GT(live.totalPhysMB, 0u);
    EXPECT_LE(live.memoryLoad, 100u);
}

TEST(SystemInfo, Processors) {
    // The two blocks differ on purpose: extra blanks before the first model name, no vendor in the
    // second, and a slightly different clock.
    const QByteArray cpuinfo =
        "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t:   Intel(R) Xeon(R) CPU @ 2.20GHz\n"
        "cpu MHz\t\t: 2199.998\n\nprocessor\t: 1\nmodel name\t: Intel(R) Xeon(R) CPU @ 2.20GHz\ncpu MHz\t\t: "
        "2200.1\n";
    QList<confera::CpuInfo> cpus = confera::parseCpuInfo(cpuinfo);
    ASSERT_EQ(cpus.size(), 2);
    EXPECT_EQ(cpus[0].index, 0);
    // The fraction is cut off, not rounded: 2199.998 gives 2199.
    EXPECT_EQ(cpus[0].clock, 2199);
    EXPECT_EQ(cpus[1].index, 1);
    // The text gives the number of processors, then clock and trimmed name of the first one; the
    // 2200.1 of the second does not show.
    EXPECT_EQ(confera::processorText(cpus), "2(2199MHz, Intel(R) Xeon(R) CPU @ 2.20GHz)");
    EXPECT_TRUE(confera::parseCpuInfo("").isEmpty());
    EXPECT_EQ(confera::processorText({}), "");
}

TEST(SystemInfo, LanguageAndSystemLine) {
    const struct {
        const char* locale;
        const char* text;
    } cases[] = {
        {"en_US.UTF-8", "0x409 English (United States)"},
        {"zh_CN", "0x804 Chinese (PRC)"},
        {"zh_TW.UTF-8", "0x404 Chinese (Taiwan)"},
        {"C", "0x0 Undef"},
        {"", "0x0 Undef"},
    };
    // The encoding after the dot does not affect the lookup. A locale without an entry gives id 0,
    // which still prints as "0x0 Undef".
    for (const auto& c : cases)
        EXPECT_EQ(confera::osLanguageText(confera::lcidOfLocale(c.locale)), QString(c.text)) << c.locale;
    EXPECT_STREQ(confera::getLocaleName(0x1234), "Undef");
    // An empty processor text leaves its label in place, so the order of the fields stays the
    // same.
    EXPECT_EQ(confera::systemInfoText("6.1", "Debian", "0x409 English (United States)", "", "100(used:5%)"),
              "OSVer:6.1(Debian), OSLang:0x409 English (United States), CPU:, Mem:100(used:5%)");
    QString live = confera::getSystemInfoText();
    EXPECT_TRUE(live.startsWith("OSVer:" + confera::getOsVersionText() + "(")) << live.toStdString();
}

TEST(SystemInfo, LanguageTable) {
    const struct {
        unsigned lcid;
        const char* name;
    } rows[] = {
        {1025, "Arabic (Saudi Arabia)"},
        {1033, "English (United States)"},
        {2052, "Chinese (PRC)"},
        {1028, "Chinese (Taiwan)"},
        {3076, "Chinese (Hong Kong SAR, PRC)"},
        {1044, "Norwegian (Bokm?l, Norway)"},
        {1047, "Windows XP SP2 and later (downloadable); Windows Vista and later: Romansh (Switzerland)"},
        {1109, "Not supported: Burmese"},
        {1072, "Not supported: Sutu"},
        {21514, "Windows Vista and later: Spanish (United States)"},
        {0, "Undef"},
        {0x1234, "Undef"},
    };
    // The ids are decimal here and hexadecimal in the printed text: 1033 is 0x409.
    for (const auto& r : rows)
        EXPECT_STREQ(confera::getLocaleName(r.lcid), r.name) << r.lcid;
    int known = 0;
    // Goes through all 65536 ids of 16 bits, so an entry added or lost changes the count even if
    // the sample rows above do not name it.
    for (unsigned lcid = 0; lcid <= 0xFFFF; ++lcid)
        known += std::strcmp(confera::getLocaleName(lcid), "Undef") != 0 ? 1 : 0;
    EXPECT_EQ(known, 209);
    EXPECT_EQ(confera::osLanguageText(0x1234), "0x1234 Undef");

    const struct {
        const char* locale;
        unsigned lcid;
    } locales[] = {{"de_AT.UTF-8", 3079},      {"nb_NO", 1044}, {"sr_RS@latin", 3098}, {"es_ES", 3082},
                   {"pt_PT.ISO-8859-1", 2070}, {"xx_YY", 0}};
    // An id holds the sublanguage above the low ten bits: de_AT is 3 * 1024 + 7 = 3079. Suffixes
    // after a dot or an @ do not prevent a match.
    for (const auto& l : locales)
        EXPECT_EQ(confera::lcidOfLocale(l.locale), l.lcid) << l.locale;
}

TEST(SystemInfo, CpuTimesAndLoad) {
    confera::CpuTimes a;
    ASSERT_TRUE(confera::parseCpuTimes("cpu  100 0 100 700 100 0 0 0 0 0\ncpu0 1 2 3 4\n", a));
    // The columns are user, nice, system, idle and iowait, then further kinds that are 0 here. The
    // total is 100 + 0 + 100 + 700 + 100 = 1000; busy leaves out idle and iowait, so 200 remain.
    // The cpu0 line is not added.
    EXPECT_EQ(a.total, 1000u);
    EXPECT_EQ(a.busy, 200u);
    confera::CpuTimes b;
    ASSERT_TRUE(confera::parseCpuTimes("cpu  400 0 100 900 100 0 0 0 0 0\n", b));
    // The counters only grow, so the load comes from differences: busy rises from 200 to 500 and
    // the total from 1000 to 1500, which is 300 / 500 = 60%.
    EXPECT_EQ(confera::cpuLoadPercent(a, b), 60);
    // Two equal readings have no time between them to divide by, and -1 marks the load as unknown.
    EXPECT_EQ(confera::cpuLoadPercent(a, a), -1);
    confera::CpuTimes bad;
    EXPECT_FALSE(confera::parseCpuTimes("intr 1 2 3\n", bad));
    EXPECT_FALSE(confera::parseCpuTimes("cpu  x y z w\n", bad));
}

// The temporary folder lets the test write the counter file that the sampler reads.
class CpuUsageSampler : public vt::test::TempEnvTest {};

TEST_F(CpuUsageSampler, MinusOneUntilMeasuredThenTheBusyShare) {
    auto stat = env.path("stat");
    vt::test::WriteFile(stat, "cpu  100 0 100 700 100 0 0 0 0 0\n");
    confera::CCpuUsage sampler(QString::fromStdString(stat.string()));
    EXPECT_EQ(sampler.load(), -1);
    sampler.sample();  // no time passed
    EXPECT_EQ(sampler.load(), -1);
    vt::test::WriteFile(stat, "cpu  150 0 100 750 100 0 0 0 0 0\n");
    sampler.sample();
    // Busy rose by 50 and the total by 100 since the last reading, hence 50%.
    EXPECT_EQ(sampler.load(), 50);
    vt::test::WriteFile(stat, "garbage\n");
    sampler.sample();  // a failed read keeps the last load
    EXPECT_EQ(sampler.load(), 50);

    confera::CCpuUsage missing(QString::fromStdString(env.path("none").string()));
    missing.sample();
    // Without a single readable sample there is no earlier load to keep, so the value stays -1.
    EXPECT_EQ(missing.load(), -1);
}

}  // namespace
