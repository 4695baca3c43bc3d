// The live list's search while typing: 1,000 lives filtered for each prefix of a typed text,
// against QString::contains over the same texts. Prints the ratio after the table.
#include <cstdio>
#include <map>
#include <string>

#include <unistd.h>

#include <QString>
#include <QVector>
#include <benchmark/benchmark.h>

#include "moderon_logic/LiveRules.h"

namespace {

// The words cycle at different speeds and the number makes each subject unique: i = 12 gives
// "launch review 12" by "Creator 12".
QVector<moderon::LiveSearchText> thousandLives() {
    static const char* const kWords[] = {"Weekly", "review", "Town", "hall",
                                         "launch", "Budget", "QA",   "design"};
    QVector<moderon::LiveSearchText> lives;
    for (int i = 0; i < 1000; ++i)
        lives.append({QStringLiteral("%1 %2 %3").arg(kWords[i % 8], kWords[(i / 8) % 8]).arg(i),
                      QStringLiteral("Creator %1").arg(i % 37)});
    return lives;
}

// Nine prefixes, from "r" to the full text, make up one iteration. By plain contains, the full
// text matches only live 12.
const QString kTyped = QStringLiteral("review 12");

void BM_LiveFilterWhileTyping(benchmark::State& state) {
    const auto lives = thousandLives();
    for (auto _ : state)
        for (int n = 1; n <= kTyped.size(); ++n)
            benchmark::DoNotOptimize(moderon::matchingLives(lives, kTyped.left(n)));
}

// A live counts once even if both its subject and its creator match.
void BM_QStringContainsWhileTyping(benchmark::State& state) {
    const auto lives = thousandLives();
    for (auto _ : state)
        for (int n = 1; n <= kTyped.size(); ++n) {
            const QString text = kTyped.left(n);
            int hits = 0;
            for (const auto& live : lives)
                hits += live.subject.contains(text, Qt::CaseInsensitive) ||
                        live.creator.contains(text, Qt::CaseInsensitive);
            benchmark::DoNotOptimize(hits);
        }
}

// Prints the usual table and keeps the times by benchmark name, since each ReportRuns call brings
// only some of the runs. The colour codes are left out when the output is not a terminal.
class LiveFilterRatioReporter : public benchmark::ConsoleReporter {
public:
    LiveFilterRatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs)
            if (!r.error_occurred)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    // Prints nothing unless both names were run, for example when a filter on the command line
    // drops one. Below 1 means that the first is faster.
    void Ratio(const char* what, const char* ref) const {
        auto a = times.find(what), b = times.find(ref);
        if (a != times.end() && b != times.end() && b->second > 0)
            std::printf("%-30s / %-30s = %.3f\n", what, ref, a->second / b->second);
    }
    std::map<std::string, double> times;
};

}  // namespace

// Both benchmarks need the same unit, because the stored times are already converted to it before
// they are divided.
BENCHMARK(BM_LiveFilterWhileTyping)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QStringContainsWhileTyping)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    LiveFilterRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Only after the run has filled the reporter's times; the names must match the registered
    // functions exactly.
    reporter.Ratio("BM_LiveFilterWhileTyping", "BM_QStringContainsWhileTyping");
    benchmark::Shutdown();
    return 0;
}
