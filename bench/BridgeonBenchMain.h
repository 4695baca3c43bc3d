// The main of the wrapper's benchmarks: the engine stand-in started through the wrapper (its
// journal off) around the benchmarks.
#pragma once

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "bridgeon/Bridgeon.h"
#include "plenova/PlenovaControl.h"

inline int RunWrapperBenchmarks(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    PlenovaControl::instance().setRecording(false);
    getPlenovaInterface().initialize(Bridgeon::SDKInitDat(), nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    getPlenovaInterface().uninit();
    return 0;
}
