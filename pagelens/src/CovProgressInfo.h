// Progress of an encoding run: the stage (the encoder always sends 3), pages done (from 1) and pages
// in the run.
#pragma once

#include <cstdint>

#include <QMetaType>

struct CovProgressInfo {
    int32_t stage = 0;
    int32_t current = 0;
    int32_t total = 0;
};

Q_DECLARE_METATYPE(CovProgressInfo)
