// The main of a meeting benchmark: a QApplication without a display (QtBenchMain.h), the settings
// file in a temporary folder, and the engine stand-in's journal off.
#pragma once

#include <QTemporaryDir>

#include "QtBenchMain.h"
#include "plenova/PlenovaControl.h"
#include "qtutil/NBIniDatFile.h"

// prepare() runs after the settings and the journal are set.
template <class Prepare>
int RunMeetingBenchmarks(int argc, char** argv, Prepare prepare) {
    QTemporaryDir settings;
    return RunQtBenchmarks(argc, argv, [&settings, &prepare] {
        qtutil::NBIniDatFile::instance().setFile(settings.filePath("UserCfg.ini"));
        PlenovaControl::instance().setRecording(false);
        prepare();
    });
}

inline int RunMeetingBenchmarks(int argc, char** argv) {
    return RunMeetingBenchmarks(argc, argv, [] {});
}
