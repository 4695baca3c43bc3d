// The main of a benchmark whose code needs a QApplication (windows, the toolkit) without a display.
#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

// prepare() runs once the application object exists; 1 for an argument neither Qt nor the
// benchmark library knows.
template <class Prepare>
int RunQtBenchmarks(int argc, char** argv, Prepare prepare) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepare();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

inline int RunQtBenchmarks(int argc, char** argv) {
    return RunQtBenchmarks(argc, argv, [] {});
}
