// The data and format code of one page result file, in memory.
#pragma once

#include <QByteArray>

#include "pagelens/DocCovRslt.h"

struct rsltDat {
    QByteArray data;
    int32_t format = 0;
};
